// Particles, animator parameters, lines and per-scene render settings: the state game
// code sets and reads, with no backend.

#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/render/animator.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "render_test_support.h"

namespace rb {
namespace {

using testing::RenderTest;

// Make fixes the lifetime at one second and leaves the rate to the test; a rate of 0 emits nothing
// by itself, so a test can count on exactly the particles it asks for with Emit.
struct ParticleTest : RenderTest {
    ParticleSystem* Make(float rate) {
        auto* ps = scene->CreateObject("Smoke")->AddComponent<ParticleSystem>();
        ps->emissionRate = rate;
        ps->startLifetime = 1;
        return ps;
    }
    // Runs whole 60 Hz frames through the engine. Rounding, not truncating, picks the count, so
    // 1.1f gives 66 frames even if the float product falls a hair short.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(std::lround(s * 60)); ++i) engine.RunFrame(1.0f / 60);
    }
};

TEST_F(ParticleTest, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
    ParticleSystem* ps = Make(30);
    ps->startLifetime = 2;
    Seconds(1);
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    // Four seconds in, 120 have been emitted but only those of the last two seconds still live: 30
    // * 2 = 60.
    Seconds(3);
    EXPECT_NEAR(ps->particleCount(), 60, 2);  // steady: rate times lifetime
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    Seconds(1);
    EXPECT_NEAR(ps->particleCount(), 30, 2);  // the old ones finish their lives
    // This ends 2.1 s after Stop, past the 2 s that the youngest particle had left, so the count
    // is exactly zero.
    Seconds(1.1f);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, MovesWithSpeedAndGravityFadesAndStopsWithTheTimeScale) {
    ParticleSystem* ps = Make(0);
    ps->transform().SetPosition({0, 10, 0});
    ps->coneAngle = 0;  // straight along +Z
    ps->radius = 0;
    ps->startSpeed = 2;
    ps->gravityModifier = 1;
    ps->startColor = Color(1, 0, 0, 1);
    ps->endColor = Color(1, 0, 0, 0);
    ps->sizeOverLifetime = 3;
    ps->Emit(1);
    // Half of the one-second life in one step: z is 2 * 0.5 = 1, alpha is halfway from 1 to 0, and
    // the size factor is halfway from 1 to 3, hence 2.
    ps->Simulate(0.5f);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.position.z, 1, 1e-4f);
    EXPECT_LT(p.position.y, 10);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(p.size, ps->startSize * 2, 1e-4f);
    // A copy, because p is a reference and would follow later changes to the particle.
    const Vec3 before = p.position;
    Time::SetTimeScale(0);
    // At normal speed these 30 frames would use up the particle's remaining half second; at scale
    // 0 it neither moves nor ages.
    Seconds(0.5f);
    EXPECT_EQ(ps->particles()[0].position, before);
    // The scale is set through a static call, not on this test's engine, so it is put back before
    // leaving.
    Time::SetTimeScale(1);
}

