// Guidance as a player meets it: every mission start of the loaded environment stands
// under its beacon while the start is on and loses it while it is off; the compass
// strip marks the nearest start of each kind at its true bearing and places the mark
// where that bearing lies from the view; and a run's arrow is in the picture in every
// camera view that shows the jeep.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "controls/hud/compass.h"
#include "gameplay/manager/game_manager.h"
#include "gameplay/missions/check_point_start_f.h"
#include "gameplay/missions/next_gate.h"
#include "gameplay/missions/time_point_start_f.h"
#include "gameplay/stunt/stunt_missions.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_rect.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

// Fixture for the tests below. Its helpers query the scene on each call and keep no pointers, so
// they stay right after another environment is entered or a run switches objects on and off.
class GuidanceTest : public test::GameFixture {
  protected:
    Scene& scene() { return *session->engine().activeScene(); }
    // Passing true brings in inactive objects as well. The tests need that, because they check the
    // starts that are switched off as much as those that are on.
    std::vector<GameObject*> Starts() {
        std::vector<GameObject*> out;
        for (auto* s : scene().FindComponents<CheckPointStartF>(true))
            out.push_back(&s->gameObject());
        for (auto* s : scene().FindComponents<TimePointStartF>(true))
            out.push_back(&s->gameObject());
        for (auto* s : scene().FindComponents<StuntMissions>(true)) out.push_back(&s->gameObject());
        return out;
    }
    Compass& TheCompass() {
        auto all = scene().FindComponents<Compass>(false);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns a reference.
        EXPECT_EQ(all.size(), 1u);
        return *all.front();
    }
    // Compass heading of a direction on the ground, in degrees from +z towards +x; the height is
    // ignored. Passing x before z to atan2 puts zero on +z: (1, 0, 0) gives 90, while (-1, 0, 0)
    // gives -90, which is lifted to 270.
    static float Heading(const Vec3& d) {
        float h = glm::degrees(std::atan2(d.x, d.z));
        return h < 0 ? h + 360 : h;
    }
    // The shorter way round between two headings, from 0 to 180. For 350 and 10 the plain
    // difference is 340, and the minimum picks 20, so bearings on either side of zero still
    // compare as close.
    static float AngleBetween(float a, float b) {
        const float d = std::fmod(std::abs(a - b), 360.0f);
        return std::min(d, 360 - d);
    }
    // Starts the checkpoint run of environment 0, which must already be entered with a vehicle
    // chosen. The order matters: standing on the start opens the info panel, and its Yes button
    // begins the run.
    void AcceptCheckpoint() {
        Do("place Mission_Pickers[0]/CheckPointStartF");
        Do("frames 3");
        ASSERT_EQ(Cmd("active Info_Panel"), "1");
        Do("click Yes");
        Do("advance 6");  // the countdown, the release and the arrow finding the jeep
        ASSERT_EQ(Cmd("active CP_Item"), "1");
    }
};

TEST_F(GuidanceTest, EveryStartOfTheLoadedEnvironmentHasItsBeaconWhileItIsOn) {
    for (int mode = 0; mode < 4; ++mode) {
        SCOPED_TRACE(mode);
        EnterGameplay(mode);
        Do("click USE_Winch");
        // The same index picks the game mode and the group of starts that belongs to it.
        GameObject* pickers = scene().Find("Mission_Pickers[" + std::to_string(mode) + "]");
        ASSERT_NE(pickers, nullptr);
        int mine = 0;
        for (GameObject* start : Starts()) {
            SCOPED_TRACE(start->Path());
            GameObject* beacon = start->FindChild("Beacon");
            ASSERT_NE(beacon, nullptr) << "a start without a beacon";
            EXPECT_FALSE(beacon->GetComponentsInChildren<MeshRenderer>(true).empty());
            // Starts of all environments are visited, so this tells those under the loaded
            // environment's pickers, whose beacons must be lit, from the rest, whose beacons must
            // be dark.
            const bool here = start->IsChildOf(*pickers);
            mine += here ? 1 : 0;
            EXPECT_EQ(beacon->activeInHierarchy(), here) << "on only in the loaded environment";
        }
        EXPECT_GE(mine, mode == 3 ? 3 : 2) << "the environment's starts";
        // A run switches the starts off, and their beacons with them.
        if (mode != 0) continue;
        AcceptCheckpoint();
        // The list is gathered again and still holds the starts, now inactive; a search for active
        // objects only would leave this loop nothing to check.
        for (GameObject* start : Starts()) {
            EXPECT_FALSE(start->activeInHierarchy());
            EXPECT_FALSE(start->FindChild("Beacon")->activeInHierarchy()) << start->Path();
        }
    }
}

