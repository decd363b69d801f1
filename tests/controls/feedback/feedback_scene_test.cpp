// The jeep of the gameplay scene answers its ground and its crashes as a player sees
// them: driven hard over the desert's sand and the snow fields its wheels throw the
// colour of the ground under each of them and nothing while it stands, and driven
// into a wall it shakes the gameplay camera and knocks, where the drive up to the
// wall shook nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "controls/camera/camera_controller.h"
#include "controls/feedback/crash_feedback.h"
#include "controls/feedback/wheel_spray.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_bank.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/render/color.h"
#include "platform/vehicle/surface.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

class FeedbackSceneTest : public test::GameFixture {
  protected:
    // Into environment `mode` in free roam, the jeep settled at its spawn.
    VehicleController* Roam(int mode) {
        EnterGameplay(mode);
        Do("click USE_Winch");
        Do("advance 1");
        return VehicleManager::ActiveVehicle();
    }
};

TEST_F(FeedbackSceneTest, WheelsThrowTheSandAndSnowTheyRunOnAndNothingStanding) {
    // Off a spawn's track onto the open ground: flat out, then turning hard.
    struct Leg {
        const char* drive;
        int frames;
    };
    const Leg legs[] = {{"drive 1 0", 240}, {"drive 1 0.6", 120}};
    const struct {
        int mode;
        const char* ground;
        const char* spawn;
    } cases[] = {{1, "Sand", "Env_Two_Pos_For_Car[0]"}, {2, "Snow", "Env_Three_Pos_For_Car[0]"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ground);
        VehicleController* vc = Roam(c.mode);
        ASSERT_NE(vc, nullptr);
        Do(std::string("place ") + c.spawn);
        Do("advance 1");
        const WheelSpray* spray = vc->gameObject().GetComponent<WheelSpray>();
        ASSERT_NE(spray, nullptr) << "the jeep throws no spray at all";
        for (int w = 0; w < vc->wheelCount(); ++w) EXPECT_FALSE(spray->Spraying(w)) << w;

        int onGround = 0, wrongColour = 0;  // wheel-frames
        for (const Leg& leg : legs) {
            Do(leg.drive);
            for (int frame = 0; frame < leg.frames; ++frame) {
                Do("frames 1");
                for (int w = 0; w < vc->wheelCount(); ++w) {
                    const SurfacePreset* under = vc->WheelSurface(w);
                    if (!spray->Spraying(w) || !under) continue;
                    const Color col = spray->SprayColour(w);
                    const Vec4 want = under->dustColor;
                    if (std::abs(col.r - want.x) + std::abs(col.g - want.y) +
                            std::abs(col.b - want.z) >
                        1e-4f)
                        ++wrongColour;
                    if (under->name == c.ground) ++onGround;
                }
            }
        }
        EXPECT_EQ(wrongColour, 0) << "spray not in the colour of the ground under its wheel";
        EXPECT_GT(onGround, 30) << "wheel-frames throwing " << c.ground;

        Do("drive 0 0 1");
        Do("advance 4");
        Do("drive 0 0");
        Do("advance 2");
        for (int w = 0; w < vc->wheelCount(); ++w)
            EXPECT_FALSE(spray->Spraying(w)) << "wheel " << w << " sprays standing";
    }
}

TEST_F(FeedbackSceneTest, AWallAheadShakesTheCameraAndKnocksWhenTheJeepHitsIt) {
    VehicleController* vc = Roam(0);
    ASSERT_NE(vc, nullptr);
    CameraController* camera = CameraController::Instance.get();
    ASSERT_NE(camera, nullptr);
    const CrashFeedback* feedback = camera->gameObject().GetComponent<CrashFeedback>();
    ASSERT_NE(feedback, nullptr) << "nothing on the gameplay camera answers a crash";

    // A wall across the jeep's way, 25 m on, as solid as a rock face.
    Vec3 ahead = vc->transform().forward();
    ahead.y = 0;
    ahead = glm::normalize(ahead);
    const Vec3 wallAt = vc->transform().position() + ahead * 25.0f;
    GameObject* wall = session->engine().activeScene()->CreateObject("TestWall");
    wall->transform().SetPositionAndRotation(wallAt, LookRotation(ahead));
    wall->AddComponent<BoxCollider>(Vec3(30, 12, 1));

    Do("drive 1 0");
    float shakeOnTheWay = 0, shakeAtTheWall = 0;
    bool knocked = false;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Do("frames 1");
        const float toWall = glm::dot(wallAt - vc->transform().position(), ahead);
        float& shake = toWall > 4 ? shakeOnTheWay : shakeAtTheWall;
        shake = std::max(shake, camera->shakeAmount());
        if (const AudioSource* s = feedback->impactSource.get())
            knocked = knocked || (s->isPlaying() && s->clip == clips::CarHit());
        if (knocked && frame > 60 && toWall < 4 && camera->shakeAmount() == 0) break;
    }
    EXPECT_EQ(shakeOnTheWay, 0) << "driving the track shook the camera";
    EXPECT_GT(shakeAtTheWall, 0.05f) << "the crash did not shake the camera";
    EXPECT_TRUE(knocked) << "the crash made no sound";
}

}  // namespace
}  // namespace rb
