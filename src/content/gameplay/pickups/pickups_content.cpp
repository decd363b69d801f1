/*
 * Turns the free ground of each built environment into pickups and gives cars the components that
 * collect them. BuildPickups reads the colliders already standing under an environment root as
 * blockers, sifts ring-shaped candidate spots against them, the spawns and the mission starts,
 * then deals kinds onto the surviving spots in a fixed cycle. Scenery, terrain, spawns and mission
 * pickers therefore have to exist before it runs. AddPickupCollectors is a separate entry that
 * wraps the build function of each car template, so it has to run before cars are built from those
 * templates.
 */
#include "content/gameplay/pickups/pickups_content.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "content/gameplay/gameplay_world.h"
#include "content/gameplay/pickups/pickup_looks.h"
#include "gameplay/manager/game_manager.h"
#include "gameplay/pickups/fuel_system.h"
#include "gameplay/pickups/mistory_box.h"
#include "gameplay/pickups/mistory_box_cash.h"
#include "gameplay/pickups/nos_fule_repair.h"
#include "gameplay/pickups/rewardnew.h"
#include "gameplay/pickups/rewardtwoex.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace rb {

namespace {

constexpr float kPickupSize = 2.4f;    // trigger cube, metres
// Half of kPickupSize, so the trigger's lower face rests on the ground (1.2 - 2.4 / 2 = 0). Change
// the two together.
constexpr float kHover = 1.2f;         // trigger centre above the ground
constexpr float kKeepFromSpots = 30;   // from spawn points and mission starts
constexpr float kTrackLength = 100;    // the ground ahead of a spawn stays free...
constexpr float kTrackHalfWidth = 12;  // ...for the first drive away from it
// Two full rounds of the six-entry kCycle: 6 boxes, 2 Nos, 2 Fule and 2 Repair.
constexpr int kPerEnvironment = 12;

// The values index count[4] in BuildEnvironmentPickups; a new kind needs a larger array and its
// own case there.
enum class Kind { Box, Nos, Fule, Repair };

// Boxes are the common find; each helper turns up twice in an environment.
constexpr Kind kCycle[] = {Kind::Box, Kind::Nos, Kind::Box, Kind::Fule, Kind::Box, Kind::Repair};

// Surprises of the boxes: three ready-made looks and two coin sums, then three sums.
void SetBoxValues(MistoryBox& box) {
    MyMistory raider;  // sand-coloured, with the vinyl on
    raider.F_BumberIndex = 2;
    raider.R_Bumper_Index = 2;
    raider.Hood_Index = 2;
    raider.RoofCage_Index = 1;
    raider.Light_Index = 2;
    raider.Body_Texture = 1;
    raider.bodyColor = Color(0.86f, 0.7f, 0.45f, 1);
    MyMistory patrol;  // plain ice white
    patrol.F_BumberIndex = 1;
    patrol.R_Bumper_Index = 2;
    patrol.Hood_Index = 1;
    patrol.RoofCage_Index = 2;
    patrol.Light_Index = 1;
    patrol.Body_Texture = 0;
    patrol.bodyColor = Color(0.9f, 0.95f, 1.0f, 1);
    MyMistory ranger;  // jungle green over its camouflage
    ranger.F_BumberIndex = 2;
    ranger.R_Bumper_Index = 1;
    ranger.Hood_Index = 2;
    ranger.RoofCage_Index = 2;
    ranger.Light_Index = 2;
    ranger.Body_Texture = 2;
    ranger.bodyColor = Color(0.32f, 0.5f, 0.26f, 1);
    box.mis = {raider, patrol, ranger};
    box.Check1 = true;
    box.Check2 = false;
    box.CashOne = 500;
    box.CashTwo = 1000;
}

void SetCashValues(MistoryBoxCash& cash) {
    cash.mis = {MyMisCash{250}, MyMisCash{500}, MyMisCash{1000}};
}

// Indexed("Nos", 1) gives "Nos[1]".
std::string Indexed(const char* name, int i) {
    return Cat(name, "[", i, "]");
}

// The terrain height under world (x, z), read from its height samples (bilinear);
// outside the terrain the nearest edge's.
float GroundAt(const GameObject* terrain, float x, float z) {
    const TerrainCollider* t = terrain ? terrain->GetComponent<TerrainCollider>() : nullptr;
    // Interpolation reads a cell of 2 x 2 samples, so a smaller grid is treated like a missing
    // terrain.
    if (!t || t->columns() < 2 || t->rows() < 2) {
        Log::Error("Pickups: no terrain to stand the pickups on; they stand at height 0");
        return 0;
    }
    // The samples lie in the terrain's local space. The height passed in is a placeholder: only
    // local x and z pick the cell.
    const Vec3 local = terrain->transform().InverseTransformPoint(Vec3(x, 0, z));
    // Position counted in cells. Clamping moves a point beyond the terrain onto its edge, which
    // keeps the sample indices in range.
    const float fx = std::clamp((local.x - t->origin().x) / t->cellSize().x, 0.0f,
                                static_cast<float>(t->columns() - 1));
    const float fz = std::clamp((local.z - t->origin().z) / t->cellSize().y, 0.0f,
                                static_cast<float>(t->rows() - 1));
    // The last cell starts at columns - 2. With 5 columns, fx = 4 gives x0 = 3 and ax = 1, so x0 +
    // 1 is still a valid sample.
    const int x0 = std::min(static_cast<int>(fx), t->columns() - 2);
    const int z0 = std::min(static_cast<int>(fz), t->rows() - 2);
    const float ax = fx - static_cast<float>(x0), az = fz - static_cast<float>(z0);
    // Samples are stored row by row: z selects the row, x the column.
    auto h = [t](int cx, int cz) {
        return t->heights()[static_cast<std::size_t>(cz * t->columns() + cx)];
    };
    const float top = h(x0, z0) * (1 - ax) + h(x0 + 1, z0) * ax;
    const float bottom = h(x0, z0 + 1) * (1 - ax) + h(x0 + 1, z0 + 1) * ax;
    const float y = t->origin().y + top * (1 - az) + bottom * az;
    // Back to world space, so a moved or scaled terrain still yields a world height.
    return terrain->transform().TransformPoint(Vec3(local.x, y, local.z)).y;
}

float FlatDistance(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// What stands on the ground (rocks, trees, ramps, walls) as boxes seen from above with
// their top: a pickup inside one could not be reached.
struct Blocker {
    // World space, aligned to the axes. No underside is kept, so something overhanging blocks the
    // ground beneath it as a solid thing would.
    float minX, maxX, minZ, maxZ, top;
};

// Appends the bounds of n points. n must be at least 1, since the first point seeds the bounds.
void AddPoints(std::vector<Blocker>& out, const Vec3* points, std::size_t n) {
    Blocker b{points[0].x, points[0].x, points[0].z, points[0].z, points[0].y};
    for (std::size_t i = 1; i < n; ++i) {
        b.minX = std::min(b.minX, points[i].x);
        b.maxX = std::max(b.maxX, points[i].x);
        b.minZ = std::min(b.minZ, points[i].z);
        b.maxZ = std::max(b.maxZ, points[i].z);
        b.top = std::max(b.top, points[i].y);
    }
    out.push_back(b);
}

// Appends to `out` without clearing it, so blockers of several roots can be gathered into one
// list. A null root adds nothing.
void CollectBlockers(const GameObject* root, std::vector<Blocker>& out) {
    if (!root) return;
    for (Collider* c : root->GetComponentsInChildren<Collider>(true)) {
        // Triggers do not stop a car, and the terrain is the ground itself, which GroundAt
        // measures.
        if (c->isTrigger() || dynamic_cast<TerrainCollider*>(c)) continue;
        const Transform& t = c->gameObject().transform();
        if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            Vec3 corners[8];
            // Each bit of i picks the side on one axis: i = 5 (binary 101) is +x, -y, +z.
            // Transforming all eight corners keeps the bounds right for a turned box.
            for (int i = 0; i < 8; ++i) {
                const Vec3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f,
                                (i & 4) ? 0.5f : -0.5f);
                corners[i] = t.TransformPoint(box->center() + box->size() * sign);
            }
            AddPoints(out, corners, 8);
        } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
            const Vec3 centre = t.TransformPoint(sphere->center());
            // The largest axis scale is used, sign ignored, so the bounds cover the sphere: radius
            // 0.5 at scale (1, 2, -3) gives 1.5.
            const Vec3 s = t.lossyScale();
            const float r =
                sphere->radius() * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
            // Two opposite corners of the enclosing cube are enough for AddPoints to find the
            // bounds.
            const Vec3 ends[2] = {centre - Vec3(r), centre + Vec3(r)};
            AddPoints(out, ends, 2);
        } else if (auto* mesh = dynamic_cast<MeshCollider*>(c)) {
            const std::vector<Vec3>& v = mesh->vertices();
            const std::vector<int>& idx = mesh->indices();
            // One blocker per triangle, not per mesh: a collider merged by PropBatch can span the
            // whole environment, and a single box around it would rule out all the open ground
            // between its props.
            for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
                Vec3 tri[3];
                for (std::size_t k = 0; k < 3; ++k) {
                    const int j = idx[i + k];
                    if (j < 0 || j >= static_cast<int>(v.size())) return;
                    tri[k] = t.TransformPoint(v[static_cast<std::size_t>(j)]);
                }
                AddPoints(out, tri, 3);
            }
        }
    }
}

