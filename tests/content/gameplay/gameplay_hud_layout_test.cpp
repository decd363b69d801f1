// The gameplay HUD as a player meets it: on a 16:9 and a 20:9 screen, with the tool
// bar open, no two active buttons or read-outs share a pixel and all of them are on
// screen; the TOOLS button folds the bar away and opens it again; the fuel gauge's
// fill follows the tank; the fuel and damage icons are pictures, not blank squares.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/gameplay/drone/drone_launcher.h"
#include "content/gameplay/hud/hud_icons.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/screen.h"
#include "platform/ui/slider.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

const char* const kTools[] = {"DroneBtn", "DroneFollowBtn", "DroneViewBtn",   "CameraRigBtn",
                              "WalkBtn",  "MudBtn",         "Respawn_Player", "Attach_Trailer"};

// The rest of the HUD's buttons a player sees while driving.
const char* const kButtons[] = {
    "GarageBtn",    "SettingBtn", "CameraSwitch", "PauseBtn",      "DriveModeBtn", "WinchBtnKelo",
    "NosVideo",     "nosModule",  "Fule_Btn",     "DamageBtn",     "GasBtn",       "BrakeBtn",
    "HandbrakeBtn", "ShiftUpBtn", "ShiftDownBtn", "GearIndicator", "ToolsBtn"};

// The HUD's read-outs that are not buttons but sit among them.
const char* const kReadOuts[] = {"CoinBox", "Fuel", "Damage", "DriveHud/IMG[0]"};

// Puts the screen back to the headless default whatever the test does.
struct ScreenSize {
    explicit ScreenSize(Vec2 pixels) { ui::Screen::SetSize(pixels); }
    ~ScreenSize() { ui::Screen::SetSize(ui::Screen::kDefaultSize); }
};

class GameplayHudLayoutTest : public test::GameFixture {
  protected:
    void EnterForest(int scheme) {
        EnterGameplay(0, scheme);
        Do("click USE_Winch");
        Do("frames 1");
    }
    Scene& scene() { return *session->engine().activeScene(); }
    // A missing object ends the test with its name (gtest reports the exception).
    GameObject& Object(const std::string& name) {
        GameObject* o = scene().Find(name);
        if (!o) throw std::runtime_error("the HUD has no " + name);
        return *o;
    }
    static bool Overlap(const ui::Rect& a, const ui::Rect& b) {
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() &&
               b.yMin() < a.yMax();
    }
    // The fill's share of its track, as drawn.
    float FillShare() {
        const std::optional<ui::Rect> track = ui::ScreenRect(Object("FuleSlider/Fill Area"));
        const std::optional<ui::Rect> fill = ui::ScreenRect(Object("FuleSlider/Fill Area/Fill"));
        if (!track || !fill || track->width <= 0) return -1;
        EXPECT_NEAR(fill->xMin(), track->xMin(), 0.01f) << "the fill grows from the left";
        return fill->width / track->width;
    }
};

TEST_F(GameplayHudLayoutTest, NoTwoActiveButtonsOrReadOutsOverlapOnNarrowAndWideScreens) {
    const struct {
        Vec2 screen;
        int scheme;
    } cases[] = {{{1280, 720}, 0}, {{1600, 720}, 0}, {{1280, 720}, 1}, {{1600, 720}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.screen.x << "x" << c.screen.y << " scheme " << c.scheme);
        ScreenSize size(c.screen);
        EnterForest(c.scheme);
        // An empty tank brings the fuel video button out beside the gauge.
        VehicleManager::ActiveVehicle()->fuelModule.fuelAmount = 0;
        Do("frames 1");
        std::vector<std::string> expected(std::begin(kTools), std::end(kTools));
        expected.insert(expected.end(), std::begin(kButtons), std::end(kButtons));
        if (c.scheme == 0) expected.insert(expected.end(), {"LeftBtn", "RightBtn"});

        std::vector<std::pair<std::string, ui::Rect>> shown;
        for (ui::Button* b : scene().FindComponents<ui::Button>(false)) {
            const GameObject& o = b->gameObject();
            if (!o.activeInHierarchy()) continue;
            if (const std::optional<ui::Rect> r = ui::ScreenRect(o)) shown.emplace_back(o.name, *r);
        }
        std::vector<std::string> extra(std::begin(kReadOuts), std::end(kReadOuts));
        if (c.scheme == 1) extra.push_back("DriveHud/Steering");
        for (const std::string& name : extra) {
            GameObject& o = Object(name);
            ASSERT_TRUE(o.activeInHierarchy()) << name;
            const std::optional<ui::Rect> r = ui::ScreenRect(o);
            ASSERT_TRUE(r) << name;
            shown.emplace_back(name, *r);
        }
        for (const std::string& name : expected) {
            bool found = false;
            for (const auto& s : shown) found = found || s.first == name;
            EXPECT_TRUE(found) << name << " is not on screen";
        }
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const ui::Rect& r = shown[i].second;
            EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= c.screen.x &&
                        r.yMax() <= c.screen.y)
                << shown[i].first << " is off screen";
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(Overlap(r, shown[j].second))
                    << shown[i].first << " overlaps " << shown[j].first;
        }
        // A mission's gate counter and clock come up among the same buttons (one
        // mission at a time, so the two share their spot).
        for (const char* name : {"CP_Item", "Time_Item"}) {
            GameObject& o = Object(name);
            o.SetActive(true);
            const std::optional<ui::Rect> r = ui::ScreenRect(o);
            o.SetActive(false);
            ASSERT_TRUE(r) << name;
            for (const auto& [other, rect] : shown)
                EXPECT_FALSE(Overlap(*r, rect)) << name << " overlaps " << other;
        }
    }
}

