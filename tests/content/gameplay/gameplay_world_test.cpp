// The gameplay world as the spawner and the missions use it: handles, names, what
// starts hidden, spawn points on open ground, the looks, and the draw-call budget.

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <tuple>

#include "content/gameplay/missions/course_layout.h"
#include "content/gameplay/terrain_grid.h"
#include "content/gameplay/world_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_list.h"
#include "platform/render/render_settings.h"

namespace rb {
namespace {

const char* const kSpawnArrays[] = {"Env_One_Pos_For_Car", "Env_Two_Pos_For_Car",
                                    "Env_Three_Pos_For_Car", "Env_Four_Pos_For_Car"};

// Each handle must be the object the console finds under the handle's field name.
void ExpectFoundAs(Scene& scene, const Ref<GameObject>& handle, const std::string& name) {
    ASSERT_TRUE(handle) << name;
    EXPECT_EQ(handle->name, name);
    EXPECT_EQ(scene.FindAll(name).size(), 1u) << name << " is not unique";
    EXPECT_EQ(scene.Find(name), handle.get()) << name;
}

TEST_F(WorldTest, EveryHandleIsTheNamedObjectTheConsoleFinds) {
    GameplayWorld& w = world();
    ASSERT_EQ(w.Env.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        ExpectFoundAs(scene(), w.Env[i], Cat("Env[", i, "]"));
        EXPECT_EQ(w.Env[i]->parent(), nullptr) << "environment roots are scene roots";
    }
    ASSERT_EQ(w.Mission_Pickers.size(), 4u);
    for (int m = 0; m < 4; ++m) {
        ExpectFoundAs(scene(), w.Mission_Pickers[m], Cat("Mission_Pickers[", m, "]"));
        EXPECT_TRUE(w.Mission_Pickers[m]->IsChildOf(*w.Env[m]));
        for (const char* anchor : {"CheckPointStart1", "TimeTrailStart1", "StuntStart1"}) {
            GameObject* a = scene().Find(Cat("Mission_Pickers[", m, "]/", anchor));
            ASSERT_NE(a, nullptr) << m << " " << anchor;
            EXPECT_EQ(a->componentCount(), 0u) << "anchors start empty";
        }
    }
    for (int e = 0; e < 4; ++e) {
        const auto& spawns = SpawnsOf(w, e);
        ASSERT_GE(spawns.size(), 3u) << e;
        for (std::size_t i = 0; i < spawns.size(); ++i) {
            ExpectFoundAs(scene(), spawns[i], Cat(kSpawnArrays[e], "[", i, "]"));
            EXPECT_TRUE(spawns[i]->IsChildOf(*w.Env[e]));
        }
        ASSERT_TRUE(w.terrains[e]);
        EXPECT_TRUE(w.terrains[e]->IsChildOf(*w.Env[e]));
        EXPECT_NE(w.terrains[e]->GetComponent<TerrainCollider>(), nullptr);
        EXPECT_NE(w.terrains[e]->GetComponent<TerrainTextures>(), nullptr);
    }
    ASSERT_EQ(w.IMG.size(), 3u);
    for (int i = 0; i < 3; ++i) ExpectFoundAs(scene(), w.IMG[i], Cat("IMG[", i, "]"));
    ExpectFoundAs(scene(), w.LeftBtn, "LeftBtn");
    ExpectFoundAs(scene(), w.RightBtn, "RightBtn");
    ExpectFoundAs(scene(), w.Steering, "Steering");
    ASSERT_NE(w.groundPreset, nullptr);
}

TEST_F(WorldTest, OnlyTheMissionPickersStartHiddenInTheEnvironments) {
    std::set<const GameObject*> pickers;
    for (const auto& p : world().Mission_Pickers) pickers.insert(p.get());
    int hidden = 0;
    for (const auto& root : world().Env)
        scene().ForEach([&](GameObject& o) {
            if (!o.IsChildOf(*root) && &o != root.get()) return;
            if (!o.activeSelf()) {
                ++hidden;
                EXPECT_TRUE(pickers.count(&o)) << o.Path() << " starts hidden";
            }
        });
    EXPECT_EQ(hidden, 4);
    // The HUD starts on the button scheme with the rear-drive lamp lit.
    EXPECT_TRUE(world().IMG[0]->activeSelf());
    EXPECT_FALSE(world().IMG[1]->activeSelf());
    EXPECT_FALSE(world().IMG[2]->activeSelf());
    EXPECT_TRUE(world().LeftBtn->activeSelf());
    EXPECT_TRUE(world().RightBtn->activeSelf());
    EXPECT_FALSE(world().Steering->activeSelf());
}

TEST_F(WorldTest, EnvironmentsDoNotOverlap) {
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            const Vec3 d =
                world().Env[a]->transform().position() - world().Env[b]->transform().position();
            EXPECT_GT(std::max(std::fabs(d.x), std::fabs(d.z)), 2 * TerrainGrid::kHalf) << a << b;
        }
    // The stunt surroundings belong with the stunt arena.
    EXPECT_EQ(world().Env[4]->transform().position(), world().Env[3]->transform().position());
}

// Every place a car or a mission starts: on its terrain, inside the drivable area, with
// nothing but ground within reach of the car.
TEST_F(WorldTest, SpawnPointsAndMissionStartsLieOnTheirTerrainInTheDrivableArea) {
    for (int e = 0; e < 4; ++e) {
        std::vector<GameObject*> places;
        for (const auto& s : SpawnsOf(world(), e)) places.push_back(s.get());
        for (std::size_t i = 0; i < world().Mission_Pickers[e]->childCount(); ++i)
            places.push_back(world().Mission_Pickers[e]->child(i));
        const Collider* terrain = world().terrains[e]->GetComponent<TerrainCollider>();
        const Vec3 centre = world().Env[e]->transform().position();
        for (GameObject* p : places) {
            SCOPED_TRACE(p->Path());
            // Spawn points hold a car's chassis centre above the ground; mission starts
            // sit on it.
            const bool spawn = p->name.find("_Pos_For_Car[") != std::string::npos;
            const Vec3 at = p->transform().position() - Vec3(0, spawn ? kSpawnLift : 0, 0);
            const Vec3 local = at - centre;
            EXPECT_LE(std::fabs(local.x), TerrainGrid::kDrivable);
            EXPECT_LE(std::fabs(local.z), TerrainGrid::kDrivable);
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(at + Vec3(0, 100, 0), Vec3(0, -1, 0), hit, 200));
            EXPECT_EQ(hit.collider, terrain) << "first hit: " << hit.gameObject()->Path();
            EXPECT_NEAR(hit.point.y, at.y, 0.03f);
            EXPECT_GT(hit.normal.y, 0.999f) << "starts are level";
            // Nothing but the terrain where a jeep stands.
            for (Collider* c : Physics::OverlapSphere(at + Vec3(0, 2.5f, 0), 3.5f))
                if (c != terrain) ADD_FAILURE() << "overlaps " << c->gameObject().Path();
        }
    }
}

