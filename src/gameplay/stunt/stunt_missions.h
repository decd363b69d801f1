#pragma once
// The stunt start trigger: offers the next stunt level and on accept switches to the
// stunt look, shows the level object, places the jeep at the stunt start and runs the
// countdown. At most ten stunt levels are ever offered.

#include <vector>

#include "gameplay/manager/mission_starters.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/texture_handle.h"

namespace rb {

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class StuntMissions final : public Behaviour, public MissionReplay {
    RB_CLASS_DECL(StuntMissions)
  public:
    static inline Ref<StuntMissions> Instance;
    Ref<ui::Button> Yes;
    Ref<GameObject> Info_Panel;
    Ref<ui::Text> CountDownText;
    Ref<ui::Text> Statment;
    Ref<ui::Text> Reward;
    Ref<GameObject> StartPos;
    std::vector<Ref<GameObject>> levelPrefabs;  // the stunt level objects, set by the scene
    Ref<ui::Image> Icon;
    TextureHandle CheckPoint;
    Ref<GameObject> StuntLevel;  // not used

    void Play_Level();
    void Replay_Level() override;

    int level() const { return CP; }

  protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    void Check();
    bool PlaceJeepAndShowLevel();
    void StartWait();

    int AV = 0;  // not used
    int CP = 0;
    Ref<GameObject> LookTarget;  // not used
};

}  // namespace rb