// True when nothing higher than a kerb stands within reach of the pickup's trigger.
bool Clear(const Vec3& p, float ground, const std::vector<Blocker>& blockers) {
    // Half the trigger plus a margin: 1.2 + 1.5 = 2.7 m to each side.
    const float reach = kPickupSize * 0.5f + 1.5f;
    for (const Blocker& b : blockers) {
        // Measured from the ground at the spot: with ground at 3.0, a top at 3.2 is ignored and
        // one at 3.3 blocks.
        if (b.top < ground + 0.25f) continue;
        // A gap on either axis is enough to be clear; a blocker counts when it overlaps on both x
        // and z.
        if (p.x + reach < b.minX || p.x - reach > b.maxX) continue;
        if (p.z + reach < b.minZ || p.z - reach > b.maxZ) continue;
        return false;
    }
    return true;
}

// Away from where cars appear, the track they first drive and the mission starts.
bool Free(const Vec3& p, const std::vector<Ref<GameObject>>& spawns, const GameObject* pickers) {
    for (const Ref<GameObject>& s : spawns) {
        if (!s) continue;
        const Vec3 at = s->transform().position();
        if (FlatDistance(p, at) < kKeepFromSpots) return false;
        // Flattened and brought to length 1, so the distances below are metres along the ground
        // even if the spawn is tilted.
        Vec3 ahead = s->transform().forward();
        ahead.y = 0;
        const float len = std::hypot(ahead.x, ahead.z);
        // A spawn facing straight up or down has no heading on the ground; the distance test above
        // is then its only one.
        if (len < 1e-4f) continue;
        ahead = ahead / len;
        const Vec3 d = p - at;
        // Dot product for the distance ahead, 2D cross product for the distance to the side. For a
        // spawn at the origin facing +z, a spot at x 10, z 50 has along 50 and across 10 and is
        // refused; at x 20 it passes.
        const float along = d.x * ahead.x + d.z * ahead.z;
        const float across = std::abs(d.x * ahead.z - d.z * ahead.x);
        if (along > 0 && along < kTrackLength && across < kTrackHalfWidth) return false;
    }
    if (pickers) {
        if (FlatDistance(p, pickers->transform().position()) < kKeepFromSpots) return false;
        // The picker root and its direct children are tested; deeper descendants are not.
        for (std::size_t i = 0; i < pickers->childCount(); ++i)
            if (FlatDistance(p, pickers->child(i)->transform().position()) < kKeepFromSpots)
                return false;
    }
    return true;
}

