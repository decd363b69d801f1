#pragma once
// KELO_Customizatoin: the shop controller. For each of the eight kinds it opens the
// panel (owned items marked and put first, prices copied, the buy button set for the
// chosen item), fits a tapped item on the car, and browses with the arrows, which hide
// at the ends of the range. The browse indexes live here, not in the car: they start
// afresh with every load of the garage.

#include <array>

#include "garage/shop/shop_category.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace rb {

class BuybtnValueRef;

class KELO_Customizatoin : public Behaviour {
    RB_CLASS_DECL(KELO_Customizatoin)
  public:
    static inline Ref<KELO_Customizatoin> Instance;

    Ref<GameObject> R_FB, L_FB;
    Ref<GameObject> R_HD, L_HD;
    Ref<GameObject> R_RB, L_RB;
    Ref<GameObject> R_RC, L_RC;
    Ref<GameObject> R_RL, L_RL;
    Ref<GameObject> R_BT, L_BT;
    Ref<GameObject> R_WT, L_WT;
    Ref<GameObject> R_RT, L_RT;

    // One kind's panel opened, its tapped item fitted, its browse moved by `step`
    // (the arrows: +1 right, -1 left). The garage's buttons bind these under the names
    // the table of kinds gives them; the named forms below are the same operations.
    void OpenPanel(ShopKind kind);
    void TapItem(ShopKind kind);
    void Browse(ShopKind kind, int step);

    void OpenBodyTextureChangingPanel();
    void OpenWheelTextureChangingPanel();
    void OpenRimTextureChangingPanel();
    void OpenFrontBumperChangingPanel();
    void OpenHoodChangingPanel();
    void OpenRareBumperChangingPanel();
    void OpenRoofCagesChangingPanel();
    void OpenLightChangingPanel();

    void ChangeBodyTexture();
    void ChangeWheelColor();
    void ChangeWheelTexture();
    void ChangeRimColor();
    void ChangeRimTexture();
    void ChangeFrontBumper();
    void ChangeHoods();
    void ChangeRearBumper();
    void ChangeRoofCages();
    void ChangeLights();

    void Change_BT_R();
    void Change_BT_L();
    void Change_WT_R();
    void Change_WT_L();
    void Change_RT_R();
    void Change_RT_L();
    void Change_FB_R();
    void Change_FB_L();
    void Change_HD_R();
    void Change_HD_L();
    void Change_RB_R();
    void Change_RB_L();
    void Change_RC_R();
    void Change_RC_L();
    void Change_RL_R();
    void Change_RL_L();

    void BACK_On();
    void BACK_OFF();

    // The browse index of a kind.
    int BrowseIndex(ShopKind kind) const;

  protected:
    void OnCreate() override;

  private:
    static BuybtnValueRef* BuyButton(const ShopCategory& c);
    static std::array<int, kShopKindCount> StartIndexes();

    std::array<int, kShopKindCount> browse_ = StartIndexes();  // by kind
};

}  // namespace rb
