#pragma once
// The controller of the gameplay scene: the HUD (coins, boost, fuel, the fuel and
// repair video buttons), the pause panel, the win and fail panels of the three
// mission kinds, the booking of won missions and the way back to free roam or into
// the same level again. It also runs the boost timer, the fuel gauge and an
// interstitial every 180 s of game time.

#include <memory>
#include <vector>

#include "gameplay/manager/level_tables.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/material.h"
#include "platform/store/prefs.h"
#include "shell/ads/reward_receivers.h"

namespace rb {

class DemoInterfaceController;
class FuelModule;
class RunStarter;
namespace ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace ui

class GameManager final : public Behaviour, public GameplayRewardReceiver {
    RB_CLASS_DECL(GameManager)
  public:
    Ref<GameObject> _MP_;
    Ref<GameObject> LevelParent;
    Ref<GameObject> Pause_Panel;
    Level_TimeTrail timelevels;
    Level_CheckPoint checkpointlevels;
    Level_Stunt Stuntlevels;
    Ref<GameObject> BlackSplash;
    static inline Ref<GameManager> Instance;
    std::vector<Ref<GameObject>> StuntsLevel;
    Ref<ui::Text> RewardCp;
    Ref<ui::Text> RewardTime;
    Ref<ui::Text> NosCount;
    Ref<ui::Text> item;  // the HUD's coin balance
    Ref<GameObject> xCP;
    Ref<GameObject> xTime;
    Ref<GameObject> Welcome_Panel;
    Ref<GameObject> Fule_Btn;
    Ref<GameObject> DamageBtn;
    Ref<GameObject> NosFill;
    Ref<GameObject> Stunts;
    Ref<ui::Button> nosModule;
    float NosTime = 0;
    bool isBoosting = false;
    Ref<ui::Slider> FuleSlider;
    Ref<DemoInterfaceController> DemoUI;
    Ref<ui::Image> FuleIcon;
    Ref<ui::Image> DamageIcon;
    MaterialPtr Skybox1;
    MaterialPtr Skybox2;

    static constexpr float kAdvertEvery = 180;  // seconds of game time
    static constexpr float kBoostSeconds = 5;

    void UpdateCoins();
    void USE_Winch();
    void NOS();
    void Fuel();
    void Nos_Reward() override;
    void Fuel_Reward() override;
    void Repair_Reward() override;
    void Fuel_Ads() {}
    void NOS_Ads() {}
    void Repair_Ads() {}
    void TwoX_Cp() {}
    void TwoX_Time() {}
    void Change_Behaviour() {}
    void Change_Cam();
    void Check();
    void Check_Time();
    void CP_Next();
    void CP_ReplayWin();
    void CP_Replay_Fail();
    void Time_Next();
    void Time_ReplayWin();
    void Time_Replay_Fail();
    void ST_Next();
    void ST_ReplayWin();
    void SP_Replay_Fail();
    void Resume();
    void Home();
    void Restart();
    void Pause();
    void ads();
    void ads1();

    int nosAmount() const { return NosAmount; }
    // The coins a stunt win pays when it brings "StuntJeep" to `won`, as its offer
    // shows them; 0, logged, when Stunt_Reward has no such entry.
    int StuntReward(int won) const;

    // For the rewarded-video dispatch.
    ui::Text* RewardCpLabel() override { return RewardCp.get(); }
    ui::Text* RewardTimeLabel() override { return RewardTime.get(); }
    GameObject* xCPObject() override { return xCP.get(); }
    GameObject* xTimeObject() override { return xTime.get(); }

  protected:
    void OnFirstFrame() override;
    void PerFrame() override;

  private:
    void Spown_Position();
    void checksm();
    Routine startNos();
    Routine LP_Enable();
    void BoostStep();
    void FuelStep();
    void SetBoostButtonInteractable(bool value);
    void DestroyLevelObjects();
    void ReplayCheckpoint(void (RunStarter::*replay)());
    void ReplayTimeTrial(void (RunStarter::*replay)());
    void ReplayStunt();
    FuelModule* FetchFuelModule();

    int CP = 0;  // not used
    FuelModule* _fuelModule = nullptr;
    int NosAmount = 0;
    PrefsWatch coinWatch_;  // the HUD's balance follows every coin change at once
};

}  // namespace rb