TEST_F(WorldTest, SpawnPointsFaceOpenTrack) {
    for (int e = 0; e < 4; ++e)
        for (const auto& s : SpawnsOf(world(), e)) {
            const Transform& t = s->transform();
            EXPECT_NEAR(t.up().y, 1, 1e-4f) << s->Path() << " stands upright";
            // A grade a jeep drives away on from a standing start.
            float last = t.position().y - kSpawnLift;
            for (float d = 5; d <= 80; d += 5) {
                const Vec3 q = t.position() + t.forward() * d;
                const float h = GroundHeight(world(), e, q.x, q.z);
                EXPECT_LT(std::fabs(h - last), 5 * 0.3f) << s->Path() << " at " << d << " m";
                last = h;
            }
            // Rays at bumper height and to either side of the jeep, 50 m ahead: the
            // terrain may rise in front, no prop or wall may stand there.
            for (float side : {-1.2f, 0.0f, 1.2f})
                for (const RaycastHit& h : Physics::RaycastAll(
                         t.position() + Vec3(0, 0.8f, 0) + t.right() * side, t.forward(), 50))
                    EXPECT_NE(dynamic_cast<const TerrainCollider*>(h.collider), nullptr)
                        << s->Path() << " faces " << h.gameObject()->Path() << " at " << h.distance
                        << " m";
        }
}

