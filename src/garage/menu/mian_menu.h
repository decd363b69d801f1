#pragma once
// The garage's menu controller: coin labels, browsing the cars with the arrows or by
// index, the lock, purchase, equip and drive buttons, the rating bars, the
// one-drive video unlock, the ground-surface presets and the hand-over to the gameplay
// scene.

#include <string>
#include <vector>

#include "garage/custom/car_on_show.h"
#include "garage/menu/garage_btn.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/surface.h"
#include "shell/ads/reward_receivers.h"
#include "shell/loading_info.h"

namespace rb {

class GrageManager;
class UnlockManager;

class MianMenu : public Behaviour, public CarRewardReceiver, public CarOnShow {
    RB_CLASS_DECL(MianMenu)
  public:
    static inline Ref<MianMenu> Instance;

    int CurCarIndex = 0;
    Ref<GrageManager> GMAnager;
    Ref<GameObject> StartBtn;
    Ref<GameObject> WatchAdsUL;
    Ref<GameObject> EquipBtn;
    Ref<GameObject> PurchaseBtn;
    Ref<GameObject> PurchaseCoinBar;
    Ref<GameObject> CarLockImage;
    Ref<GameObject> notEnoughCoins;
    Ref<GameObject> GaragePanel;
    Ref<GameObject> bodyTextureBuyBtn;
    Ref<GameObject> bodyWheelBuyBtn;
    Ref<GameObject> bodyRimBuyBtn;
    Ref<GameObject> FrontBumperBuyBtn;
    Ref<GameObject> HoodsBtn;
    Ref<GameObject> RearBumperBuyBtn;
    Ref<GameObject> RoofCagesBuyBtn;
    Ref<GameObject> LightBuyBtn;
    Ref<ui::Text> purchaseTxt;
    std::vector<Ref<ui::Text>> Cointext;
    Ref<GameObject> Loading_Panel;
    Ref<GameObject> Reward_Panel;
    Ref<GameObject> ModeSelection;
    Ref<GameObject> InterNet;
    Ref<ui::Text> SpeedText, HandlingText, GripText, TorqueText;
    Ref<ui::Image> SpeedFill, HandlingFill, GripFill, TorqueFill;
    GarageBtn garbtn;
    Loading_Info Info;
    Ref<ui::Text> text;
    SurfacePresetPtr Grass, Mud, Sand, Rock, Snow;
    Ref<GameObject> R_Car;
    Ref<GameObject> L_Car;

    void UpdateCoins() override;
    void CarSelection(int i);
    void Change_Car_R();
    void Change_Car_L();
    void BuyBtn();
    void EquipeBtn();
    void EnableEquipBtn();
    void EnablePurchaseBtn(int price);
    void Start_WatchAds();
    void GiveCarReward() override;
    void CloseRewardPanel() override;
    int ShownCarIndex() const override { return CurCarIndex; }
    void Sand_Preset();
    void Forest_Preset();
    void Snow_Preset();
    void Add_Reward() {}

    void Garage_StartBtn();
    void Mode_Selection(int mod);
    void Start_GamePlay();
    Routine Loading();
    std::string RandomWord();

    int browsePosition() const { return Car; }
    // The rating bars of car i of the garage list; the garage fills them for the car it
    // opens on, so they never show a blank rating.
    void ShowRatings(int i);

  protected:
    void OnCreate() override;
    void OnFirstFrame() override;

  private:
    void SetRatingBars(int MaxSpeed, int Handling, int Grip, int Torque);
    // The cars of the garage list, or null without a list.
    const std::vector<Ref<GameObject>>* Cars() const;
    // Shows car i; false (logged) when i is not a car of the list.
    bool ShowCar(int i);

    int Car = 0;
    PrefsWatch coinWatch_;  // every coin label follows the balance at once
};

}  // namespace rb
