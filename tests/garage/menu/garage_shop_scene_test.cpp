// The garage's shop and showroom as built in the "Mainmenu" scene, driven through the
// console: one panel at a time, the camera turning to each panel's viewpoint, the
// paint pickers' purchases and a part bought through its panel.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <optional>
#include <string>
#include <vector>

#include "garage/custom/car_custom_values.h"
#include "garage/shop/btn_reference.h"
#include "garage/shop/shop_category.h"
#include "garage/showroom/camera_position.h"
#include "garage/showroom/fixed_touch_field.h"
#include "garage/showroom/orbit_movement.h"
#include "platform/core/scene.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/input_field.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/raycast.h"
#include "platform/ui/screen.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

// Runs the real garage scene inside a game session and checks it from two sides. Text commands
// click buttons, advance time and set saved values, and their answers come back as strings, with
// "1" for an active object. Where a string cannot tell enough, the tests reach into the live scene
// for the camera, the orbit, the car's record or a material. Tests enter through ToGarage before
// they touch a panel, because the objects they look up belong to that scene. The panel names below
// are matched by index with the opening buttons in the first test, so both lists must keep the
// same order.
const char* const kPanels[] = {"BodyPanel",  "WheelsPanel", "RimsPanel",     "BumperPanel",
                               "HoodPanel",  "RearPanel",   "CagePanel",     "LightsPanel",
                               "PaintPanel", "TintPanel",   "TurntablePanel"};

class GarageShopSceneTest : public test::GameFixture {
  protected:
    Scene& scene() { return *session->engine().activeScene(); }
    // The path must name an existing object, since the reference is formed whatever the check
    // finds. A fatal assertion cannot stand here because those need a function that returns void;
    // the expectation at least prints the path that failed.
    GameObject& Object(const char* path) {
        GameObject* o = scene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    Camera_Position& camera() { return *Object("GarageCamera").GetComponent<Camera_Position>(); }
    // Viewpoints are counted from 1 while CamTarget is counted from 0, so viewpoint 10 reads
    // CamTarget[9]. Passing 0 would turn into a huge index through the cast.
    float CameraDistanceTo(int viewpoint) {
        Camera_Position& c = camera();
        return glm::length(
            c.gameObject().transform().position() -
            c.CamTarget[static_cast<std::size_t>(viewpoint - 1)]->transform().position());
    }
    // Each comparison adds 1 or 0, so an answer other than "1" counts as closed.
    int OpenPanels() {
        int n = 0;
        for (const char* p : kPanels) n += Cmd(std::string("active ") + p) == "1";
        return n;
    }
};

// No panel is closed by hand inside the loop, so a count of one after each click proves that
// opening a panel also closes the previous one.
TEST_F(GarageShopSceneTest, ACategoryButtonOpensOnlyItsPanelAndBackClosesIt) {
    ToGarage();
    EXPECT_EQ(OpenPanels(), 0) << "the garage opens with every shop panel closed";
    const char* const buttons[] = {"OpenBody",  "OpenWheels", "OpenRims", "OpenBumper",
                                   "OpenHood",  "OpenRear",   "OpenCage", "OpenLights",
                                   "OpenPaint", "OpenTint",   "OpenTable"};
    // The bound is the length of both lists; a new panel needs an entry at the same index in each
    // and a higher bound here.
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(buttons[i]);
        Do(std::string("click ") + buttons[i]);
        EXPECT_EQ(Cmd(std::string("active ") + kPanels[i]), "1");
        EXPECT_EQ(OpenPanels(), 1);  // the one opened before it closed
    }
    // The loop leaves the last panel open, so it is the turntable's own BACK that has to bring the
    // count to zero.
    Do("click TurntablePanel/BACK");
    EXPECT_EQ(OpenPanels(), 0);
}