TEST_F(GameplayHudLayoutTest, TheToolsButtonFoldsTheToolBarAwayAndOpensItAgain) {
    EnterForest(0);
    EXPECT_EQ(Cmd("text ToolsBtn/Text"), "TOOLS -");
    Do("click ToolsBtn");
    EXPECT_EQ(Cmd("text ToolsBtn/Text"), "TOOLS +");
    for (const char* tool : kTools) {
        EXPECT_FALSE(Object(tool).activeInHierarchy()) << tool;
        EXPECT_NE(Cmd(std::string("click ") + tool), "") << "a folded " << tool << " took a click";
    }
    Do("click ToolsBtn");
    EXPECT_EQ(Cmd("text ToolsBtn/Text"), "TOOLS -");
    for (const char* tool : kTools) EXPECT_TRUE(Object(tool).activeInHierarchy()) << tool;
    // Open again, a tool works as before: the drone takes off.
    auto* launcher = Object("DroneLauncher").GetComponent<DroneLauncher>();
    ASSERT_NE(launcher, nullptr);
    Do("click DroneBtn");
    EXPECT_TRUE(launcher->flying());
}

TEST_F(GameplayHudLayoutTest, TheFuelGaugeFillFollowsTheTank) {
    EnterForest(0);
    VehicleController* vc = VehicleManager::ActiveVehicle();
    ASSERT_NE(vc, nullptr);
    auto* slider = Object("FuleSlider").GetComponent<ui::Slider>();
    ASSERT_NE(slider, nullptr);
    const float tank = slider->maxValue();
    ASSERT_GT(tank, 0);
    EXPECT_NEAR(FillShare(), vc->fuelModule.fuelAmount / tank, 1e-3f) << "a fresh tank";

    for (const float litres : {tank, tank * 0.5f, 3.0f, 0.0f}) {
        SCOPED_TRACE(litres);
        vc->fuelModule.fuelAmount = litres;
        Do("frames 1");
        EXPECT_NEAR(FillShare(), litres / tank, 1e-3f);
    }

    // Driving burns fuel, and the fill goes down with it.
    vc->fuelModule.fuelAmount = tank;
    Do("frames 1");
    const float full = FillShare();
    Do("drive 1 0");
    Do("advance 4");
    const float left = vc->fuelModule.fuelAmount;
    ASSERT_LT(left, tank) << "driving burnt no fuel";
    EXPECT_LT(FillShare(), full);
    EXPECT_NEAR(FillShare(), left / tank, 1e-3f);
}

TEST_F(GameplayHudLayoutTest, TheFuelAndDamageIconsArePicturesTheControllerCanTint) {
    const struct {
        const char* name;
        TextureHandle texture;
    } icons[] = {{"fuel can", FuelCanIcon()}, {"wrench", WrenchIcon()}};
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.name);
        ASSERT_TRUE(icon.texture);
        int solid = 0, clear = 0, other = 0;
        for (const Color& c : icon.texture->GetPixels()) {
            // White throughout, so a tint on the image colours the whole shape.
            if (c.a > 0) {
                EXPECT_TRUE(c.r == 1 && c.g == 1 && c.b == 1);
            }
            if (c.a >= 0.99f)
                ++solid;
            else if (c.a <= 0.01f)
                ++clear;
            else
                ++other;
        }
        const int total = icon.texture->width() * icon.texture->height();
        EXPECT_GT(solid, total / 8) << "hardly anything drawn";
        EXPECT_GT(clear, total / 4) << "a filled square, not a shape";
        EXPECT_GT(other, 0) << "hard, unsmoothed edges";
        EXPECT_EQ(icon.texture->GetPixel(0, 0).a, 0) << "the corner is drawn";
    }

    // On the HUD the images carry them, and the controller's red for an empty tank
    // lands on the can.
    EnterForest(0);
    auto* can = Object("FuleIcon").GetComponent<ui::Image>();
    auto* wrench = Object("DamageIcon").GetComponent<ui::Image>();
    ASSERT_TRUE(can && wrench);
    EXPECT_TRUE(can->texture);
    EXPECT_TRUE(wrench->texture);
    VehicleManager::ActiveVehicle()->fuelModule.fuelAmount = 0;
    Do("frames 1");
    EXPECT_EQ(can->color, Color(1, 0, 0, 1));
    EXPECT_EQ(Cmd("active Fule_Btn"), "1");
}

}  // namespace
}  // namespace rb
