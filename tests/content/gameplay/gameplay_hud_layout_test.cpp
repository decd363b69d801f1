// The gameplay HUD as a player meets it: at spawn on a 16:9 and a 20:9 screen at most
// twelve controls, none over another or in the middle third of the screen; with the
// tool strip open and every video offer out, no two active buttons or read-outs share
// a pixel and all of them are on screen; the tool button folds the strip away and
// opens it again; the fuel gauge's fill follows the tank; the icons are pictures, not
// blank squares.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/gameplay/drone/drone_launcher.h"
#include "content/gameplay/hud/hud_atlas.h"
#include "content/gameplay/hud/hud_icons.h"
#include "gameplay/manager/game_manager.h"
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

const char* const kTools[] = {"WinchBtnKelo", "DroneBtn",       "DroneFollowBtn",
                              "DroneViewBtn", "CameraRigBtn",   "WalkBtn",
                              "MudBtn",       "Respawn_Player", "Attach_Trailer"};

// The rest of the HUD's buttons a player sees while driving, the video offers out.
const char* const kButtons[] = {"CameraSwitch",  "PauseBtn",     "DriveModeBtn", "NosVideo",
                                "nosModule",     "Fule_Btn",     "DamageBtn",    "GasBtn",
                                "BrakeBtn",      "HandbrakeBtn", "ShiftUpBtn",   "ShiftDownBtn",
                                "GearIndicator", "ToolsBtn"};

// The HUD's read-outs that are not buttons but sit among them.
const char* const kReadOuts[] = {"CoinBox", "Fuel", "Damage"};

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
        // An empty tank, a dent and a burnt-out boost bring every video offer out.
        VehicleController* vc = VehicleManager::ActiveVehicle();
        ASSERT_TRUE(GameManager::Instance);
        GameManager::Instance->NOS();  // a boost pickup's five seconds
        Do("advance 5.5");
        vc->fuelModule.fuelAmount = 0;
        vc->damageModule.damage = 0.5f;
        Do("click ToolsBtn");
        Do("frames 1");
        for (const char* offer : {"Fule_Btn", "DamageBtn", "NosVideo"})
            ASSERT_EQ(Cmd(std::string("active ") + offer), "1") << offer;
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

TEST_F(GameplayHudLayoutTest, TheToolButtonOpensTheFoldedToolStripAndFoldsItAgain) {
    EnterForest(0);
    EXPECT_EQ(Cmd("active ToolBar"), "0") << "the strip starts folded";
    for (const char* tool : kTools) {
        EXPECT_FALSE(Object(tool).activeInHierarchy()) << tool;
        EXPECT_NE(Cmd(std::string("click ") + tool), "") << "a folded " << tool << " took a click";
    }
    Do("click ToolsBtn");
    for (const char* tool : kTools) EXPECT_TRUE(Object(tool).activeInHierarchy()) << tool;
    Do("click ToolsBtn");
    EXPECT_EQ(Cmd("active ToolBar"), "0");
    Do("click ToolsBtn");
    // Open again, a tool works as before: the drone takes off.
    auto* launcher = Object("DroneLauncher").GetComponent<DroneLauncher>();
    ASSERT_NE(launcher, nullptr);
    Do("click DroneBtn");
    EXPECT_TRUE(launcher->flying());
}

// What the `hud` command prints, parsed back: name and rectangle from the top left.
struct Listed {
    std::string name;
    float x, y, w, h;
};

TEST_F(GameplayHudLayoutTest, AtSpawnAtMostTwelveControlsShowNoneOverAnotherOrInTheMiddleThird) {
    const struct {
        Vec2 screen;
        int scheme, hudScale, leftHanded;
    } cases[] = {{{1280, 720}, 0, 1, 0}, {{1600, 720}, 0, 1, 0}, {{1280, 720}, 1, 1, 0},
                 {{1600, 720}, 1, 1, 0}, {{1280, 720}, 0, 2, 0}, {{1280, 720}, 0, 1, 1},
                 {{1600, 720}, 0, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " scheme " << c.scheme
                                        << " size " << c.hudScale << " left " << c.leftHanded);
        ScreenSize size(c.screen);
        Prefs::SetInt("HudScale", c.hudScale);
        Prefs::SetInt("LeftHanded", c.leftHanded);
        EnterForest(c.scheme);
        Do("frames 2");
        std::vector<Listed> shown;
        std::istringstream lines(Cmd("hud"));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream in(line);
            Listed l{};
            ASSERT_TRUE(in >> l.name >> l.x >> l.y >> l.w >> l.h) << line;
            shown.push_back(l);
        }
        EXPECT_LE(shown.size(), 12u);
        EXPECT_GE(shown.size(), 10u) << "the driving controls are missing";
        const float third = c.screen.x / 3;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const Listed& a = shown[i];
            EXPECT_TRUE(a.x + a.w <= third || a.x >= 2 * third)
                << a.name << " covers the middle third";
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= c.screen.x && a.y + a.h <= c.screen.y)
                << a.name << " is off screen";
            EXPECT_GE(a.y, 100.0f * c.screen.y / 720) << a.name << " is in the banner's strip";
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const Listed& b = shown[j];
                EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
                             b.y < a.y + a.h)
                    << a.name << " overlaps " << b.name;
            }
        }
        // The pedals sit on the side the player asked for.
        auto find = [&](const std::string& suffix) {
            for (const Listed& l : shown)
                if (l.name.size() >= suffix.size() &&
                    l.name.compare(l.name.size() - suffix.size(), suffix.size(), suffix) == 0)
                    return l;
            ADD_FAILURE() << suffix << " is not listed";
            return Listed{};
        };
        const Listed gas = find("/GasBtn");
        EXPECT_EQ(gas.x + gas.w * 0.5f > c.screen.x / 2, c.leftHanded == 0);
    }
    Prefs::SetInt("HudScale", 1);
    Prefs::SetInt("LeftHanded", 0);
}