TEST_F(WorldTest, CubeMapsAndLooksAreTintedPerEnvironment) {
    GameplayWorld& w = world();
    ASSERT_EQ(w.cubemap.size(), 5u);
    std::set<std::tuple<float, float, float>> horizons;
    for (const auto& c : w.cubemap) {
        ASSERT_NE(c, nullptr);
        const Color h = c->Sample(Vec3(1, 0.05f, 0));
        horizons.insert({h.r, h.g, h.b});
    }
    EXPECT_EQ(horizons.size(), 5u) << "every environment reflects its own sky";
    std::set<std::string> skies;
    for (const EnvironmentLook& look : w.looks) {
        ASSERT_NE(look.sky, nullptr);
        EXPECT_EQ(look.sky->shader, ShaderKind::SkyGradient);
        skies.insert(look.sky->name);
        EXPECT_LT(look.sunDirection.y, -0.2f) << look.name << ": the sun shines down";
    }
    EXPECT_EQ(skies.size(), 5u);
}

TEST_F(WorldTest, ApplyingALookSetsSkyFogSunAndReflection) {
    RenderSettings& rs = RenderSettings::Of(scene());
    for (int env : {2, 4, 0}) {
        SCOPED_TRACE(env);
        ASSERT_TRUE(ApplyEnvironmentLook(scene(), world(), env));
        const EnvironmentLook& look = world().looks[env];
        EXPECT_EQ(rs.skybox, look.sky);
        EXPECT_EQ(rs.customReflection, world().cubemap[env]);
        EXPECT_EQ(rs.fog, look.fog);
        EXPECT_EQ(rs.ambientLight, look.ambient);
        ASSERT_EQ(rs.ResolvedSun(), world().sun.get());
        EXPECT_LT(glm::length(rs.ResolvedSun()->direction() - look.sunDirection), 1e-4f);
    }
    // Stunt missions are the foggy look; the open maps drive clear.
    EXPECT_TRUE(world().looks[4].fog);
    for (int e = 0; e < 4; ++e) EXPECT_FALSE(world().looks[e].fog) << e;

    Log::ClearCaptured();
    const MaterialPtr before = rs.skybox;
    for (int bad : {-1, 5}) EXPECT_FALSE(ApplyEnvironmentLook(scene(), world(), bad));
    EXPECT_EQ(Log::ErrorCount(), 2u);
    EXPECT_EQ(rs.skybox, before);
}

// Draws if every renderer of the scene were in view and none shared a batch, with the
// sun's shadow pass: an upper bound on what the backend can issue.
int WorstCaseDraws(const Scene& s) {
    int draws = 1;  // the sky
    for (MeshRenderer* r : s.FindComponents<MeshRenderer>(false)) {
        if (!r->enabled() || !r->mesh) continue;
        const int subMeshes = r->mesh->subMeshCount();
        draws += subMeshes * (r->castShadows ? 2 : 1);
    }
    return draws;
}

