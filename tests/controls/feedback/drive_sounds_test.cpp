// The jeep's running sounds follow the engine, the tyres and the speed.

#include "controls/feedback/drive_sounds.h"

#include <gtest/gtest.h>

#include "feedback_rig.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_bank.h"

namespace rb::test {
namespace {

// Runs the jeep on one kind of ground at a time and reads the volume, pitch and clip that
// DriveSounds gives its engine, tyre and wind sources. Both tests first let the car settle for a
// second, then change its inputs or velocity and run on before reading the sources again. The
// first test continues one drive from idle to full throttle to a handbrake slide, so its steps
// depend on their order.
TEST(DriveSoundsTest, EngineRevsAndLoadTyresByGroundAndWindBySpeed) {
    PhysicsHarness h;
    MakeFlatGround(h, "Rock");
    VehicleController* vc = MakeCar(h, {0, 1, -1000});
    auto* sounds = vc->gameObject().AddComponent<DriveSounds>();
    Seconds(h, 1);
    ASSERT_NE(sounds->engine(), nullptr);
    EXPECT_TRUE(sounds->engine()->isPlaying());
    // Idle is the baseline. The checks under load are ratios to it, so they survive a change of
    // the absolute levels.
    const float idleVolume = sounds->engine()->volume, idlePitch = sounds->engine()->pitch;
    EXPECT_GT(idleVolume, 0.1f);
    EXPECT_NEAR(sounds->wind()->volume, 0, 1e-3f) << "no wind standing still";

    Hold(*vc, 1);
    Seconds(h, 4);
    EXPECT_GT(sounds->engine()->volume, idleVolume * 1.3f) << "louder under load";
    EXPECT_GT(sounds->engine()->pitch, idlePitch * 1.5f) << "higher with the revs";
    EXPECT_GT(sounds->wind()->volume, 0.01f) << "wind at speed";
    EXPECT_LT(sounds->wind()->volume, sounds->engine()->volume) << "the engine leads the mix";

    // A slide on rock squeals.
    Hold(*vc, 0, 1);
    // Kept short so the car is still sliding from the speed gained above when the tyres are read.
    Seconds(h, 0.4f);
    EXPECT_EQ(sounds->tyres()->clip, clips::TyreSqueal());
    EXPECT_GT(sounds->tyres()->volume, 0.1f);
}

TEST(DriveSoundsTest, LooseGroundCrunchesInsteadOfSquealing) {
    PhysicsHarness h;
    MakeFlatGround(h, "Snow");
    VehicleController* vc = MakeCar(h, {0, 1, -1000});
    auto* sounds = vc->gameObject().AddComponent<DriveSounds>();
    Seconds(h, 1);
    vc->body()->SetVelocity({0, 0, 12});
    Hold(*vc, 0.3f);
    Seconds(h, 0.5f);
    EXPECT_EQ(sounds->tyres()->clip, clips::GravelRoll());
    EXPECT_GT(sounds->tyres()->volume, 0.05f);
}

}  // namespace
}  // namespace rb::test
