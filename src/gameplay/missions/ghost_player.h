#pragma once
// Sits on each course mission's heads-up group beside the recorder: from "GO!" it
// drives the level's ghost, if one was saved and the "Ghosts" setting (absent or 1)
// allows it, as a see-through copy of the jeep's panels with no collider, following
// the recorded poses blended between samples.

#include <optional>

#include "gameplay/ghost/ghost_file.h"
#include "gameplay/missions/personal_best.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace rb {

class GameObject;

class GhostPlayer final : public Behaviour {
    RB_CLASS(GhostPlayer)
  public:
    RunKind kind = RunKind::Checkpoint;

    // The player of the running mission's ghost, of either kind, if one drives.
    static GhostPlayer* Running();

    const Ghost& ghost() const { return *ghost_; }
    GameObject* car() const { return car_.get(); }

  protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void PerFrame() override;

  private:
    void BuildCar();
    void Pose();

    std::optional<Ghost> ghost_;
    Ref<GameObject> car_;
    float elapsed_ = 0;
};

}  // namespace rb