// The gameplay scene builds only the chosen map: the same map as in the full world,
// with the other environments left as their roots and empty pickers.
TEST_F(WorldTest, AWorldOfOneEnvironmentBuildsThatMapAndOnlyTheHandlesOfTheOthers) {
    for (int only : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(Cat("only ", only));
        PhysicsHarness h("Gameplay");
        const GameplayWorld w = BuildGameplayWorld(h.scene(), only);
        ASSERT_EQ(w.Env.size(), 5u);
        ASSERT_EQ(w.Mission_Pickers.size(), 4u);
        for (int e = 0; e < 4; ++e) {
            SCOPED_TRACE(Cat("environment ", e));
            ExpectFoundAs(h.scene(), w.Env[e], Cat("Env[", e, "]"));
            ExpectFoundAs(h.scene(), w.Mission_Pickers[e], Cat("Mission_Pickers[", e, "]"));
            EXPECT_FALSE(w.Mission_Pickers[e]->activeSelf());
            EXPECT_EQ(Built(w, e), e == only);
            if (e != only) {
                EXPECT_EQ(w.Env[e]->childCount(), 1u) << "only the pickers";
                EXPECT_EQ(w.Mission_Pickers[e]->childCount(), 0u);
                EXPECT_TRUE(SpawnsOf(w, e).empty());
                EXPECT_TRUE(w.courseLoops[e].empty());
                continue;
            }
            const auto& spawns = SpawnsOf(w, e);
            const auto& full = SpawnsOf(world(), e);
            ASSERT_EQ(spawns.size(), full.size());
            for (std::size_t i = 0; i < spawns.size(); ++i)
                EXPECT_EQ(spawns[i]->transform().position(), full[i]->transform().position());
            EXPECT_EQ(w.terrains[e]->GetComponent<TerrainCollider>()->heights(),
                      world().terrains[e]->GetComponent<TerrainCollider>()->heights());
            EXPECT_EQ(w.Env[e]->childCount(), world().Env[e]->childCount());
            EXPECT_EQ(w.courseLoops[e], world().courseLoops[e]);
        }
        EXPECT_EQ(w.Env[4]->childCount(), only == 3 ? world().Env[4]->childCount() : 0u);
        EXPECT_EQ(w.cubemap.size(), 5u);
    }
}

// Time-trial clocks follow the longest course of each level over the four maps; the
// scene builds one map, so the lengths are kept and must be those of the courses.
TEST_F(WorldTest, TheKeptTimeTrialLengthsAreTheLongestCoursesOfTheFourMaps) {
    for (int level = 0; level < 10; ++level) {
        float longest = 0;
        for (int e = 0; e < 4; ++e)
            longest = std::max(longest, CourseLength(LayCourse(world(), e, level, true)));
        char exact[32];
        std::snprintf(exact, sizeof exact, "%.9g", static_cast<double>(longest));
        EXPECT_NEAR(LongestTimeTrial(level), longest, 1e-3f) << "level " << level << ": " << exact;
    }
    EXPECT_EQ(LongestTimeTrial(-1), 0);
    EXPECT_EQ(LongestTimeTrial(10), 0);
}

TEST_F(WorldTest, WholeSceneStaysUnderTheDrawCallBudget) {
    EXPECT_LT(WorstCaseDraws(scene()), 300);

    // And as the renderer counts it: a camera at each spawn with the spawner's
    // environment showing, at the highest quality.
    GameObject* eye = scene().CreateObject("TestCamera");
    auto* camera = eye->AddComponent<Camera>();
    int worst = 0;
    for (int e = 0; e < 4; ++e) {
        for (int other = 0; other < 4; ++other) world().Env[other]->SetActive(other == e);
        for (const auto& s : SpawnsOf(world(), e)) {
            eye->transform().SetPosition(s->transform().position() + Vec3(0, 3, 0) -
                                         s->transform().forward() * 6.0f);
            eye->transform().SetRotation(s->transform().rotation());
            const RenderList list = BuildRenderList(*camera, harness().engine(), {1280, 720},
                                                    QualitySettings::Preset(2));
            worst = std::max(worst, list.DrawCallCount());
        }
    }
    for (const auto& root : world().Env) root->SetActive(true);
    harness().engine().Destroy(eye);
    harness().Step(1);
    EXPECT_GT(worst, 1) << "the camera sees the world";
    EXPECT_LT(worst, 300);
}

}  // namespace
}  // namespace rb
