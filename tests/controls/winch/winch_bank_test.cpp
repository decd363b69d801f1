// The forest's muddy bank west of the south spawn: the jeep cannot drive up it on its
// own in any drive mode, and the winch, anchored above the lip by a finger, pulls it
// up.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "controls/winch/winch.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

class WinchBankTest : public test::GameFixture {
  protected:
    struct Jeep {
        float x = 0, y = 0, z = 0, heading = 0, speed = 0;
    };
    Jeep Read() {
        std::istringstream in(Cmd("jeep"));
        Jeep j;
        in >> j.x >> j.y >> j.z >> j.heading >> j.speed;
        return j;
    }
    float Distance() {
        std::istringstream in(Cmd("winch"));
        int armed = 0, placed = 0;
        float d = -1;
        in >> armed >> placed >> d;
        return placed ? d : -1.0f;
    }
    void EnterForest() {
        StartGame();
        Prefs::SetInt("MODE", 0);
        session->engine().LoadScene("Gameplay");
        Do("frames 2");
        ASSERT_EQ(Cmd("scene"), "Gameplay");
        Do("click USE_Winch");
    }
    // At the foot spot, settled, in the follow view behind the jeep.
    Jeep AtTheFoot() {
        Do("place WinchBankFoot");
        Do("advance 1");
        return Read();
    }
    // Full throttle for `seconds`; the highest point the jeep reached.
    Jeep Climb(float seconds) {
        Do("drive 1 0");
        Jeep highest = Read();
        for (int i = 0; i < static_cast<int>(seconds * 4); ++i) {
            Do("advance 0.25");
            const Jeep j = Read();
            if (j.y > highest.y) highest = j;
        }
        Do("drive 0 0");
        return highest;
    }
    // What a player does: looks over the bank for something high up to tap, clear of
    // the HUD. Scans the top of the screen for the first point of the camera's touch
    // area whose anchor ray meets the bank (not the hills beyond) at least `above`
    // metres over the jeep.
    std::optional<Vec2> TapAboveTheLip(float above) {
        const Camera* camera = Camera::main();
        const Winch* winch = Winch::Instance();
        const VehicleController* jeep = VehicleManager::ActiveVehicle();
        const Scene* scene = session->engine().activeScene();
        const GameObject* area = scene ? scene->Find("CameraActive") : nullptr;
        if (!camera || !winch || !jeep || !area) return std::nullopt;
        const Vec3 at = jeep->transform().position();
        const float floor = at.y + above;
        for (float y = 715; y > 360; y -= 10)
            for (float x = 20; x < 1260; x += 10) {
                if (session->events().RaycastTopmost({x, y}) != area) continue;
                const Ray r = camera->ScreenPointToRay({x, y});
                RaycastHit hit;
                if (Physics::Raycast(r.origin, r.direction, hit, winch->maxWinchDistance,
                                     winch->winchPointMask) &&
                    hit.point.y > floor && glm::length(hit.point - at) < 30)
                    return Vec2(x, y);
            }
        return std::nullopt;
    }
};

TEST_F(WinchBankTest, TheBankIsTooSteepToDriveUpInEveryDriveMode) {
    EnterForest();
    VehicleController* vc = VehicleManager::ActiveVehicle();
    ASSERT_NE(vc, nullptr);
    const struct {
        int differential;
        const char* name;
    } modes[] = {{0, "rear drive"}, {1, "four-wheel drive"}, {2, "four-wheel drive locked"}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.name);
        vc->powertrain.transmission.SetOutput(vc->powertrain.differential(m.differential));
        const Jeep foot = AtTheFoot();
        EXPECT_NEAR(foot.heading, 270, 2) << "facing the bank";
        const Jeep top = Climb(8);
        EXPECT_LT(top.y - foot.y, 2.0f) << "got up the mud";
        // The face begins 9 m ahead of the spot; the jeep's centre gets no further
        // than its front wheels on the mud.
        EXPECT_GT(top.x, foot.x - 12.0f) << "got well up the face";
    }
}

TEST_F(WinchBankTest, TheWinchAnchoredAboveTheLipPullsTheJeepUp) {
    EnterForest();
    const Jeep foot = AtTheFoot();
    const Jeep tried = Climb(5);
    ASSERT_LT(tried.y - foot.y, 2.0f) << "the jeep climbed it alone";
    Do("advance 1");
    ASSERT_EQ(Cmd("camera").rfind("Follow ", 0), 0u);

    Do("click ToolsBtn");  // the winch is one of the tools
    Do("click WinchBtnKelo");
    const std::optional<Vec2> tap = TapAboveTheLip(6);
    ASSERT_TRUE(tap) << "nothing above the bank in view";
    Do("touch " + std::to_string(static_cast<int>(tap->x)) + " " +
       std::to_string(static_cast<int>(tap->y)));
    Do("frames 2");
    const float start = Distance();

    ASSERT_GT(start, 8.0f) << "placed well up the bank";

    const Jeep up = Climb(8);
    EXPECT_GT(up.y - foot.y, 6.0f) << "pulled up the bank";
    EXPECT_LT(up.x, foot.x - 17.0f) << "over the lip, 17 m ahead of the spot";
    EXPECT_LT(Distance(), 2.0f) << "reeled in to the anchor";
}

}  // namespace
}  // namespace rb