TEST_F(GameplayHudLayoutTest, TheBannersStripAtTheTopHoldsNoButtonOfTheGarage) {
    StartGame();
    Do("ads fill 1");
    Do("advance 3.5");
    ASSERT_EQ(Cmd("scene"), "Mainmenu");
    std::istringstream lines(Cmd("hud"));
    int listed = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        Listed l{};
        ASSERT_TRUE(in >> l.name >> l.x >> l.y >> l.w >> l.h) << line;
        ++listed;
        if (l.name.find("AdBanner") != std::string::npos) continue;
        EXPECT_GE(l.y, 100.0f) << l.name << " is under the banner";
    }
    EXPECT_GT(listed, 5);
    EXPECT_NE(Cmd("hud").find("/OpenCars "), std::string::npos);
    EXPECT_NE(Cmd("hud").find("/SettingBtn "), std::string::npos);
}

TEST_F(GameplayHudLayoutTest, AFullPanelCoversTheControlsUnderIt) {
    EnterForest(0);
    Do("click PauseBtn");
    const std::string listed = Cmd("hud");
    for (const char* name : {"ResumeBtn", "HomeBtn", "GarageBtn", "SettingBtn"})
        EXPECT_NE(listed.find(std::string("/") + name + " "), std::string::npos) << name;
    // The pause panel is drawn over every HUD control it covers, so none of them is
    // listed inside its rectangle.
    const std::optional<ui::Rect> panel = ui::ScreenRect(Object("Pause_Panel"));
    ASSERT_TRUE(panel);
    std::istringstream lines(listed);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        Listed l{};
        ASSERT_TRUE(in >> l.name >> l.x >> l.y >> l.w >> l.h);
        if (l.name.find("Pause_Panel/") != std::string::npos) continue;
        const float cx = l.x + l.w / 2, cy = 720 - (l.y + l.h / 2);
        EXPECT_FALSE(panel->Contains({cx, cy})) << l.name << " shows through the pause panel";
    }
    // And a win panel's NEXT is not under a gear button.
    Do("click ResumeBtn");
    Object("CpWinPanel").SetActive(true);
    Do("frames 1");
    EXPECT_NE(Cmd("hud").find("CpWinPanel/CP_Next "), std::string::npos);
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

    // The atlas's pictures: each one drawn, with clear ground round it, and the solid
    // shapes solid (the steering arrows' and the pause bars' middles are ink, not holes).
    const TextureHandle atlas = hud::Atlas();
    ASSERT_TRUE(atlas);
    for (int i = 0; i < static_cast<int>(hud::Icon::kCount); ++i) {
        SCOPED_TRACE(i);
        const ui::Rect uv = hud::Uv(static_cast<hud::Icon>(i));
        ASSERT_GT(uv.width, 0);
        int opaque = 0, n = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const Color c = atlas->GetPixelBilinear(uv.x + uv.width * (x + 0.5f) / 16,
                                                        uv.y + uv.height * (y + 0.5f) / 16);
                opaque += c.a > 0.5f ? 1 : 0;
                ++n;
            }
        EXPECT_GT(opaque, n / 10) << "hardly anything drawn";
        EXPECT_LT(opaque, n) << "a filled block";
    }
    const struct {
        hud::Icon icon;
        Vec2 at;  // in the picture, 0..1
    } solid[] = {{hud::Icon::Left, {0.55f, 0.5f}},
                 {hud::Icon::Right, {0.45f, 0.5f}},
                 {hud::Icon::Pause, {0.41f, 0.5f}},
                 {hud::Icon::ShiftUp, {0.5f, 0.5f}},
                 {hud::Icon::Nitrous, {0.5f, 0.36f}}};
    for (const auto& s : solid) {
        const ui::Rect uv = hud::Uv(s.icon);
        const Color c =
            atlas->GetPixelBilinear(uv.x + uv.width * s.at.x, uv.y + uv.height * s.at.y);
        EXPECT_GT(c.a, 0.95f) << static_cast<int>(s.icon);
        EXPECT_GT(c.r + c.g + c.b, 2.5f) << static_cast<int>(s.icon) << " is not white ink there";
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