// Candidate spots on three rings around the centre, turned a little per ring so the
// rings do not line up.
std::vector<Vec3> Spots(int env, const std::vector<Ref<GameObject>>& spawns,
                        const GameObject* pickers, const GameObject* terrain,
                        const std::vector<Blocker>& blockers) {
    const Vec3 c = EnvironmentCentre(env);
    std::vector<Vec3> out;
    // Five radii with eight angles each make 40 candidates, tried from the innermost ring
    // outwards.
    const float radii[] = {60, 85, 105, 125, 140};
    for (int ring = 0; ring < 5; ++ring) {
        for (int a = 0; a < 8; ++a) {
            // Spots on a ring are 45 degrees apart and each ring starts 15 degrees after the one
            // inside it: ring 1, a = 2 gives 90 + 15 + 10 = 115 degrees.
            const float angle =
                (45.0f * static_cast<float>(a) + 15.0f * static_cast<float>(ring) + 10.0f) *
                kDeg2Rad;
            Vec3 p = c + Vec3(std::sin(angle), 0, std::cos(angle)) * radii[ring];
            // Has to come before Clear, which takes this height as the ground level to compare
            // tops with.
            p.y = GroundAt(terrain, p.x, p.z);
            if (Free(p, spawns, pickers) && Clear(p, p.y, blockers)) out.push_back(p);
        }
    }
    // Cutting from the end favours the inner rings: if no candidate is refused, the 12 are the
    // eight at radius 60 and four at 85.
    if (out.size() > static_cast<std::size_t>(kPerEnvironment)) out.resize(kPerEnvironment);
    return out;
}

// Valid for env 0 to 3; the index is not checked here. The result refers to the list inside `w`,
// so `w` must outlive its use.
const std::vector<Ref<GameObject>>& SpawnsOf(const GameplayWorld& w, int env) {
    const std::vector<Ref<GameObject>>* lists[] = {&w.Env_One_Pos_For_Car, &w.Env_Two_Pos_For_Car,
                                                   &w.Env_Three_Pos_For_Car,
                                                   &w.Env_Four_Pos_For_Car};
    return *lists[env];
}