TEST_F(GarageShopSceneTest, TheShowroomIsALitRoomSeenFromHome) {
    ToGarage();
    Camera_Position& c = camera();
    // This is a lower bound only. The glide test below goes as far as viewpoint 13 and so needs
    // thirteen entries.
    EXPECT_GE(c.CamTarget.size(), 11u);
    EXPECT_EQ(c.currentViewpoint(), c.CamTarget[Camera_Position::kHome - 1].get());
    EXPECT_LT(CameraDistanceTo(Camera_Position::kHome), 0.05f);
    EXPECT_NE(Light::FirstDirectional(&session->engine()), nullptr);
    EXPECT_EQ(Cmd("active Showroom/Floor"), "1");
    EXPECT_EQ(Cmd("active PlayerCars[0]"), "1");
}

// Every case begins and ends at the home viewpoint, which lets the next one measure its starting
// distance from the same place.
TEST_F(GarageShopSceneTest, APartPanelGlidesTheCameraToItsViewpointAndBackHome) {
    ToGarage();
    const struct {
        const char* button;
        const char* panel;
        int viewpoint;
    } cases[] = {{"OpenBumper", "BumperPanel", 10},
                 {"OpenHood", "HoodPanel", 1},
                 {"OpenRear", "RearPanel", 5},
                 {"OpenCage", "CagePanel", 12},
                 {"OpenWheels", "WheelsPanel", 13}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.button);
        const float start = CameraDistanceTo(k.viewpoint);
        // Without a real distance at the start, the closeness check after the glide would pass for
        // a camera that never moved.
        ASSERT_GT(start, 1.0f);
        Do(std::string("click ") + k.button);
        // The click only starts the glide; time has to pass before the camera can be within 0.05
        // of its target.
        Do("advance 1.5");
        EXPECT_LT(CameraDistanceTo(k.viewpoint), 0.05f);
        // The button is addressed through its panel because several panels have a child called
        // BACK.
        Do(std::string("click ") + k.panel + "/BACK");
        Do("advance 1.5");
        EXPECT_LT(CameraDistanceTo(Camera_Position::kHome), 0.05f);
    }
}

TEST_F(GarageShopSceneTest, TheOrbitRunsOnlyWhileAPanelThatAllowsItIsOpen) {
    ToGarage();
    OrbitMovement& orbit = *Object("GarageCamera").GetComponent<OrbitMovement>();
    EXPECT_FALSE(orbit.enabled());
    Do("click OpenHood");
    Do("advance 1.2");
    EXPECT_FALSE(orbit.enabled()) << "the hood is shown from a fixed viewpoint";
    // Paint is opened straight from the hood panel without going back, so the orbit must also come
    // on when one panel replaces another.
    Do("click OpenPaint");
    Do("advance 1.2");
    EXPECT_TRUE(orbit.enabled());
    // A finger on the car lands on the drag region, one on a button still on the button.
    const std::vector<const Scene*> ui = ui::UiScenes(session->engine());
    const Vec2 screen = ui::Screen::size();
    GameObject* overCar = ui::RaycastTopmost(ui, {900, 400}, screen);
    ASSERT_NE(overCar, nullptr);
    // If both the component found and the instance were null, the comparison that follows would
    // hold for nothing, so the instance is required first.
    ASSERT_NE(FixedTouchField::instance.get(), nullptr);
    EXPECT_EQ(overCar->GetComponent<FixedTouchField>(), FixedTouchField::instance.get());
    GameObject* overButton = ui::RaycastTopmost(ui, {1216, 360}, screen);  // on R_Car
    // The topmost hit may be a graphic inside the button, so the search climbs through its
    // parents.
    EXPECT_TRUE(overButton && overButton->GetComponentInParent<ui::Button>());
    // A marker value: closing the panel has to overwrite it, which the check two lines further on
    // can see.
    orbit.rotationYAxis = 90;
    Do("click PaintPanel/BACK");
    // No time is advanced after BACK, so the orbit must go off with the click itself.
    EXPECT_FALSE(orbit.enabled());
    EXPECT_NE(orbit.rotationYAxis, 90);  // the home angles are back for the next time

    Do("click OpenPaint");
    // Ten frames are too few for the orbit to come on, while the 1.2 after closing is as long as
    // it needed above. A delayed start that outlived the panel would therefore show up as an
    // enabled orbit.
    Do("frames 10");
    Do("click PaintPanel/BACK");  // closed before the orbit came on
    Do("advance 1.2");
    EXPECT_FALSE(orbit.enabled());
}

