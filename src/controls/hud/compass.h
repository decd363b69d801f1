#pragma once
// The compass strip at the top of the HUD: the way the camera looks in the middle,
// the four quarters marked, and a mark for the nearest mission start of each kind
// (and, while a run is on, its next gate) at its bearing, with its distance. Marks
// beyond the strip's half view (90 degrees either way) wait at its edge.

#include <array>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace rb {

class GameObject;
namespace ui {
class Text;
}

class Compass final : public Behaviour {
    RB_CLASS_DECL(Compass)
  public:
    enum class Kind { Checkpoint = 0, TimeTrial = 1, Stunt = 2, Gate = 3 };
    static constexpr int kKinds = 4;
    static constexpr float kHalfView = 90;  // degrees from the middle to an edge
    static const char* KindName(Kind kind);

    struct Mark {
        Kind kind;
        float bearing;   // degrees about up, 0 along +Z, 90 along +X (as a heading)
        float relative;  // from the view's heading, -180..180, negative to the left
        float distance;  // metres over the ground
    };

    float halfWidth = 250;                        // of the strip, canvas units
    std::array<Ref<GameObject>, kKinds> markers;  // one per kind, under the strip
    std::array<Ref<ui::Text>, kKinds> distances;  // their distance labels
    std::array<Ref<GameObject>, 4> quarters;      // N, E, S, W
    Ref<GameObject> levelParent;                  // where a run's course is

    // What the strip shows now (after this frame's step), nearest starts first by kind.
    const std::vector<Mark>& marks() const { return marks_; }
    float viewHeading() const { return view_; }

  protected:
    void OnFirstFrame() override;
    void LatePerFrame() override;

  private:
    void Place(GameObject& o, float relative) const;
    std::array<std::vector<Ref<GameObject>>, 3> starts_;
    std::vector<Mark> marks_;
    float view_ = 0;
};

}  // namespace rb
