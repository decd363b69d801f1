#pragma once
// Sits on each course mission's heads-up group beside its counter and clock: from
// "GO!" it samples the jeep 30 times a second and notes the time at each gate; when
// the finished run sets a new best, they become the level's ghost file in the data
// folder, with the car driven and its body colour.

#include <cstdint>
#include <filesystem>

#include "gameplay/ghost/ghost_file.h"
#include "gameplay/missions/personal_best.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/color.h"

namespace rb {

// data folder / "ghost-cp-0-1.ghost" (kind, environment, level number).
std::filesystem::path GhostPath(RunKind kind, int env, int level);

// A body colour as a ghost file keeps it, red in the highest byte, and back.
std::uint32_t PackLook(const Color& colour);
Color UnpackLook(std::uint32_t look);

class GhostRecorder final : public Behaviour {
    RB_CLASS(GhostRecorder)
  public:
    RunKind kind = RunKind::Checkpoint;

    // The recorder of the running mission of a kind, if its group is up.
    static GhostRecorder* Running(RunKind kind);

    const Ghost& recording() const { return recording_; }
    // Notes that the jeep has just passed a gate (not the end gate); the milliseconds
    // since "GO!", as kept with the run.
    std::uint32_t PassGate();
    // Writes the run so far as the ghost at path; false (logged) when nothing was written.
    bool Save(const std::filesystem::path& path) const;

  protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void PerFrame() override;

  private:
    void Sample();

    Ghost recording_;
    float elapsed_ = 0;
    float spin_ = 0;
};

// Saves the running recording of `kind` as the level's ghost; called when a run beats
// the best. False when there is no recording or the save failed (both logged).
bool SaveGhostOfBestRun(RunKind kind, int env, int level);

}  // namespace rb