TEST_F(GarageShopSceneTest, APickerPanelSellsItsColourFor200Coins) {
    // Pointers to members let one sequence of steps serve both pickers. For PaintPanel the
    // purchase must change BodyColor and leave WindowColor alone; for TintPanel it is the other
    // way round.
    const struct {
        const char* panel;
        const char* button;
        std::optional<std::string> CarPrefData::*colour;
        bool CarPrefData::*bought;
        std::optional<std::string> CarPrefData::*untouched;
        std::vector<MaterialPtr> CarCustomValues::*materials;
        bool backRestores;  // only the body paint goes back to the stored colour
    } cases[] = {
        {"PaintPanel", "OpenPaint", &CarPrefData::BodyColor, &CarPrefData::isBodyColourBuy,
         &CarPrefData::WindowColor, &CarCustomValues::BodyMat, true},
        {"TintPanel", "OpenTint", &CarPrefData::WindowColor, &CarPrefData::isWindowColourBuy,
         &CarPrefData::BodyColor, &CarCustomValues::windowMat, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.panel);
        ToGarage();
        const std::string panel = k.panel;
        Do(std::string("click ") + k.button);
        Do("frames 2");
        CarCustomValues& car = *CarCustomValues::Instance;
        // Remembered instead of assumed empty: in the tint round this is BodyColor, which may
        // already hold what the paint round bought.
        const std::optional<std::string> before = car.PrefDataInstance.*k.untouched;
        EXPECT_EQ(Cmd("text " + panel + "/Price/Coins"), "200");

        // One coin short of the price. The refusal must leave the coins and the bought flag as
        // they were and show the notice.
        Do("setpref int Coin 199");
        Do("click " + panel + "/Buy_Btn");
        EXPECT_EQ(Cmd("pref int Coin"), "199");
        EXPECT_EQ(Cmd("active notEnoughCoins"), "1");
        EXPECT_FALSE(car.PrefDataInstance.*k.bought);

        Do("setpref int Coin 1000");
        Object((panel + "/ColorPicker").c_str())
            .GetComponent<ui::ColorPicker>()
            ->SetColor(Color(1.0f, 0.5f, 0.1f, 1));
        Do("click " + panel + "/Buy_Btn");
        EXPECT_EQ(Cmd("pref int Coin"), "800");
        EXPECT_TRUE(car.PrefDataInstance.*k.bought);
        // 0.5 * 255 is 127.5 and becomes 128, hex 80; 0.1 * 255 is 25.5 and becomes 26, hex 1A.
        EXPECT_EQ(car.PrefDataInstance.*k.colour, std::optional<std::string>("#FF801A"));
        EXPECT_EQ(car.PrefDataInstance.*k.untouched, before);
        EXPECT_EQ(Cmd("text " + panel + "/Price/Coins"), "OWNED");
        EXPECT_EQ(Cmd("active " + panel + "/Select_Btn"), "1");
        EXPECT_EQ(Cmd("active " + panel + "/Buy_Btn"), "0");

        Do("click " + panel + "/Select_Btn");
        EXPECT_EQ(Cmd("active " + panel), "0");
        Do(std::string("click ") + k.button);
        Do("frames 1");
        EXPECT_EQ(Cmd("text " + panel + "/Price/Coins"), "200") << "each opening sells afresh";

        // A preview left with the back button.
        ui::ColorPicker& picker =
            *Object((panel + "/ColorPicker").c_str()).GetComponent<ui::ColorPicker>();
        // Blue is only previewed here and never bought, so the record still holds the orange from
        // the purchase.
        picker.SetColor(Color(0, 0, 1, 1));
        const MaterialPtr& material = (car.*k.materials)[0];
        EXPECT_EQ(material->color, Color(0, 0, 1, 1));
        Do("click " + panel + "/BACK");
        EXPECT_EQ(Cmd("active " + panel), "0");
        // The restored colour comes from the stored hex digits, not from the picker's floats, so
        // green is 128/255, about 0.502, and not the 0.5 that was set.
        const Color stored(1, 128 / 255.0f, 26 / 255.0f, 1);
        EXPECT_EQ(material->color, k.backRestores ? stored : Color(0, 0, 1, 1));
    }
}

