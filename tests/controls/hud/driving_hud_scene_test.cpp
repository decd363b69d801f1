// The driving controls on the gameplay HUD as a player meets them: every control of
// each steering scheme on screen, showing its picture and clear of every other button,
// and the gear buttons shifting a gearbox that then holds the gear.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

class DrivingHudSceneTest : public test::GameFixture {
  protected:
    void EnterForest(int scheme) {
        EnterGameplay(0, scheme);
        Do("click USE_Winch");
    }
    int Gear() {
        std::istringstream in(Cmd("jeep"));
        float skip = 0;
        int gear = 99;
        for (int i = 0; i < 6; ++i) in >> skip;
        in >> gear;
        return gear;
    }
    float Speed() {
        std::istringstream in(Cmd("jeep"));
        float v[5] = {};
        for (float& f : v) in >> f;
        return v[4];
    }
    static bool Overlap(const ui::Rect& a, const ui::Rect& b) {
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() &&
               b.yMin() < a.yMax();
    }
    // A control says what it is by its picture: a part of a texture, not a bare panel.
    static bool ShowsPicture(const GameObject& o) {
        const auto* image = o.GetComponent<ui::Image>();
        return image && image->texture && image->uvRect.width > 0 && image->uvRect.height > 0;
    }
};

TEST_F(DrivingHudSceneTest, EachSchemeShowsItsControlsWithPicturesAndClearOfOtherButtons) {
    const std::vector<std::string> common = {"GasBtn",     "BrakeBtn",     "HandbrakeBtn",
                                             "ShiftUpBtn", "ShiftDownBtn", "GearIndicator",
                                             "nosModule",  "CameraSwitch"};
    const struct {
        int scheme;
        std::vector<std::string> steering, hidden;
    } schemes[] = {{0, {"DriveHud/LeftBtn", "DriveHud/RightBtn"}, {"DriveHud/Steering"}},
                   {1, {"DriveHud/Steering"}, {"DriveHud/LeftBtn", "DriveHud/RightBtn"}}};
    for (const auto& s : schemes) {
        SCOPED_TRACE(s.scheme == 0 ? "buttons" : "wheel");
        EnterForest(s.scheme);
        Scene* scene = session->engine().activeScene();
        ASSERT_NE(scene, nullptr);
        std::vector<std::string> controls = common;
        controls.insert(controls.end(), s.steering.begin(), s.steering.end());
        for (const std::string& name : s.hidden) EXPECT_EQ(Cmd("active " + name), "0") << name;

        std::vector<std::pair<std::string, ui::Rect>> mine;
        for (const std::string& name : controls) {
            GameObject* o = scene->Find(name);
            ASSERT_NE(o, nullptr) << name;
            EXPECT_TRUE(o->activeInHierarchy()) << name;
            if (name != "DriveHud/Steering") {
                EXPECT_TRUE(ShowsPicture(*o)) << name << " has no picture";
            }
            const std::optional<ui::Rect> r = ui::ScreenRect(*o);
            ASSERT_TRUE(r) << name;
            EXPECT_TRUE(r->xMin() >= 0 && r->yMin() >= 0 && r->xMax() <= 1280 && r->yMax() <= 720)
                << name << " off screen";
            mine.emplace_back(name, *r);
        }
        // Against each other and every other button a finger could hit.
        std::vector<std::pair<std::string, ui::Rect>> others = mine;
        for (ui::Button* b : scene->FindComponents<ui::Button>(false)) {
            const GameObject& o = b->gameObject();
            if (!o.activeInHierarchy()) continue;
            bool listed = false;
            for (const auto& m : mine) listed = listed || scene->Find(m.first) == &o;
            if (listed) continue;
            if (const std::optional<ui::Rect> r = ui::ScreenRect(o))
                others.emplace_back(o.name, *r);
        }
        for (std::size_t i = 0; i < mine.size(); ++i)
            for (std::size_t j = 0; j < others.size(); ++j) {
                if (j < mine.size() && j <= i) continue;
                EXPECT_FALSE(Overlap(mine[i].second, others[j].second))
                    << mine[i].first << " overlaps " << others[j].first;
            }
    }
}

TEST_F(DrivingHudSceneTest, AShiftByHandHoldsItsGearUntilTheReadOutHandsBackToAutomatic) {
    EnterForest(0);
    Do("place Env_One_Pos_For_Car[4]");
    Do("advance 1");
    EXPECT_EQ(Cmd("text GearIndicator/Text"), "N");

    // Down into reverse, and the throttle drives backwards in it.
    Do("click ShiftDownBtn");
    Do("frames 1");
    EXPECT_EQ(Cmd("text GearIndicator/Text"), "R");
    Do("drive 1 0");
    Do("advance 2");
    EXPECT_EQ(Gear(), -1) << "the automatic box took it out of reverse";
    EXPECT_LT(Speed(), -1.0f) << "the throttle drives backwards in reverse";
    Do("drive 0 0 1");
    Do("advance 2");

    // Up to third from a standstill: at these revs the automatic box would be in first.
    for (int i = 0; i < 4; ++i) Do("click ShiftUpBtn");
    Do("drive 1 0");
    Do("advance 3");
    EXPECT_EQ(Gear(), 3);
    EXPECT_GT(Speed(), 1.0f) << "third drives forwards";
    EXPECT_EQ(Cmd("text GearIndicator/Text"), "M3");

    // The read-out hands back: the automatic box picks its own gear again.
    Do("drive 0 0 1");
    Do("advance 3");
    Do("click GearIndicator");
    Do("drive 1 0");
    Do("frames 30");
    EXPECT_LT(Gear(), 3) << "the automatic box shifts down at a standstill";
    EXPECT_EQ(Cmd("text GearIndicator/Text").substr(0, 1), "D");
}

}  // namespace
}  // namespace rb