// `at` is the centre of the trigger in world space, with kHover already added by the caller.
GameObject* Pickup(Scene& scene, GameObject& group, const std::string& name, const char* tag,
                   const Vec3& at) {
    GameObject* o = scene.CreateObject(name, &group);
    o->tag = tag;
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>(Vec3(kPickupSize))->SetTrigger(true);
    return o;
}

void BuildEnvironmentPickups(Scene& scene, const GameplayWorld& world, int env,
                             const PickupLooks& looks) {
    GameObject* root = env < static_cast<int>(world.Env.size()) ? world.Env[env].get() : nullptr;
    if (!root) {
        Log::Error(Cat("Pickups: no environment root ", env));
        return;
    }
    // A missing terrain or picker list is passed on as null: GroundAt then answers 0 after
    // logging, and Free skips the mission starts.
    const GameObject* terrain =
        env < static_cast<int>(world.terrains.size()) ? world.terrains[env].get() : nullptr;
    const GameObject* pickers = env < static_cast<int>(world.Mission_Pickers.size())
                                    ? world.Mission_Pickers[env].get()
                                    : nullptr;
    std::vector<Blocker> blockers;
    CollectBlockers(root, blockers);
    // The stunt arena's surroundings stand in the stunt environment too.
    if (env == 3 && world.Env.size() > 4) CollectBlockers(world.Env[4].get(), blockers);
    const std::vector<Vec3> spots = Spots(env, SpawnsOf(world, env), pickers, terrain, blockers);
    GameObject* group = scene.CreateObject("Pickups", root);
    // One running number per kind, used in the names. Spots 0, 2 and 4 become MistoryBox[0] to
    // [2], and spot 6 starts the cycle again with MistoryBox[3].
    int count[4] = {};
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const Kind kind = kCycle[i % std::size(kCycle)];
        const Vec3 at = spots[i] + Vec3(0, kHover, 0);
        const int k = count[static_cast<int>(kind)]++;
        switch (kind) {
            case Kind::Box:
                // A box gets no collecting component of its own, unlike the other kinds; the car
                // carries MistoryBox and MistoryBoxCash for it.
                BuildBoxLooks(*Pickup(scene, *group, Indexed("MistoryBox", k), "MistoryBox", at),
                              looks);
                break;
            case Kind::Nos: {
                GameObject* o = Pickup(scene, *group, Indexed("Nos", k), "Nos", at);
                o->AddComponent<NosFuleRepair>();
                BuildBolt(*o, looks);
                break;
            }
            case Kind::Fule: {
                GameObject* o = Pickup(scene, *group, Indexed("Fule", k), "Fule", at);
                o->AddComponent<NosFuleRepair>();
                BuildFuelCan(*o, looks);
                break;
            }
            case Kind::Repair: {
                GameObject* o = Pickup(scene, *group, Indexed("Repair", k), "Repair", at);
                o->AddComponent<NosFuleRepair>();
                BuildWrench(*o, looks);
                break;
            }
        }
    }
    // With fewer spots than cycle entries at least one kind is absent: five spots leave out
    // Repair, the last entry.
    if (spots.size() < std::size(kCycle))
        Log::Error(Cat("Pickups: only ", spots.size(), " free spots in environment ", env));
}

}  // namespace

// Replaces each template's build function with one that runs the old one and then adds the
// components. Call it once per list: a second call would wrap again and add the components twice.
void AddPickupCollectors(std::vector<Template>& cars) {
    for (Template& car : cars) {
        // The old function is moved into the lambda before the assignment replaces it, so the
        // lambda owns it and does not call itself.
        car.build = [inner = std::move(car.build)](GameObject& root) {
            // Runs first, so the car's own parts exist when the collectors are added. A template
            // without a build function gets just the collectors.
            if (inner) inner(root);
            SetBoxValues(*root.AddComponent<MistoryBox>());
            SetCashValues(*root.AddComponent<MistoryBoxCash>());
            root.AddComponent<FuelSystem>();
        };
    }
}

void BuildPickups(Scene& scene, const GameplayWorld& world, GameManager& gm) {
    // Made once and shared by the pickups of all environments.
    const PickupLooks looks = MakePickupLooks();
    for (int env = 0; env < kEnvironmentCount; ++env)
        if (Built(world, env)) BuildEnvironmentPickups(scene, world, env, looks);
    // A panel that is not set is skipped without a message.
    if (GameObject* panel = gm.checkpointlevels.CpWinPanel.get())
        panel->AddComponent<Rewardtwoex>();
    if (GameObject* panel = gm.timelevels.TimeWinPanel.get()) panel->AddComponent<rewardnew>();
}

}  // namespace rb
