// The shop: browse ranges with their arrows, buying at the price, selecting for free,
// reopening a panel, and the labels of the buy button.

#include <gtest/gtest.h>

#include "garage/menu/garage_fixture.h"
#include "garage/shop/btn_reference.h"
#include "garage/shop/buybtn_value_ref.h"
#include "garage/shop/kelo_customizatoin.h"
#include "platform/core/bindings.h"
#include "platform/ui/event_system.h"

namespace rb::test {
namespace {

// Fixture with a garage, the shop component, its arrows and a buy button, all wired by hand. After
// SetUp, Custom(1) is the car the tests read and change, and its hoods cost 500.
class ShopTest : public GarageTest {
  protected:
    KELO_Customizatoin* shop = nullptr;
    BuybtnValueRef* buy = nullptr;  // one button object serves every kind here

    void SetUp() override {
        GarageTest::SetUp();
        BuildGarage(2);
        shop = Obj("KELO_Customizatoin")->AddComponent<KELO_Customizatoin>();
        // Each arrow gets an object of its own, so one can be hidden while its partner stays
        // visible.
        for (Ref<GameObject>* a :
             {&shop->R_FB, &shop->L_FB, &shop->R_HD, &shop->L_HD, &shop->R_RB, &shop->L_RB,
              &shop->R_RC, &shop->L_RC, &shop->R_RL, &shop->L_RL, &shop->R_BT, &shop->L_BT,
              &shop->R_WT, &shop->L_WT, &shop->R_RT, &shop->L_RT})
            *a = Obj("arrow");
        GameObject* button = Obj("BuyBtn");
        buy = button->AddComponent<BuybtnValueRef>();
        buy->LockIcon = Obj("LockIcon", button);
        buy->PriceText = Obj("PriceText", button)->AddComponent<ui::Text>();
        buy->BoughtOrNotText = Obj("BoughtOrNotText", button)->AddComponent<ui::Text>();
        // All eight menu references point to the same button. Label() therefore shows whatever
        // kind updated it last, and a test has to open or browse the kind it means before reading
        // it.
        for (Ref<GameObject>* b :
             {&menu->bodyTextureBuyBtn, &menu->bodyWheelBuyBtn, &menu->bodyRimBuyBtn,
              &menu->FrontBumperBuyBtn, &menu->HoodsBtn, &menu->RearBumperBuyBtn,
              &menu->RoofCagesBuyBtn, &menu->LightBuyBtn})
            *b = button;
        Frames(1);
        menu->CarSelection(1);
        Frames(2);
        Custom(1).HoodPrice = 500;
    }
    // Finds the operation by class and method name in Bindings instead of calling it directly, so
    // a missing or misspelled binding fails the test too. The assertion leaves only this helper,
    // not the test that called it.
    void Call(const char* cls, const std::string& op) {
        const BindableOperation* found = Bindings::Find(cls, op);
        ASSERT_TRUE(found) << op;
        // The two components have different pointer types, so one branch is cast to the shared
        // base to give the conditional a common type. Every class name other than "BuybtnValueRef"
        // goes to the shop.
        Behaviour* target =
            std::string(cls) == "BuybtnValueRef" ? static_cast<Behaviour*>(buy) : shop;
        found->invoke(*target, 0);
    }
    // Takes a pointer to member so that one helper serves every item list. The parentheses are
    // needed because [] binds tighter than .*. Neither the index nor the component is checked, so
    // i must name an existing item.
    BtnReference& Item(std::vector<Ref<GameObject>> CarCustomValues::*list, int i) {
        return *(Custom(1).*list)[i]->GetComponent<BtnReference>();
    }
    std::string Label() const { return buy->BoughtOrNotText->text; }
};

TEST_F(ShopTest, ArrowsBrowseTheirRangeAndHideAtTheEnds) {
    struct Case {
        const char* code;
        ShopKind kind;
        // The index before any arrow is pressed, and the highest one the right arrow reaches,
        // inclusive.
        int start, last;
        Ref<GameObject> KELO_Customizatoin::*right;
        Ref<GameObject> KELO_Customizatoin::*left;
    };
    const Case cases[] = {
        {"FB", ShopKind::FrontBumper, 1, 5, &KELO_Customizatoin::R_FB, &KELO_Customizatoin::L_FB},
        {"HD", ShopKind::Hood, 1, 5, &KELO_Customizatoin::R_HD, &KELO_Customizatoin::L_HD},
        {"RB", ShopKind::RearBumper, 1, 5, &KELO_Customizatoin::R_RB, &KELO_Customizatoin::L_RB},
        {"RC", ShopKind::RoofCage, 1, 5, &KELO_Customizatoin::R_RC, &KELO_Customizatoin::L_RC},
        {"RL", ShopKind::RoofLight, 1, 10, &KELO_Customizatoin::R_RL, &KELO_Customizatoin::L_RL},
        {"BT", ShopKind::BodyTexture, 1, 9, &KELO_Customizatoin::R_BT, &KELO_Customizatoin::L_BT},
        {"WT", ShopKind::WheelTexture, 0, 11, &KELO_Customizatoin::R_WT, &KELO_Customizatoin::L_WT},
        {"RT", ShopKind::RimTexture, 0, 11, &KELO_Customizatoin::R_RT, &KELO_Customizatoin::L_RT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shop->BrowseIndex(c.kind), c.start) << c.code;
        // Goes from start to last in last - start presses: 4 for the front bumper (1 to 5), 11 for
        // the wheel texture (0 to 11).
        for (int i = c.start; i < c.last; ++i)
            Call("KELO_Customizatoin", std::string("Change_") + c.code + "_R");
        EXPECT_EQ(shop->BrowseIndex(c.kind), c.last) << c.code;
        EXPECT_FALSE(On(shop->*c.right)) << c.code;
        EXPECT_TRUE(On(shop->*c.left)) << c.code;
        // Going back takes last presses, not last - start, because the lower end is 0 even for
        // kinds that start at 1. The roof light needs 9 presses up and 10 down.
        for (int i = 0; i < c.last; ++i)
            Call("KELO_Customizatoin", std::string("Change_") + c.code + "_L");
        EXPECT_EQ(shop->BrowseIndex(c.kind), 0) << c.code;
        EXPECT_FALSE(On(shop->*c.left)) << c.code;
        EXPECT_TRUE(On(shop->*c.right)) << c.code;
    }
    // The hood shown follows the browse index.
    EXPECT_EQ(Custom(1).HoodIndex, 0);
}

// The loop runs twice on one car. With 500 coins the browse moves from hood 1 to 2, which is
// bought and leaves 0; with 499 it moves on to hood 3, which is refused and leaves the coins
// untouched.
TEST_F(ShopTest, BuyingAtExactlyThePriceLeavesNothingAndOneCoinLessIsRefused) {
    shop->OpenHoodChangingPanel();  // copies the price onto the items
    for (int coins : {500, 499}) {
        Prefs::SetInt("Coin", coins);
        // The notice and the log are cleared each round, so the checks below see this round's
        // purchase alone.
        menu->notEnoughCoins->SetActive(false);
        Log::ClearCaptured();
        shop->Change_HD_R();  // hood 2, then hood 3: not owned
        ASSERT_EQ(Label(), "Buy");
        EXPECT_EQ(buy->PriceText->text, "500");
        buy->HoodsBuyBtn();
        const bool bought = coins == 500;
        EXPECT_EQ(Prefs::GetInt("Coin"), bought ? 0 : 499);
        EXPECT_EQ(On(menu->notEnoughCoins), !bought);
        EXPECT_EQ(Label(), bought ? "SELECTED" : "Buy");
        EXPECT_EQ(Log::Contains("aldkjfaldskjfNot Enough Coins "), !bought);
    }
    // The refused hood 3 must not have reached the record.
    EXPECT_EQ(Custom(1).PrefDataInstance.unlockedHoods, std::vector<int>{2});
}

TEST_F(ShopTest, AnOwnedItemIsSelectedForFree) {
    // Set before the panel opens, because opening is what carries ownership from the record to the
    // items.
    Custom(1).PrefDataInstance.unlockedHoods = {2};
    // Far below the price of 500, so treating the press as a purchase would fail and show up in
    // the checks.
    Prefs::SetInt("Coin", 50);
    shop->OpenHoodChangingPanel();
    shop->Change_HD_R();  // hood 2: owned, not chosen
    EXPECT_EQ(Label(), "Select");
    EXPECT_EQ(buy->PriceText->text, "");
    EXPECT_FALSE(On(buy->LockIcon));
    buy->HoodsBuyBtn();
    EXPECT_EQ(Label(), "SELECTED");
    EXPECT_EQ(Prefs::GetInt("Coin"), 50);
    EXPECT_EQ(Custom(1).PrefDataInstance.selectedHoods, 2);
}

TEST_F(ShopTest, BoughtHoodIsRecordedAndPutFirstWhenThePanelReopens) {
    Prefs::SetInt("Coin", 5000);
    shop->Change_HD_R();
    shop->Change_HD_R();  // hood 3
    buy->HoodsBuyBtn();
    // A reference, not a copy, so it shows what the purchase wrote.
    const CarPrefData& record = Custom(1).PrefDataInstance;
    EXPECT_EQ(record.unlockedHoods, std::vector<int>{3});
    EXPECT_EQ(record.selectedHoods, 3);
    Item(&CarCustomValues::Front_Hood, 3).isUnlocked = false;  // as a fresh scene has it
    shop->OpenHoodChangingPanel();
    BtnReference& hood3 = Item(&CarCustomValues::Front_Hood, 3);
    EXPECT_TRUE(hood3.isUnlocked);
    EXPECT_EQ(hood3.price, 500);
    // The item's parent is what moves within the list, so the order is checked one level above the
    // item.
    GameObject* holder = hood3.gameObject().parent();
    EXPECT_EQ(holder->parent()->child(0), holder);
    EXPECT_EQ(Label(), "SELECTED");
    EXPECT_EQ(buy->index(), 3);
}

// A damaged record may list any number of bought indexes that name no item.
TEST_F(ShopTest, AHundredThousandBadBoughtIndexesLogOneLine) {
    CarPrefData& record = Custom(1).PrefDataInstance;
    // The same bad index counts once per entry: 100000 times 999 plus one -7 makes the 100001
    // expected in the message. The 2 is valid and comes last, so the scan has to get past all the
    // bad ones to unlock it.
    record.unlockedHoods.assign(100000, 999);
    record.unlockedHoods.push_back(-7);
    record.unlockedHoods.push_back(2);
    // Called to drop the lines collected so far, so the count below covers only the opening of the
    // panel.
    TakeErrorLines();
    shop->OpenHoodChangingPanel();
    const std::vector<std::string> errors = TakeErrorLines();
    ASSERT_EQ(errors.size(), 1u) << errors.size() << " lines";
    EXPECT_NE(errors[0].find("100001"), std::string::npos) << errors[0];
    EXPECT_TRUE(Item(&CarCustomValues::Front_Hood, 2).isUnlocked) << "the good index still counts";
}

TEST_F(ShopTest, APartChoiceOfMinusOneLeavesTheBuyButtonAlone) {
    Custom(1).PrefDataInstance.selectedFrontBumpers = -1;
    Custom(1).PrefDataInstance.unlockedFrontBumper = {4};
    Custom(1).frontbumperPrice = 700;
    // Puts recognisable values on the button, price 123 and index 9, so any write by the panel
    // would show. Opening must still unlock item 4 and copy the price of 700 onto the items; only
    // the button is left out when the choice is -1.
    buy->SetBtnState(123, false, false, 9);
    shop->OpenFrontBumperChangingPanel();
    EXPECT_TRUE(Item(&CarCustomValues::Front_Bumpers, 4).isUnlocked);
    EXPECT_EQ(Item(&CarCustomValues::Front_Bumpers, 0).price, 700);
    EXPECT_EQ(buy->index(), 9);
    EXPECT_EQ(buy->PriceText->text, "123");
    EXPECT_EQ(Label(), "Buy");
}

TEST_F(ShopTest, BrowsingToTheChosenOwnedItemShowsSelectedWithoutPriceOrLock) {
    Custom(1).PrefDataInstance.selectedLight = 2;
    Custom(1).PrefDataInstance.unlockedLight = {2};
    shop->OpenLightChangingPanel();
    // Browsing starts at 1, so a single press reaches light 2, which is both owned and chosen.
    shop->Change_RL_R();
    EXPECT_EQ(Label(), "SELECTED");
    EXPECT_EQ(buy->PriceText->text, "");
    EXPECT_FALSE(On(buy->LockIcon));
}

// Each kind: its open and tap operations.
struct TapCase {
    ShopKind kind;
    const char* open;
    const char* tap;
};
// The names are looked up as strings and must match the bound operations letter for letter; the
// rear bumper's panel, for example, is opened by "OpenRareBumperChangingPanel".
const TapCase kTaps[] = {
    {ShopKind::BodyTexture, "OpenBodyTextureChangingPanel", "ChangeBodyTexture"},
    {ShopKind::WheelTexture, "OpenWheelTextureChangingPanel", "ChangeWheelTexture"},
    {ShopKind::RimTexture, "OpenRimTextureChangingPanel", "ChangeRimTexture"},
    {ShopKind::FrontBumper, "OpenFrontBumperChangingPanel", "ChangeFrontBumper"},
    {ShopKind::Hood, "OpenHoodChangingPanel", "ChangeHoods"},
    {ShopKind::RearBumper, "OpenRareBumperChangingPanel", "ChangeRearBumper"},
    {ShopKind::RoofCage, "OpenRoofCagesChangingPanel", "ChangeRoofCages"},
    {ShopKind::RoofLight, "OpenLightChangingPanel", "ChangeLights"},
};

TEST_F(ShopTest, TappingAPanelItemFitsItAndTheButtonTellsWhatTheCarOwns) {
    // The tap operations take no item; they work on the object selected here, so each tap below is
    // a selection followed by a call.
    ui::EventSystem events(*engine);
    // The panel's own item buttons know only their index; what is owned is the car's.
    GameObject* owned = Obj("Item[4]");
    owned->AddComponent<BtnReference>()->index = 4;
    GameObject* forSale = Obj("Item[2]");
    forSale->AddComponent<BtnReference>()->index = 2;
    GameObject* beyond = Obj("Item[30]");
    beyond->AddComponent<BtnReference>()->index = 30;
    for (const TapCase& t : kTaps) {
        SCOPED_TRACE(t.tap);
        // The category holds pointers to the car's members for the bought list, the price and the
        // index shown, which lets one loop body test all eight kinds.
        const ShopCategory& c = Category(t.kind);
        CarCustomValues& cv = Custom(1);
        (cv.PrefDataInstance.*c.bought) = {4};
        cv.*c.price = 650;
        Call("KELO_Customizatoin", t.open);

        // Item 4 is owned but not chosen. Tapping fits it and offers "Select"; it does not choose
        // it, or the label would be "SELECTED".
        events.SetSelectedGameObject(owned);
        Call("KELO_Customizatoin", t.tap);
        EXPECT_EQ(cv.*c.shown, 4);
        EXPECT_EQ(Label(), "Select");
        EXPECT_EQ(buy->index(), 4);
        EXPECT_TRUE(buy->unlocked());

        events.SetSelectedGameObject(forSale);
        Call("KELO_Customizatoin", t.tap);
        EXPECT_EQ(cv.*c.shown, 2);
        EXPECT_EQ(Label(), "Buy");
        EXPECT_EQ(buy->PriceText->text, "650");

        // Cleared right before the tap so that exactly one error can be expected from it. Car and
        // button must both stay at 2, the last item that fitted.
        Log::ClearCaptured();
        events.SetSelectedGameObject(beyond);
        Call("KELO_Customizatoin", t.tap);
        EXPECT_EQ(cv.*c.shown, 2) << "an item the car lacks fits nothing";
        EXPECT_EQ(buy->index(), 2);
        EXPECT_EQ(Log::ErrorCount(), 1u);
    }
}

TEST_F(ShopTest, ATextureChosenWhileThePaintIsShownIsRecordedAsThatTexture) {
    // A car that shows its paint shows no body texture: display index -1.
    CarCustomValues& cv = Custom(1);
    // These two checks pin the starting point: with -1 as the display index, a purchase that took
    // its index from the display would record -1.
    ASSERT_FALSE(cv.PrefDataInstance.isTexture);
    ASSERT_EQ(cv.BodyTextureIndex, -1);
    cv.bodyTexturePrice = 300;
    Item(&CarCustomValues::Body_Texture, 0).isUnlocked = true;  // the free first texture

    // Owned: selected for free, as texture 0, not -1.
    shop->OpenBodyTextureChangingPanel();
    // The label already says "SELECTED" because texture 0 is both chosen and unlocked, although
    // the paint is showing. Pressing must still take effect and switch isTexture on.
    ASSERT_EQ(Label(), "SELECTED");
    Log::ClearCaptured();
    buy->BodytextureBuyBtn();
    EXPECT_EQ(cv.PrefDataInstance.selectedBodyTexture, 0);
    EXPECT_TRUE(cv.PrefDataInstance.isTexture);
    EXPECT_EQ(cv.BodyTextureIndex, 0);

    // For sale: bought as texture 3, the one the button names.
    cv.ChangeBodyColor(-1);
    // Chosen in the record but not bought: the label must be "Buy", so a choice alone does not
    // count as owning.
    cv.PrefDataInstance.selectedBodyTexture = 3;
    // Exactly the price set above, so the purchase leaves 0.
    Prefs::SetInt("Coin", 300);
    shop->OpenBodyTextureChangingPanel();
    ASSERT_EQ(Label(), "Buy");
    buy->BodytextureBuyBtn();
    EXPECT_EQ(Prefs::GetInt("Coin"), 0);
    EXPECT_EQ(cv.PrefDataInstance.unlockedBodyTexture, std::vector<int>{3});
    EXPECT_EQ(cv.PrefDataInstance.selectedBodyTexture, 3);
    EXPECT_EQ(Label(), "SELECTED");

    // The record applies cleanly afterwards.
    cv.PrefDataSave();
    Frames(2);
    EXPECT_EQ(cv.BodyTextureIndex, 3);
    // Counts from the ClearCaptured before the first press, so both presses, the reopening and the
    // save must all have passed without an error.
    EXPECT_EQ(Log::ErrorCount(), 0u);
}

}  // namespace
}  // namespace rb::test
