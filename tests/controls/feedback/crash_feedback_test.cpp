// A crash over the threshold shakes the camera in proportion to the hit and plays the
// impact clip; a bump under it does neither; the stored setting turns the shake off.

#include "controls/feedback/crash_feedback.h"

#include <gtest/gtest.h>

#include "controls/camera/camera_controller.h"
#include "feedback_rig.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_bank.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/store/prefs.h"

namespace rb::test {
namespace {

// Drives a jeep into a wall and compares how strongly the camera shook and how loudly the impact
// clip played. HitTheWall builds a new world for each run and returns the peaks in a Crash. The
// first test sets runs at three speeds against each other under each state of the stored setting,
// while the second calls Strength directly without a collision. Prefs is shared between runs, so
// the first test resets it before each setting and again at the end.
struct Crash {
    float shake = 0;  // the most the camera shook
    bool knocked = false;
    float volume = 0;
};

// The jeep driven at `speed` into a wall.
Crash HitTheWall(float speed) {
    PhysicsHarness h;
    InputSystem input{h.engine()};
    MakeFlatGround(h, "Rock");
    GameObject* wall = h.Create("Wall");
    wall->transform().SetPosition({0, 2, 12});
    wall->AddComponent<BoxCollider>(Vec3(40, 6, 2));
    VehicleController* vc = MakeCar(h, {0, 1, 0});
    GameObject* camera = h.Create("CameraController");
    camera->AddComponent<Camera>();
    auto* controller = camera->AddComponent<CameraController>();
    controller->WheelsCount = 4;
    auto* feedback = camera->AddComponent<CrashFeedback>();
    feedback->impactClip = clips::CarHit();
    // The car is created above the ground and gets this second to settle. Peaks are recorded only
    // afterwards, so the drop does not count.
    Seconds(h, 1);
    vc->body()->SetVelocity({0, 0, speed});
    Hold(*vc, 0);
    Crash out;
    // At most 150 frames of 0.02 s, which is 3 s. At speed 8, without slowing, the car would cover
    // the 11 units in about 1.4 s.
    for (int i = 0; i < 150 && vc->transform().position().z < 11; ++i) {
        h.engine().RunFrame(0.02f);
        out.shake = std::max(out.shake, controller->shakeAmount());
        if (const AudioSource* s = feedback->impactSource.get())
            if (s->isPlaying() && s->clip == clips::CarHit()) {
                // Set only while the car-hit clip itself is playing, so another clip on the same
                // source would not count.
                out.knocked = true;
                out.volume = std::max(out.volume, s->volume);
            }
    }
    return out;
}

TEST(CrashFeedbackTest, HarderHitsShakeMoreAndKnockLouderAndTheSettingTurnsOnlyTheShakeOff) {
    // -1: the setting never written (a new player's game shakes).
    for (const int setting : {-1, 1, 0}) {
        SCOPED_TRACE(setting);
        Prefs::Use(nullptr);
        // Skipping the write for -1 leaves the key absent, which tests the default separately from
        // a stored 1.
        if (setting >= 0) Prefs::SetInt("CameraShake", setting);
        const Crash bump = HitTheWall(1.5f), hard = HitTheWall(8), harder = HitTheWall(14);
        EXPECT_EQ(bump.shake, 0) << "a bump under the threshold";
        EXPECT_FALSE(bump.knocked);
        EXPECT_TRUE(hard.knocked);
        EXPECT_GT(harder.volume, hard.volume);
        if (setting == 0) {
            EXPECT_EQ(hard.shake, 0);
            EXPECT_EQ(harder.shake, 0);
        } else {
            EXPECT_GT(hard.shake, 0.05f);
            EXPECT_GT(harder.shake, hard.shake) << "in proportion to the hit";
        }
    }
    Prefs::Use(nullptr);
}

TEST(CrashFeedbackTest, StrengthRisesFromTheThresholdToFull) {
    PhysicsHarness h;
    const CrashFeedback& f = *h.Create("Feedback")->AddComponent<CrashFeedback>();
    EXPECT_EQ(f.Strength(f.ShakeThreshold), 0);
    EXPECT_GT(f.Strength(f.ShakeThreshold + 100), 0);
    // With the next check, this holds the midpoint between 0.4 and 0.6, so the rise must be close
    // to even.
    EXPECT_LT(f.Strength((f.ShakeThreshold + f.FullShakeImpulse) / 2), 0.6f);
    EXPECT_GT(f.Strength((f.ShakeThreshold + f.FullShakeImpulse) / 2), 0.4f);
    EXPECT_EQ(f.Strength(f.FullShakeImpulse * 3), 1);
}

}  // namespace
}  // namespace rb::test
