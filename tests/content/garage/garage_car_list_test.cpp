// The garage's car list and the two panels that put a car on show, as built in the
// "Mainmenu" scene and driven through the console: the strip's buttons show their
// cars, its lock and equipped marks follow buying, the video unlock and equipping,
// a shop panel brings out the car the player browsed to, and the garage panel shown
// afresh brings back the equipped car.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "content/garage/car_strip.h"
#include "garage/custom/car_custom_values.h"
#include "garage/menu/mian_menu.h"
#include "garage/menu/unlock_manager.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/raycast.h"
#include "platform/ui/screen.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

constexpr int kCars = 17;

std::string Button(int i) {
    return "CarStrip/Buttons[" + std::to_string(i) + "]";
}
std::string LockOf(int i) {
    return Button(i) + "/lockImage";
}
std::string MarkOf(int i) {
    return Button(i) + "/SelectedImage";
}
std::string Car(int i) {
    return "PlayerCars[" + std::to_string(i) + "]";
}

// The marks the strip should show, in the form Marks() reads them: the usable cars
// clear, the equipped one marked, every other car locked.
std::string Want(int equipped, std::initializer_list<int> usable) {
    std::string out(kCars, 'L');
    for (int i : usable) out[static_cast<std::size_t>(i)] = '-';
    out[static_cast<std::size_t>(equipped)] = 'E';
    return out;
}