// Emission ends at 0.5 s and the last particle dies 0.2 s later, so one second is enough for both
// to finish. Play then starts the system afresh, and Stop(true) removes particles at once where a
// plain Stop lets them live out.
TEST_F(ParticleTest, OneShotStopsAfterItsDurationAndStopCanClear) {
    ParticleSystem* ps = Make(100);
    ps->looping = false;
    ps->duration = 0.5f;
    ps->startLifetime = 0.2f;
    Seconds(1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    Seconds(0.1f);
    EXPECT_GT(ps->particleCount(), 0);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->maxParticles = 4;
    // Emit still works on the stopped system, but the cap cuts the ten down to four.
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    ParticleSystem* a = Make(50);
    ParticleSystem* b = Make(50);
    Seconds(0.5f);
    // An assertion that ends the test, since the loop indexes b by a's count.
    ASSERT_EQ(a->particleCount(), b->particleCount());
    for (int i = 0; i < a->particleCount(); ++i)
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
}

TEST_F(RenderTest, AnimatorParametersKeepTheirType) {
    auto* anim = scene->CreateObject("Drone")->AddComponent<Animator>();
    anim->SetFloat("Speed", 2.5f);
    anim->SetBool("Open", true);
    anim->SetInteger("Gear", 3);
    anim->SetTrigger("Jump");
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 2.5f);
    EXPECT_TRUE(anim->GetBool("Open"));
    EXPECT_EQ(anim->GetInteger("Gear"), 3);
    EXPECT_EQ(anim->GetFloat("Missing"), 0);
    EXPECT_FALSE(anim->HasParameter("Missing"));
    // The first set fixed the type of Speed. A set of another type is logged and leaves the value
    // alone, and a read as another type gives that type's default.
    anim->SetBool("Speed", true);  // a float: refused
    EXPECT_TRUE(Log::Contains("animator parameter Speed is a float, not a bool"));
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 2.5f);
    EXPECT_FALSE(anim->GetBool("Speed"));
    EXPECT_TRUE(anim->ConsumeTrigger("Jump"));
    EXPECT_FALSE(anim->ConsumeTrigger("Jump"));
    // Speed, Open, Gear and Jump: reading Missing did not create it, and consuming Jump reset the
    // trigger without removing it.
    EXPECT_EQ(anim->parameterCount(), 4u);
}

TEST_F(RenderTest, LinePositionsOutOfRangeAreLoggedAndLocalOnesFollowTheObject) {
    auto* line = scene->CreateObject("Cable")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {0, 0, 4});
    // With two positions the valid indices are 0 and 1. Index 2 logs one error and does not grow
    // the line.
    line->SetPosition(2, {9, 9, 9});
    EXPECT_EQ(Log::ErrorCount(), 1u);
    EXPECT_EQ(line->positionCount(), 2);
    line->useWorldSpace = false;
    line->transform().SetPosition({1, 0, 0});
    line->transform().SetRotation(Euler(0, 90, 0));
    // Rotation comes before translation: (0, 0, 4) turns to (4, 0, 0), and the object's x of 1
    // makes it 5.
    const auto world = line->WorldPositions();
    EXPECT_NEAR(world[1].x, 5, 1e-4f);  // +Z turned to +X
    EXPECT_NEAR(world[1].z, 0, 1e-4f);
}

TEST_F(RenderTest, EachSceneHasFreshSettings) {
    RenderSettings& first = RenderSettings::Of(*scene);
    first.fog = true;
    EXPECT_EQ(RenderSettings::Active(), &first);
    engine.LoadScene(0);  // a reload starts from the defaults
    // The reload puts another scene in place, so the fixture's pointer is fetched again and first
    // is not used after this.
    scene = engine.activeScene();
    ASSERT_NE(RenderSettings::Active(), nullptr);
    EXPECT_FALSE(RenderSettings::Active()->fog);
}

TEST(RenderSettingsTest, FogVisibilityPerMode) {
    RenderSettings rs;
    rs.fog = true;
    struct Case {
        FogMode mode;
        float distance;
        float expected;
    } cases[] = {
        {FogMode::Linear, 0, 1},
        {FogMode::Linear, 150, 0.5f},
        {FogMode::Linear, 400, 0},
        {FogMode::Exponential, 100, std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 100, std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 200, std::exp(-4.0f)},
    };
    rs.fogStartDistance = 0;
    rs.fogEndDistance = 300;
    // Linear fog reads the two distances, the other modes the density. At 100 the exponent is 1 in
    // both exponential modes; only at 200 does squaring show, with (0.01 * 200)^2 = 4.
    rs.fogDensity = 0.01f;
    for (const Case& c : cases) {
        rs.fogMode = c.mode;
        EXPECT_NEAR(rs.FogVisibility(c.distance), c.expected, 1e-5f)
            << static_cast<int>(c.mode) << " at " << c.distance;
    }
    // The loop leaves squared fog selected, which would hide everything at this distance, so a
    // result of 1 shows that the switch overrides the mode.
    rs.fog = false;
    EXPECT_EQ(rs.FogVisibility(1e6f), 1);
}

}  // namespace
}  // namespace rb
