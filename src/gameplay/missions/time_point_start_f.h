#pragma once
// The time-trial start trigger: offers the environment's next time-trial level
// when the jeep drives in, and on accept places the jeep at the level's start,
// creates its gate course under LevelParent and runs the countdown.

#include <vector>

#include "gameplay/manager/mission_starters.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/texture_handle.h"

namespace rb {

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class TimePointStartF final : public Behaviour, public RunStarter {
    RB_CLASS_DECL(TimePointStartF)
  public:
    static inline Ref<TimePointStartF> Instance;
    Ref<GameObject> LevelParent;
    Ref<ui::Button> Yes;
    Ref<GameObject> Info_Panel;
    Ref<ui::Text> CountDownText;
    Ref<ui::Text> Statment;
    Ref<ui::Text> Reward;
    std::vector<Ref<GameObject>> StartPos;
    std::vector<Template> levelPrefabs;  // set by the scene
    Ref<ui::Image> Icon;
    TextureHandle CheckPoint;

    void Play_Level();
    void Replay_Level() override;
    void Replay_Level_Win() override;

    // The level on offer.
    int level() const { return CP; }
    // The level of the run last started (the one on offer before any): the replays run
    // it again, though a win has moved the counter, and so on, the offer, past it.
    int playedLevel() const override { return played_ >= 0 ? played_ : CP; }

  protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    void Check();
    bool PlaceJeepAndCreateCourse(int level);
    void StartWait();

    int AV = 0;  // not used
    int CP = 0;
    int played_ = -1;
    Ref<GameObject> LookTarget;  // not used
};

}  // namespace rb
