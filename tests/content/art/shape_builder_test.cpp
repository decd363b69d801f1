// Merging shapes into one mesh: every face of a block faces outward with its front
// side (the back is culled), collapsed corners leave no degenerate triangles, and
// merged shapes keep their own vertices, colours and indices.

#include "content/art/shape_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <string>

namespace rb {
namespace {

Vec3 Centroid(const Mesh& m) {
    Vec3 c(0);
    for (const Vec3& v : m.vertices()) c += v;
    return c / static_cast<float>(m.vertices().size());
}

// For a convex shape: each triangle winds like the engine's own cube does (its cross
// product along its normal) and points away from the middle.
void ExpectOutwardFaces(const Mesh& m) {
    const Vec3 middle = Centroid(m);
    const auto& t = m.triangles();
    ASSERT_FALSE(t.empty());
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vec3 a = m.vertices()[t[i]], b = m.vertices()[t[i + 1]], c = m.vertices()[t[i + 2]];
        const Vec3 cross = glm::cross(b - a, c - a);
        ASSERT_GT(glm::length(cross), 1e-6f) << "degenerate triangle " << i / 3;
        EXPECT_GT(glm::dot(cross, (a + b + c) / 3.0f - middle), 0) << "triangle " << i / 3;
        EXPECT_GT(glm::dot(cross, m.normals()[t[i]]), 0) << "triangle " << i / 3;
    }
}

TEST(ShapeBuilderTest, CubeConventionIsWhatTheChecksExpect) {
    ExpectOutwardFaces(*primitives::Cube({2, 1, 3}));
}

TEST(ShapeBuilderTest, BlocksFaceOutwardWhateverTheirShape) {
    const struct {
        const char* name;
        std::function<void(ShapeBuilder&)> add;
        int faces;  // quads that keep an area
    } cases[] = {
        {"box as hull",
         [](ShapeBuilder& b) {
             b.Hull({Vec3(-1, 0, -2), Vec3(1, 0, -2), Vec3(1, 0, 2), Vec3(-1, 0, 2),
                     Vec3(-1, 1, -2), Vec3(1, 1, -2), Vec3(1, 1, 2), Vec3(-1, 1, 2)});
         },
         6},
        {"wedge (top front edge dropped onto the bottom)",
         [](ShapeBuilder& b) {
             b.Hull({Vec3(-1, 0, -2), Vec3(1, 0, -2), Vec3(1, 0, 2), Vec3(-1, 0, 2),
                     Vec3(-1, 1, -2), Vec3(1, 1, -2), Vec3(1, 0, 2), Vec3(-1, 0, 2)});
         },
         5},
        {"raked screen",
         [](ShapeBuilder& b) {
             b.Prism({-0.8f, 0.8f}, {-0.7f, 0.7f},
                     {Vec2(-0.05f, 0), Vec2(0, 0), Vec2(-0.4f, 0.5f), Vec2(-0.45f, 0.5f)});
         },
         6},
        {"tapered block moved back",
         [](ShapeBuilder& b) {
             b.Tapered({3, 1, -1}, {1, 0.4f, 2}, Vec2(0.6f, 1.2f), -0.3f);
         },
         6},
        {"pyramid",
         [](ShapeBuilder& b) {
             b.Tapered({0, 0, 0}, {1, 1, 1}, Vec2(0, 0), 0);
         },
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeBuilder b;
        c.add(b);
        const MeshPtr m = b.Build(c.name);
        ExpectOutwardFaces(*m);
        // Flat faces: two triangles per quad, one for a quad that lost a corner.
        EXPECT_GE(m->triangleCount(), static_cast<std::size_t>(c.faces * 2 - 4));
        EXPECT_LE(m->triangleCount(), static_cast<std::size_t>(c.faces * 2));
        for (const Vec3& n : m->normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    }
}

TEST(ShapeBuilderTest, MergedShapesKeepTheirVerticesColoursAndBounds) {
    const MeshPtr cube = primitives::Cube({1, 1, 1});
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    ShapeBuilder b;
    EXPECT_TRUE(b.empty());
    b.Box({0, 0.5f, 0}, {2, 1, 4}, red);
    b.Tube({-1, 1, 0}, {-1, 2.5f, 0}, 0.1f, blue);  // upright bar on the left corner
    b.Tube({0, 0, 0}, {0, 0, 0}, 0.1f, blue);       // no length: adds nothing
    const MeshPtr m = b.Build("Merged");
    const std::size_t boxVerts = cube->vertices().size();
    ASSERT_GT(m->vertices().size(), boxVerts);
    EXPECT_EQ(m->vertices().size(), b.vertexCount());
    EXPECT_EQ(m->colors().size(), m->vertices().size());
    EXPECT_EQ(m->colors().front(), red);
    EXPECT_EQ(m->colors()[boxVerts], blue);
    EXPECT_EQ(m->colors().back(), blue);
    EXPECT_EQ(m->subMeshCount(), 1);
    EXPECT_EQ(m->triangleCount(),
              cube->triangleCount() + primitives::Cylinder(1, 1, 1, 12)->triangleCount());
    for (std::uint32_t i : m->triangles()) EXPECT_LT(i, m->vertices().size());
    // The box spans 0..1 in height, the bar reaches 2.5 and sticks out to x = -1.1.
    EXPECT_NEAR(m->bounds().max().y, 2.5f, 1e-4f);
    EXPECT_NEAR(m->bounds().min().y, 0.0f, 1e-4f);
    EXPECT_NEAR(m->bounds().min().x, -1.1f, 1e-3f);
    EXPECT_NEAR(m->bounds().max().z, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace rb
