// A height field's internal-edge data is built once per shape and reused: the same
// shape again builds nothing, and bodies tumbling over a reused field end exactly where
// they end over one built afresh, for every way a shape can differ from the kept one.

#include "platform/physics/terrain_edges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/physics_test_support.h"

namespace rb {
namespace {

using physics_test::MakeBall;
using physics_test::MakeBox;

constexpr int kSide = 16;

std::vector<float> Bumps() {
    std::vector<float> heights(kSide * kSide);
    for (int i = 0; i < kSide * kSide; ++i)
        heights[i] = std::sin(0.9f * (i % kSide)) + 0.35f * std::cos(1.3f * (i / kSide));
    return heights;
}

struct Field {
    std::vector<float> heights = Bumps();
    Vec2 cell{1, 1};
    Vec3 scale{1, 1, 1};
};

// Crates and a ball dropped on the field and left to roll and slide over its edges:
// their final poses.
std::vector<float> Tumble(const Field& f) {
    PhysicsHarness h;
    GameObject* ground = h.Create("Terrain");
    ground->transform().SetLocalScale(f.scale);
    ground->AddComponent<TerrainCollider>(kSide, kSide, f.heights, f.cell, Vec3(-8, 0, -8));
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 5; ++i) {
        GameObject* o =
            MakeBox(h, "Crate", Vec3(-4 + 1.7f * i, 4 + 0.5f * i, 0.6f * i), Vec3(1, 0.5f, 0.8f));
        o->transform().SetRotation(Euler(12.0f * i, 30.0f * i, 4.0f));
        Rigidbody* b = o->AddComponent<Rigidbody>(1.0f + i);
        b->SetVelocity(Vec3(3, 0, 1.5f));
        bodies.push_back(b);
    }
    Rigidbody* ball = MakeBall(h, "Ball", Vec3(-5, 5, -3), 0.4f, 3);
    ball->SetVelocity(Vec3(4, 0, 3));
    bodies.push_back(ball);
    h.Step(250);
    return physics_test::Poses(bodies);
}

TEST(TerrainEdges, TheSameShapeAgainBuildsNothing) {
    TerrainEdges::Clear();
    const Field f;
    const std::size_t before = TerrainEdges::builds();
    const std::vector<float> first = Tumble(f);
    EXPECT_EQ(TerrainEdges::builds(), before + 1);
    const std::vector<float> again = Tumble(f);
    EXPECT_EQ(TerrainEdges::builds(), before + 1) << "built a second time";
    EXPECT_EQ(first, again);
}

TEST(TerrainEdges, AFieldThatDiffersFromTheKeptOneGetsItsOwnData) {
    struct Case {
        const char* name;
        Field field;
    };
    Field raised;
    raised.heights[7 * kSide + 6] += 0.8f;
    Field scaled;
    scaled.scale = Vec3(1.2f, 1, 1);
    Field taller;
    taller.scale = Vec3(1, 1.5f, 1);
    Field cells;
    cells.cell = Vec2(1, 1.25f);
    const Case kCases[] = {{"one height raised", raised},
                           {"object scaled across", scaled},
                           {"object scaled up", taller},
                           {"cells longer", cells}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TerrainEdges::Clear();
        const std::vector<float> cold = Tumble(c.field);
        TerrainEdges::Clear();
        Tumble(Field{});  // the plain field's data is kept
        const std::size_t before = TerrainEdges::builds();
        const std::vector<float> warm = Tumble(c.field);
        EXPECT_EQ(TerrainEdges::builds(), before + 1) << "took the plain field's data";
        EXPECT_EQ(warm, cold);
    }
}

}  // namespace
}  // namespace rb
