#pragma once
// The garage's menu controller: coin labels, the drive button and the hand-over to
// the gameplay scene. Car browsing, buying and unlocking join it with the garage.

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "shell/loading_info.h"

namespace rb {

class MianMenu : public Behaviour {
    RB_CLASS_DECL(MianMenu)
public:
    static inline Ref<MianMenu> Instance;

    int CurCarIndex = 0;
    std::vector<Ref<ui::Text>> Cointext;
    Ref<GameObject> Loading_Panel;
    Ref<GameObject> Reward_Panel;
    Ref<GameObject> ModeSelection;
    Loading_Info Info;
    Ref<ui::Text> text;

    void UpdateCoins();
    void Garage_StartBtn();
    void Mode_Selection(int mod);
    void Start_GamePlay();
    Routine Loading();
    std::string RandomWord();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
};

}  // namespace rb
