#pragma once
// Sits on each course mission's heads-up group beside the recorder: at "GO!" it loads
// the level's best run, if one was saved (its gate times serve the split board), and
// when the "Ghosts" setting (absent or 1) allows it drives that run's ghost: a
// see-through copy, in the recorded body colour, of the car the run was set with, with
// no collider, following the recorded poses blended between samples.

#include <optional>
#include <vector>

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
    // The level's best run loaded at "GO!", ghost shown or not; null without one.
    const Ghost* bestRun() const { return ghost_ ? &*ghost_ : nullptr; }
    GameObject* car() const { return car_.get(); }

  protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void PerFrame() override;

  private:
    void BuildCar();
    GameObject* CarModel(Ref<GameObject>& scratch) const;
    void Pose();

    struct GhostWheel {
        Ref<GameObject> pivot;
        bool front = false;
    };

    std::optional<Ghost> ghost_;
    Ref<GameObject> car_;
    std::vector<GhostWheel> wheels_;
    float elapsed_ = 0;
};

}  // namespace rb
