#include "platform/render/mesh.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/log.h"

namespace rb {
namespace {

struct PrimitiveCase {
    const char* name;
    std::function<MeshPtr()> make;
    // Where "outward" points from for this shape.
    std::function<Vec3(const Vec3& faceCenter)> outward;
};

// Every front face must wind clockwise seen from outside: its (b - a) x (c - a) normal
// points away from the solid. A flipped winding would be culled on screen.
TEST(MeshTest, PrimitivesWindClockwiseFromOutsideAndNormalsPointOut) {
    const PrimitiveCase cases[] = {
        {"cube",
         [] {
             return primitives::Cube({2, 1, 3});
         },
         [](const Vec3& c) { return c; }},
        {"sphere", [] { return primitives::Sphere(1, 12, 6); }, [](const Vec3& c) { return c; }},
        {"cylinder", [] { return primitives::Cylinder(0.5f, 0.5f, 2, 10); },
         [](const Vec3& c) { return c - Vec3(0, 1, 0); }},
        {"cone", [] { return primitives::Cylinder(0.5f, 0, 1, 10); },
         [](const Vec3& c) { return c - Vec3(0, 0.3f, 0); }},
        {"plane",
         [] {
             return primitives::Plane({4, 4}, 3);
         },
         [](const Vec3&) { return axis::Up; }},
        {"quad", [] { return primitives::Quad(); }, [](const Vec3&) { return -axis::Forward; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MeshPtr m = c.make();
        const auto& v = m->vertices();
        const auto& n = m->normals();
        const auto& t = m->triangles();
        ASSERT_EQ(n.size(), v.size());
        ASSERT_GT(t.size(), 0u);
        for (std::size_t i = 0; i < t.size(); i += 3) {
            const Vec3 a = v[t[i]], b = v[t[i + 1]], cc = v[t[i + 2]];
            const Vec3 face = glm::cross(b - a, cc - a);
            if (glm::length(face) < 1e-7f) continue;  // a pole's sliver
            const Vec3 out = c.outward((a + b + cc) / 3.0f);
            EXPECT_GT(glm::dot(face, out), 0) << "triangle " << i / 3;
            for (int k = 0; k < 3; ++k)
                EXPECT_GT(glm::dot(n[t[i + k]], face), 0) << "triangle " << i / 3;
        }
    }
}

TEST(MeshTest, RecalculateNormalsWeighsTrianglesByArea) {
    Mesh m;
    // Two triangles share vertex 0: a big one facing -Z and a small one facing +Y.
    m.SetVertices({{0, 0, 0}, {0, 10, 0}, {10, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    ASSERT_TRUE(m.SetTriangles({0, 1, 2, 0, 3, 4}));
    m.RecalculateNormals();
    const Vec3 n0 = m.normals()[0];
    EXPECT_NEAR(glm::length(n0), 1, 1e-5f);
    EXPECT_LT(n0.z, -0.9f);  // the big face wins
    EXPECT_GT(n0.y, 0.0f);   // but the small one still counts
    EXPECT_NEAR(m.normals()[1].z, -1, 1e-5f);
    EXPECT_NEAR(m.normals()[3].y, 1, 1e-5f);
}

TEST(MeshTest, EditingVerticesMovesBoundsAndVersionAndDropsStaleArrays) {
    MeshPtr m = primitives::Cube();
    EXPECT_EQ(m->bounds().extents, Vec3(0.5f));
    const auto before = m->version();
    std::vector<Vec3> v = m->vertices();
    for (Vec3& p : v) p = p * 2.0f + Vec3(0, 5, 0);
    m->SetVertices(v);
    EXPECT_GT(m->version(), before);
    EXPECT_EQ(m->bounds().center, Vec3(0, 5, 0));
    EXPECT_EQ(m->bounds().extents, Vec3(1));
    EXPECT_EQ(m->normals().size(), v.size());  // same count: kept
    m->SetVertices({{0, 0, 0}});
    EXPECT_TRUE(m->normals().empty());
    EXPECT_TRUE(m->uv().empty());
}

TEST(MeshTest, BadTrianglesAreRefusedAndTheOldOnesKept) {
    Log::SetStderr(false);
    Log::ClearCaptured();
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    ASSERT_TRUE(m.SetTriangles({0, 1, 2}));
    EXPECT_FALSE(m.SetTriangles({0, 1, 3}));
    EXPECT_FALSE(m.SetTriangles({0, 1}));
    EXPECT_FALSE(m.SetTriangles({0, 1, 2}, 1));
    EXPECT_EQ(m.triangles(), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(Log::ErrorCount(), 3u);
    m.SetSubMeshCount(2);
    EXPECT_TRUE(m.SetTriangles({2, 1, 0}, 1));
    EXPECT_EQ(m.triangleCount(), 2u);
    EXPECT_TRUE(m.triangles(5).empty());
}

TEST(MeshTest, BoundsTransformedCoverRotatedCorners) {
    const Bounds b = Bounds::MinMax({-1, -1, -1}, {1, 1, 1});
    const Mat4 m = glm::mat4_cast(AngleAxis(45, axis::Up));
    const Bounds w = b.Transformed(m);
    EXPECT_NEAR(w.extents.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(w.extents.y, 1, 1e-5f);
}

// A mesh that is only drawn lets its arrays go once uploaded: it keeps what culling and
// drawing read (bounds, sub-meshes, index counts) and reads as empty otherwise, until
// it is built again.
TEST(MeshTest, DroppedArraysKeepBoundsAndCountsUntilTheMeshIsBuiltAgain) {
    MeshPtr m = primitives::Cube({2, 4, 6});
    m->SetSubMeshCount(2);
    ASSERT_TRUE(m->SetTriangles({0, 1, 2}, 1));
    const Bounds bounds = m->bounds();
    const std::size_t first = m->indexCount(0), triangles = m->triangleCount();
    const std::uint64_t version = m->version();
    ASSERT_GT(first, 0u);
    m->DropArrays();
    EXPECT_TRUE(m->vertices().empty());
    EXPECT_TRUE(m->triangles(0).empty());
    EXPECT_EQ(m->indexCount(0), first);
    EXPECT_EQ(m->indexCount(1), 3u);
    EXPECT_EQ(m->indexCount(2), 0u);
    EXPECT_EQ(m->triangleCount(), triangles);
    EXPECT_EQ(m->subMeshCount(), 2);
    EXPECT_EQ(m->bounds().center, bounds.center);
    EXPECT_EQ(m->bounds().extents, bounds.extents);
    EXPECT_EQ(m->version(), version) << "nothing to upload again";

    m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    EXPECT_EQ(m->indexCount(0), 0u) << "built again: the counts are the arrays'";
    ASSERT_TRUE(m->SetTriangles({0, 1, 2}));
    EXPECT_EQ(m->indexCount(0), 3u);
    EXPECT_EQ(m->triangleCount(), 1u);
}

}  // namespace
}  // namespace rb
