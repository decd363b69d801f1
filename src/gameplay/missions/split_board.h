#pragma once
// Split times: at each gate of a run on a level with a best, the heads-up group shows
// for two seconds how far ahead ("-0.52", green) or behind ("+1.30", red) of the best
// run this run is there. The best run's gate times come with its ghost file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "gameplay/ghost/ghost_file.h"
#include "gameplay/missions/personal_best.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/color.h"

namespace rb {

namespace ui {
class Text;
}

inline constexpr float kSplitShowSeconds = 2;

// This run's time at gate `gate` (from 0) less the best run's there, or nothing when
// the best run has no time for that gate.
std::optional<int> SplitAtGate(const Ghost& best, std::size_t gate, std::uint32_t ms);
// "-0.52", "+1.30", "+1:02.10"; "0.00" for a tie.
std::string SplitText(int ms);

// Called by a gate as the jeep passes it: the running run notes its time there and
// its board shows the split.
void PassCourseGate();

// On each course mission's heads-up group, beside the ghost player whose loaded best
// run it measures against.
class SplitBoard final : public Behaviour {
    RB_CLASS(SplitBoard)
  public:
    RunKind kind = RunKind::Checkpoint;
    Ref<ui::Text> text;
    Color ahead{0.3f, 0.8f, 0.3f, 1};
    Color behind{0.85f, 0.25f, 0.2f, 1};

    static SplitBoard* Running(RunKind kind);

    // Shows the split of gate `gate` reached `ms` after "GO!", when the best run has one.
    void Show(std::size_t gate, std::uint32_t ms);

  protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void PerFrame() override;

  private:
    void Hide();

    float shownFor_ = 0;
};

}  // namespace rb