TEST_F(GarageShopSceneTest, TheTableMixerTintsTheTurntableFromTypedDigits) {
    ToGarage();
    Do("click OpenTable");
    Do("frames 2");
    // The colour is entered through the input field instead of a call on the mixer, so the wiring
    // between the two is tested as well.
    auto* hex = Object("TurntablePanel/Hex").GetComponent<ui::InputField>();
    hex->ActivateInputField();
    hex->SetText("00FF00");
    hex->Submit();
    const MaterialPtr& table =
        Object("Showroom/Turntable").GetComponent<MeshRenderer>()->materials[0];
    EXPECT_EQ(table->GetColor("_BaseColor"), Color(0, 1, 0, 1));
    // The digits stay as typed, with no leading "#", unlike the colours kept in the car's record.
    EXPECT_EQ(hex->text(), "00FF00");
    EXPECT_EQ(Cmd("pref int Coin"), "0");  // the mixer is free and touches no record
}

TEST_F(GarageShopSceneTest, APartIsBoughtThroughItsPanel) {
    ToGarage();
    Do("setpref int Coin 5000");
    Do("click OpenHood");
    Do("click R_HD");  // hood 2
    EXPECT_EQ(Cmd("text HoodBuyBtn/BoughtOrNotText"), "Buy");
    Do("click HoodBuyBtn");
    // 5000 - 1200 = 3800, so hood 2 costs 1200. The same click also selects the hood, which is why
    // the label goes straight from "Buy" to "SELECTED".
    EXPECT_EQ(Cmd("pref int Coin"), "3800");
    EXPECT_EQ(Cmd("text HoodBuyBtn/BoughtOrNotText"), "SELECTED");
    EXPECT_EQ(CarCustomValues::Instance->PrefDataInstance.selectedHoods, 2);
}

// The eight item panels: their opening button and the arrows' code.
struct ItemPanel {
    ShopKind kind;
    const char* panel;
    const char* open;
    // Ending of both arrow names: "HD" gives HoodPanel/R_HD and HoodPanel/L_HD.
    const char* code;
};
// The paint, tint and turntable panels choose a colour instead of a numbered item and are left
// out.
const ItemPanel kItemPanels[] = {
    {ShopKind::BodyTexture, "BodyPanel", "OpenBody", "BT"},
    {ShopKind::WheelTexture, "WheelsPanel", "OpenWheels", "WT"},
    {ShopKind::RimTexture, "RimsPanel", "OpenRims", "RT"},
    {ShopKind::FrontBumper, "BumperPanel", "OpenBumper", "FB"},
    {ShopKind::Hood, "HoodPanel", "OpenHood", "HD"},
    {ShopKind::RearBumper, "RearPanel", "OpenRear", "RB"},
    {ShopKind::RoofCage, "CagePanel", "OpenCage", "RC"},
    {ShopKind::RoofLight, "LightsPanel", "OpenLights", "RL"},
};