class GarageCarListTest : public test::GameFixture {
  protected:
    void ToGarage(bool adverts = false) {
        StartGame();
        if (adverts) Do("ads fill 1");
        Do("advance 2.8");
        ASSERT_EQ(Cmd("scene"), "Mainmenu");
        Do(adverts ? "advance 1" : "frames 2");  // the video loads meanwhile
        Log::ClearCaptured();
    }
    Scene& scene() { return *session->engine().activeScene(); }
    GameObject& Object(const std::string& path) {
        GameObject* o = scene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    MianMenu& menu() { return *MianMenu::Instance; }
    // The one car on show, or -1; two on show fail the test.
    int Shown() {
        int shown = -1;
        for (int i = 0; i < kCars; ++i)
            if (Cmd("active " + Car(i)) == "1") {
                EXPECT_EQ(shown, -1) << "cars " << shown << " and " << i << " both on show";
                shown = i;
            }
        return shown;
    }
    // The marks of every button, as "L" (locked), "E" (equipped) or "-".
    std::string Marks() {
        std::string out;
        for (int i = 0; i < kCars; ++i) {
            const bool lock = Cmd("active " + LockOf(i)) == "1";
            const bool mark = Cmd("active " + MarkOf(i)) == "1";
            EXPECT_FALSE(lock && mark) << "button " << i << " shows both marks";
            out += lock ? 'L' : mark ? 'E' : '-';
        }
        return out;
    }
    void Buy(int car) {
        Do("click " + Button(car));
        Do("click PurchaseBtn");
        ASSERT_EQ(Cmd("active PurchaseBtn"), "0") << "car " << car << " was not bought";
    }
};

TEST_F(GarageCarListTest, TheCarsButtonOpensAStripWhoseButtonsShowTheirCars) {
    ToGarage();
    EXPECT_EQ(Cmd("active CarStrip"), "0") << "the garage opens with the list closed";
    Do("click OpenCars");
    ASSERT_EQ(Cmd("active CarStrip"), "1");
    EXPECT_EQ(Cmd("text " + Button(0) + "/Number"), "1");
    EXPECT_EQ(Cmd("text " + Button(16) + "/Number"), "17");
    EXPECT_NE(Cmd("text " + Button(16) + "/Name"), Cmd("text " + Button(0) + "/Name"));

    const CarStrip& strip = *Object("CarStrip").GetComponent<CarStrip>();
    for (int i : {16, 3, 0, 9}) {
        SCOPED_TRACE(i);
        Do("click OpenHood");  // a shop panel of the car before
        Do("click " + Button(i));
        Do("frames 1");
        EXPECT_EQ(Shown(), i);
        EXPECT_EQ(menu().CurCarIndex, i);
        GameObject& car = Object(Car(i));
        EXPECT_EQ(VehicleManager::ActiveVehicle(), car.GetComponent<VehicleController>());
        EXPECT_EQ(Cmd("text SpeedText"),
                  std::to_string(car.GetComponent<UnlockManager>()->SpeedText));
        EXPECT_EQ(Cmd("active PurchaseBtn"), i < 2 ? "0" : "1") << "the buttons follow the car";
        EXPECT_EQ(Cmd("active HoodPanel"), "0") << "the shop closes for another car";
        for (int k = 0; k < kCars; ++k)
            EXPECT_EQ(Object(Button(k)).GetComponent<ui::Image>()->color,
                      k == i ? strip.ShowingColor : strip.ButtonColor)
                << "button " << k << " lit";
    }
    EXPECT_EQ(Log::ErrorCount(), 0u) << Cmd("log");
    Do("click OpenCars");
    EXPECT_EQ(Cmd("active CarStrip"), "0");
}

bool Under(const GameObject* o, const GameObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

TEST_F(GarageCarListTest, AFingerAnywhereOnAButtonPicksItsCarAndTheListCoversNoOtherControl) {
    ToGarage();
    Do("click OpenCars");
    Do("click R_Car");  // both arrows out
    Do("click " + Button(7));
    Do("click OpenPaint");  // the tallest shop panel
    Do("frames 2");
    const std::vector<ui::DrawItem> items =
        ui::CollectDrawItems(ui::UiScenes(session->engine()), ui::Screen::size());
    auto rectOf = [&](const GameObject& o) {
        for (const ui::DrawItem& d : items)
            if (&d.graphic->gameObject() == &o) return d.screenRect;
        ADD_FAILURE() << o.name << " is not drawn";
        return ui::Rect{};
    };

    // The number, the name and the lock band all pass the finger to the button.
    for (int i : {0, 7, 16}) {
        SCOPED_TRACE(i);
        GameObject& button = Object(Button(i));
        for (const char* part : {"Number", "Name", "lockImage"}) {
            const GameObject* at = button.FindChild(part);
            ASSERT_NE(at, nullptr);
            if (!at->activeInHierarchy()) continue;
            const Vec2 p = rectOf(*at).center();
            Do("click " + Button(i == 0 ? 1 : 0));
            Do("touch " + std::to_string(p.x) + " " + std::to_string(p.y));
            Do("frames 3");
            EXPECT_EQ(Shown(), i) << part;
        }
    }

    Do("click " + Button(7));
    Do("click OpenPaint");
    Do("frames 2");
    const std::vector<ui::DrawItem> now =
        ui::CollectDrawItems(ui::UiScenes(session->engine()), ui::Screen::size());
    const Vec2 screen = ui::Screen::size();
    GameObject& strip = Object("CarStrip");
    GameObject& open = Object("OpenCars");
    const char* const others[] = {"SettingBtn", "CoinBar",        "Ratings",         "L_Car",
                                  "R_Car",      "CarLock",        "PurchaseCoinBar", "PurchaseBtn",
                                  "WatchAdsUL", "ShopCategories", "PaintPanel"};
    struct Control {
        std::string name;
        ui::Rect rect;
    };
    std::vector<Control> controls;
    for (const char* name : others) {
        const GameObject& root = Object(name);
        for (const ui::DrawItem& d : now)
            if (Under(&d.graphic->gameObject(), root))
                controls.push_back(
                    {std::string(name) + "/" + d.graphic->gameObject().name, d.screenRect});
    }
    ASSERT_GT(controls.size(), std::size(others));
    for (const ui::DrawItem& mine : now) {
        const GameObject& o = mine.graphic->gameObject();
        if (!Under(&o, strip) && !Under(&o, open)) continue;
        const ui::Rect r = mine.screenRect;
        EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= screen.x && r.yMax() <= screen.y)
            << o.name << " leaves the screen";
        for (const Control& c : controls) {
            const ui::Rect q = c.rect;
            const bool apart = r.xMax() <= q.xMin() || q.xMax() <= r.xMin() ||
                               r.yMax() <= q.yMin() || q.yMax() <= r.yMin();
            EXPECT_TRUE(apart) << o.name << " overlaps " << c.name;
        }
    }
}

TEST_F(GarageCarListTest, AfterATapTheArrowsCarryOnFromTheirOwnPositionWithinTheList) {
    ToGarage();
    Do("click OpenCars");
    Do("click " + Button(12));
    Do("click R_Car");
    EXPECT_EQ(Shown(), 1) << "the arrows browse on from where they were";
    Do("click " + Button(16));
    Do("click L_Car");
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(Cmd("active L_Car"), "0");
    // At the end of the list the tap leaves the right arrow hidden where it was.
    for (int i = 0; i < 16; ++i) Do("click R_Car");
    ASSERT_EQ(Cmd("active R_Car"), "0");
    Do("click " + Button(4));
    EXPECT_EQ(Cmd("active R_Car"), "0");
    Do("click L_Car");
    EXPECT_EQ(Shown(), 15);
    EXPECT_EQ(Log::ErrorCount(), 0u) << Cmd("log");
}

TEST_F(GarageCarListTest, TheLockFollowsBuyingAndTheVideoUnlock) {
    ToGarage(true);
    Do("click OpenCars");
    const std::string fresh = Want(0, {1});  // two free cars, car 0 equipped
    EXPECT_EQ(Marks(), fresh);

    // Too few coins: nothing is bought and the lock stays.
    Do("setpref int Coin 10");
    Do("click " + Button(3));
    Do("click PurchaseBtn");
    ASSERT_EQ(Cmd("active notEnoughCoins"), "1");
    Do("click notEnoughCoins/OK");
    Do("frames 1");
    EXPECT_EQ(Marks(), fresh);

    Do("setpref int Coin 1000000");
    Buy(3);
    Do("frames 1");
    EXPECT_EQ(Marks(), Want(0, {1, 3}));

    // The video's reward comes from the advert, not from a button.
    Do("click " + Button(5));
    Do("frames 2");  // the car is out before the player asks for the video
    Do("click WatchAdsUL");
    Do("ads close");
    Do("frames 1");
    ASSERT_EQ(Cmd("active StartBtn"), "1");
    EXPECT_EQ(Marks(), Want(0, {1, 3, 5}));
    EXPECT_EQ(Log::ErrorCount(), 0u) << Cmd("log");

    // The next launch: the bought car stays open, the video's one drive is gone.
    StartGame();
    Do("advance 2.8");
    Do("frames 2");
    Do("click OpenCars");
    EXPECT_EQ(Marks(), Want(0, {1, 3}));
}

TEST_F(GarageCarListTest, TheEquippedMarkFollowsEquippingWithoutMovingTheCarOnShow) {
    ToGarage();
    Do("setpref int Coin 1000000");
    Do("click OpenCars");
    Buy(2);
    Do("click EquipBtn");
    Do("frames 1");
    EXPECT_EQ(Marks(), Want(2, {0, 1}));
    EXPECT_EQ(Shown(), 2) << "the equipped car stays on show";
    EXPECT_EQ(menu().CurCarIndex, 2);

    // Equipped with the list closed: it is right the moment it opens again.
    Buy(4);
    Do("click OpenCars");
    ASSERT_EQ(Cmd("active CarStrip"), "0");
    Do("click EquipBtn");
    Do("click OpenCars");
    EXPECT_EQ(Marks(), Want(4, {0, 1, 2}));
    // The shop goes on working on that car.
    Do("click OpenHood");
    Do("click HoodPanel/Items/Item[2]");
    EXPECT_EQ(Object(Car(4)).GetComponent<CarCustomValues>()->HoodIndex, 2);
    EXPECT_EQ(Shown(), 4);
    EXPECT_EQ(Log::ErrorCount(), 0u) << Cmd("log");
}

TEST_F(GarageCarListTest, EveryShopPanelBringsOutTheCarThePlayerBrowsedTo) {
    ToGarage();
    const char* const opens[] = {"OpenBody",  "OpenWheels", "OpenRims", "OpenBumper",
                                 "OpenHood",  "OpenRear",   "OpenCage", "OpenLights",
                                 "OpenPaint", "OpenTint",   "OpenTable"};
    Do("click R_Car");
    Do("click R_Car");
    Do("click OpenCars");
    Do("click " + Button(6));
    for (const char* open : opens) {
        SCOPED_TRACE(open);
        // Something else put another car out; the panel puts the right one back alone.
        Object(Car(2)).SetActive(true);
        Object(Car(6)).SetActive(false);
        Do(std::string("click ") + open);
        EXPECT_EQ(Shown(), 6);
    }
    EXPECT_EQ(Log::ErrorCount(), 0u) << Cmd("log");
}

TEST_F(GarageCarListTest, AShopPanelShowsTheBarePaintOfACarThatOwnsNoBodyTexture) {
    ToGarage();
    Do("click R_Car");
    CarCustomValues& cv = *Object(Car(1)).GetComponent<CarCustomValues>();
    ASSERT_TRUE(cv.PrefDataInstance.unlockedBodyTexture.empty());
    const MaterialPtr& paint = cv.BodyMat.at(0);
    paint->mainTexture = Texture2D::Create(2, 2);
    Do("click OpenHood");
    EXPECT_EQ(paint->mainTexture, nullptr);

    // One that owns a body texture keeps wearing it.
    Do("setpref int Coin 100000");
    Do("click OpenBody");
    Do("click BodyPanel/Items/Item[4]");
    Do("click BodyBuyBtn");
    ASSERT_FALSE(cv.PrefDataInstance.unlockedBodyTexture.empty());
    Do("frames 2");
    const auto worn = paint->mainTexture;
    ASSERT_NE(worn, nullptr);
    Do("click OpenRims");
    Do("frames 2");
    EXPECT_EQ(paint->mainTexture, worn);
}

TEST_F(GarageCarListTest, TheGaragePanelShownAfreshBringsBackTheEquippedCarAndNothingElseDoes) {
    ToGarage();
    Do("setpref int Coin 1000000");
    Do("click OpenCars");
    Buy(3);
    Do("click EquipBtn");
    // Browsing, the shop and the list leave the browsed car on show.
    Do("click " + Button(8));
    Do("click OpenPaint");
    Do("click PaintPanel/BACK");
    Do("click OpenHood");
    Do("click HoodPanel/BACK");
    Do("click OpenCars");
    Do("click OpenCars");
    Do("frames 5");
    ASSERT_EQ(Shown(), 8);
    ASSERT_EQ(Cmd("active PurchaseBtn"), "1");

    GameObject& panel = Object("GaragePanel");
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(menu().CurCarIndex, 3);
    EXPECT_EQ(Cmd("active EquipBtn"), "1") << "the buttons are the equipped car's";
    EXPECT_EQ(Cmd("active PurchaseBtn"), "0");
    EXPECT_EQ(Log::ErrorCount(), 0u) << Cmd("log");
}

}  // namespace
}  // namespace rb