TEST_F(GuidanceTest, TheCompassMarksTheNearestStartOfEachKindAtItsBearing) {
    EnterGameplay(0);
    Do("click USE_Winch");
    for (int spot = 0; spot < 4; ++spot) {
        SCOPED_TRACE(spot);
        // Each spot gives other distances and bearings, so the nearest start is tested from
        // several sides.
        Do("place Env_One_Pos_For_Car[" + std::to_string(spot) + "]");
        Do("advance 1.5");
        // Read after the wait, so the expected bearings are worked out from where the jeep is now,
        // not from where it was placed.
        const Vec3 jeep = VehicleManager::ActiveVehicle()->transform().position();
        Compass& compass = TheCompass();
        // The nearest checkpoint and time-trial starts, worked out here.
        const Compass::Kind kinds[] = {Compass::Kind::Checkpoint, Compass::Kind::TimeTrial};
        std::vector<GameObject*> cps, tms;
        // Only active starts count here, as a start that is switched off must not be taken for the
        // nearest.
        for (auto* s : scene().FindComponents<CheckPointStartF>(false))
            cps.push_back(&s->gameObject());
        for (auto* s : scene().FindComponents<TimePointStartF>(false))
            tms.push_back(&s->gameObject());
        for (const Compass::Kind kind : kinds) {
            const std::vector<GameObject*>& starts = kind == Compass::Kind::Checkpoint ? cps : tms;
            ASSERT_FALSE(starts.empty());
            const GameObject* nearest = *std::min_element(
                starts.begin(), starts.end(), [&](const GameObject* a, const GameObject* b) {
                    const Vec3 da = a->transform().position() - jeep,
                               db = b->transform().position() - jeep;
                    // Squared distances order the starts just as true ones would. Height is left
                    // out, as it is in the bearing and the distance checked below.
                    return da.x * da.x + da.z * da.z < db.x * db.x + db.z * db.z;
                });
            const Vec3 d = nearest->transform().position() - jeep;
            const auto& marks = compass.marks();
            const auto it = std::find_if(marks.begin(), marks.end(),
                                         [&](const Compass::Mark& m) { return m.kind == kind; });
            ASSERT_NE(it, marks.end()) << Compass::KindName(kind) << " is not marked";
            EXPECT_LE(AngleBetween(it->bearing, Heading(d)), 5.0f) << Compass::KindName(kind);
            EXPECT_NEAR(it->distance, std::sqrt(d.x * d.x + d.z * d.z), 1.0f);
            // Drawn where that bearing lies from the way the camera looks.
            const Vec3 f = Camera::main()->transform().forward();
            float rel = Heading(d) - Heading(f);
            // Wraps the difference into -180 to 180, negative to the left of the view. Heading 10
            // seen from 350 gives -340, then 200 after adding 540, then 20. The 540 keeps the
            // value positive, because fmod would otherwise return a negative remainder.
            rel = std::fmod(rel + 540.0f, 360.0f) - 180;
            // The markers are indexed by the numeric value of the kind, so the order of the enum
            // and of this array must agree.
            GameObject* marker = compass.markers[static_cast<std::size_t>(kind)].get();
            ASSERT_NE(marker, nullptr);
            EXPECT_TRUE(marker->activeInHierarchy());
            const float x = marker->GetComponent<ui::UiRect>()->anchoredPosition.x;
            // A bearing at the edge of the half view lands at halfWidth, and one beyond it is
            // pinned there, so a start behind the jeep still has a mark at the end of the strip.
            const float want =
                std::clamp(rel / Compass::kHalfView, -1.0f, 1.0f) * compass.halfWidth;
            // The tolerance is the same five degrees as for the bearing, converted to strip units.
            EXPECT_NEAR(x, want, compass.halfWidth * 5 / Compass::kHalfView)
                << Compass::KindName(kind) << " drawn off its bearing";
        }
        // The console reads the same marks.
        EXPECT_NE(Cmd("compass").find("Checkpoint "), std::string::npos);
    }
    // In a run the next gate is marked too.
    AcceptCheckpoint();
    const GameObject* gate = NextGate(*GameManager::Instance->LevelParent);
    ASSERT_NE(gate, nullptr);
    const Vec3 d =
        gate->transform().position() - VehicleManager::ActiveVehicle()->transform().position();
    const auto& marks = TheCompass().marks();
    const auto it = std::find_if(marks.begin(), marks.end(), [](const Compass::Mark& m) {
        return m.kind == Compass::Kind::Gate;
    });
    ASSERT_NE(it, marks.end());
    EXPECT_LE(AngleBetween(it->bearing, Heading(d)), 5.0f);
}

TEST_F(GuidanceTest, TheRunsArrowIsInViewInEveryCameraViewThatShowsTheJeep) {
    EnterGameplay(0);
    Do("click USE_Winch");
    AcceptCheckpoint();
    // Viewport coordinates run from 0 to 1 across the picture. The z test is needed because a
    // point behind the camera can still project into that range.
    auto inView = [](const Vec3& v) { return v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1; };
    int viewsWithTheJeep = 0;
    for (int press = 0; press < 8; ++press) {
        const std::string mode = Cmd("camera");
        SCOPED_TRACE(mode);
        const GameObject* gate = NextGate(*GameManager::Instance->LevelParent);
        ASSERT_NE(gate, nullptr);
        const GameObject* arrow = gate->FindChild("Arrow");
        ASSERT_NE(arrow, nullptr);
        const Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        const Vec3 jeep = VehicleManager::ActiveVehicle()->transform().position();
        // Views that leave the jeep out of the picture owe the player no arrow and are passed
        // over.
        if (inView(cam->WorldToViewportPoint(jeep))) {
            ++viewsWithTheJeep;
            EXPECT_TRUE(inView(cam->WorldToViewportPoint(arrow->transform().position())))
                << "the arrow is out of the picture";
        }
        Do("click CameraSwitch");
        // Gives the newly chosen view time to settle before the next pass measures it.
        Do("advance 1.5");
    }
    // Without this floor the test would pass even if no view ever showed the jeep.
    EXPECT_GE(viewsWithTheJeep, 2);
}

}  // namespace
}  // namespace rb