TEST_F(GarageShopSceneTest, EveryPanelHasATappableButtonPerItemThatFitsIt) {
    ToGarage();
    const KELO_Wheels::ChangableWheels& catalogue =
        CarCustomValues::Instance->SH_Wheels->wheels.at(0);
    for (const ItemPanel& p : kItemPanels) {
        SCOPED_TRACE(p.panel);
        const ShopCategory& c = Category(p.kind);
        const std::string items = std::string(p.panel) + "/Items/";
        Do(std::string("click ") + p.open);
        // The prefix ends in a slash for building item paths, so it is cut off to name the row:
        // "HoodPanel/Items/" becomes "HoodPanel/Items".
        GameObject* row = scene().Find(items.substr(0, items.size() - 1));
        ASSERT_NE(row, nullptr);
        // Items are numbered from 0 to last inclusive, so a last of 5 means six children.
        EXPECT_EQ(row->childCount(), static_cast<std::size_t>(c.last + 1));
        CarCustomValues& car = *CarCustomValues::Instance;
        // Both ends of the row and item 1 are tapped. The number in the object's name, the index
        // kept on the button and the part shown on the car must all agree.
        for (int i : {c.last, 1, 0}) {
            const std::string item = items + "Item[" + std::to_string(i) + "]";
            Do("click " + item);
            EXPECT_EQ(car.*c.shown, i) << item;
            EXPECT_EQ(Object(item.c_str()).GetComponent<BtnReference>()->index, i);
        }
        // Texture items show the texture they sell.
        const std::vector<std::shared_ptr<Texture>>* textures =
            p.kind == ShopKind::BodyTexture    ? &catalogue.BodyVinyls
            : p.kind == ShopKind::WheelTexture ? &catalogue.Wheeltxt
            : p.kind == ShopKind::RimTexture   ? &catalogue.Rimtxt
                                               : nullptr;
        // The pointer stays null for the five kinds that sell parts, which have no texture to
        // compare.
        if (textures) {
            auto* swatch = Object((items + "Item[5]/Swatch").c_str()).GetComponent<ui::RawImage>();
            EXPECT_EQ(swatch->texture, textures->at(5));
        }
    }
    // A tapped hood shows on the car, and only that one.
    Do("click OpenHood");
    Do("click HoodPanel/Items/Item[3]");
    // The index occurs twice in each path, as in Front_Hood_3/Front_Hood[3]. Checking all six
    // shows that the others are hidden, not just that hood 3 is visible.
    for (int i = 0; i < 6; ++i) {
        const std::string hood = "PlayerCars[0]/Front_Hood/Front_Hood_" + std::to_string(i) +
                                 "/Front_Hood[" + std::to_string(i) + "]";
        EXPECT_EQ(Cmd("active " + hood), i == 3 ? "1" : "0") << hood;
    }
    EXPECT_EQ(Cmd("text HoodBuyBtn/BoughtOrNotText"), "Buy");
    // Compared with the car's own price, so the test does not depend on a particular amount.
    EXPECT_EQ(Cmd("text HoodBuyBtn/PriceText"),
              std::to_string(CarCustomValues::Instance->HoodPrice));
}

TEST_F(GarageShopSceneTest, ArrowsHideBeforeTheyCouldLeaveTheirRange) {
    ToGarage();
    for (const ItemPanel& p : kItemPanels) {
        SCOPED_TRACE(p.panel);
        const std::string right = std::string(p.panel) + "/R_" + p.code;
        const std::string left = std::string(p.panel) + "/L_" + p.code;
        Do(std::string("click ") + p.open);
        // Where the browse starts on the first item there is no left arrow.
        EXPECT_EQ(Cmd("active " + left),
                  p.kind == ShopKind::WheelTexture || p.kind == ShopKind::RimTexture ? "0" : "1");
        // Cleared for each panel, so the count at the end covers only the presses made on this
        // one.
        Log::ClearCaptured();
        // A finger that keeps pressing whichever arrow shows, to both ends and back.
        for (const std::string* arrow : {&right, &left, &right}) {
            // An arrow that hides after 5 clicks leaves 5 here. One that never hides ends the loop
            // at 21, because the failing comparison still increments, so the limit cannot be
            // mistaken for success.
            int presses = 0;
            while (Cmd("active " + *arrow) == "1" && presses++ < 20) Do("click " + *arrow);
            EXPECT_LT(presses, 20) << *arrow << " never hid";
        }
        // Hiding in time is not enough: a press that logged an error on the way also fails the
        // panel.
        EXPECT_EQ(Log::ErrorCount(), 0u);
    }
}

TEST_F(GarageShopSceneTest, BrowsingToAnotherCarClosesTheShop) {
    ToGarage();
    // A panel is opened first so that the zero below is the result of changing car.
    Do("click OpenHood");
    Do("click R_Car");
    EXPECT_EQ(OpenPanels(), 0);
    EXPECT_EQ(Cmd("active PlayerCars[1]"), "1");
}

}  // namespace
}  // namespace rb
