// The garage's seventeen cars: neighbours are built in different styles, each car
// draws its body in a few calls with the paint on every painted panel and the tint
// on the glass only, and the shop's parts sit on the car's own shapes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/cars/car_body.h"
#include "content/cars/jeep_template.h"
#include "garage/custom/car_custom_values.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

// The highest point of `mesh` straight below (x, from, z), if any: a ray down against
// every triangle.
std::optional<float> SurfaceBelow(const Mesh& mesh, float x, float z, float from = 10) {
    std::optional<float> best;
    const auto& t = mesh.triangles();
    const auto& v = mesh.vertices();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        // Barycentric test in the XZ plane, then the height on the triangle's plane.
        const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        if (std::abs(d) < 1e-9f) continue;  // an upright triangle
        const float u = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
        const float w = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
        if (u < 0 || w < 0 || u + w > 1) continue;
        const float y = u * a.y + w * b.y + (1 - u - w) * c.y;
        if (y <= from && (!best || y > *best)) best = y;
    }
    return best;
}

// The nearest face of `mesh` met going back from (x, y, far front) along -Z, as a z;
// `dir` -1 looks from behind instead.
std::optional<float> FaceAlongZ(const Mesh& mesh, float x, float y, float dir) {
    std::optional<float> best;
    const auto& t = mesh.triangles();
    const auto& v = mesh.vertices();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        const float d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
        if (std::abs(d) < 1e-9f) continue;
        const float u = ((b.y - c.y) * (x - c.x) + (c.x - b.x) * (y - c.y)) / d;
        const float w = ((c.y - a.y) * (x - c.x) + (a.x - c.x) * (y - c.y)) / d;
        if (u < 0 || w < 0 || u + w > 1) continue;
        const float z = u * a.z + w * b.z + (1 - u - w) * c.z;
        if (!best || z * dir > *best * dir) best = z;
    }
    return best;
}

// The top of a car's body and glass at x = 0, at twelve points from tail to nose, in
// units of the chassis height.
std::vector<float> Profile(const JeepSpec& spec) {
    const CarShapes shapes = BuildCarShapes(spec);
    std::vector<float> out;
    for (int k = 0; k < 12; ++k) {
        const float z = spec.bodySize.z * ((k + 0.5f) / 12 - 0.5f);
        float top = -spec.bodySize.y;
        for (const MeshPtr& m : {shapes.paint, shapes.glass})
            if (auto y = SurfaceBelow(*m, 0, z)) top = std::max(top, *y);
        out.push_back(top / spec.bodySize.y);
    }
    return out;
}

TEST(FleetLookTest, NeighboursInTheGarageDifferInStyleAndShape) {
    const std::vector<JeepSpec> fleet = FleetSpecs();
    ASSERT_EQ(fleet.size(), 17u);
    std::set<BodyStyle> styles;
    for (std::size_t i = 0; i < fleet.size(); ++i) {
        styles.insert(fleet[i].style);
        if (i == 0) continue;
        SCOPED_TRACE(fleet[i].name);
        EXPECT_NE(fleet[i].style, fleet[i - 1].style)
            << fleet[i - 1].name << " and " << fleet[i].name << " are both "
            << BodyStyleName(fleet[i].style);
        // Their side views differ: the top of the car along its length, in its own
        // height, somewhere differs by a good part of that height.
        const std::vector<float> a = Profile(fleet[i - 1]), b = Profile(fleet[i]);
        float most = 0;
        for (std::size_t k = 0; k < a.size(); ++k) most = std::max(most, std::abs(a[k] - b[k]));
        EXPECT_GT(most, 0.25f) << fleet[i - 1].name << " and " << fleet[i].name << " look alike";
    }
    EXPECT_GE(styles.size(), 5u);
}

class FleetInGarageTest : public test::GameFixture {};

TEST_F(FleetInGarageTest, PaintGlassAndTrimAreOneMaterialEachAndPartsSitOnTheBody) {
    StartGame();
    Do("advance 2.8");
    ASSERT_EQ(Cmd("scene"), "Mainmenu");
    Scene& scene = *session->engine().activeScene();
    const std::vector<JeepSpec> fleet = FleetSpecs();
    for (std::size_t i = 0; i < fleet.size(); ++i) {
        const JeepSpec& spec = fleet[i];
        SCOPED_TRACE(spec.name + " (" + BodyStyleName(spec.style) + ")");
        GameObject* car = scene.Find("PlayerCars/PlayerCars[" + std::to_string(i) + "]");
        ASSERT_NE(car, nullptr);
        auto* cv = car->GetComponent<CarCustomValues>();
        ASSERT_NE(cv, nullptr);
        auto renderer = [car](const char* name) {
            GameObject* o = car->FindChild(name);
            return o ? o->GetComponent<MeshRenderer>() : nullptr;
        };
        MeshRenderer* body = renderer("Body");
        MeshRenderer* cabin = renderer("Cabin");
        MeshRenderer* trim = renderer("Trim");
        ASSERT_TRUE(body && cabin && trim);
        ASSERT_FALSE(cv->BodyMat.empty());
        ASSERT_FALSE(cv->windowMat.empty());
        const MaterialPtr paint = cv->BodyMat[0], tint = cv->windowMat[0];
        EXPECT_EQ(body->materials.at(0), paint);
        EXPECT_EQ(cabin->materials.at(0), tint);
        EXPECT_NE(trim->materials.at(0), paint);
        EXPECT_NE(trim->materials.at(0), tint);
        // The car's own shape is a few draws: one mesh of one sub-mesh per material.
        int ownDraws = 0;
        for (std::size_t c = 0; c < car->childCount(); ++c)
            if (auto* r = car->child(c)->GetComponent<MeshRenderer>())
                ownDraws += r->mesh->subMeshCount();
        EXPECT_LE(ownDraws, 4);  // body, glass, trim and the driving arrow
        // Nothing but the glass wears the tint; the paint covers the body and the hoods.
        for (MeshRenderer* r : car->GetComponentsInChildren<MeshRenderer>(true)) {
            if (r == cabin) continue;
            for (const MaterialPtr& m : r->materials) {
                EXPECT_NE(m, tint) << r->gameObject().name;
            }
        }
        // A closed car's roof is over its glass, painted or (two-tone) in trim.
        const Mesh& glass = *cabin->mesh;
        const bool closed = spec.style == BodyStyle::Wagon || spec.style == BodyStyle::Pickup ||
                            spec.style == BodyStyle::Expedition || spec.style == BodyStyle::Raider;
        if (closed) {
            const Mesh& roof = spec.roofColour.a > 0 ? *trim->mesh : *body->mesh;
            EXPECT_GT(roof.bounds().max().y, glass.bounds().max().y);
            // And the pillars beside the glass are paint.
            EXPECT_GT(body->mesh->bounds().max().y, glass.bounds().center.y);
        }

        // Where the shop hangs its parts.
        const Mesh& shell = *body->mesh;
        const Bounds& bb = shell.bounds();
        auto holder = [car](const char* kind) {
            GameObject* o = car->FindChild(kind);
            return o ? o->transform().localPosition() : Vec3(NAN);
        };
        const float scale = spec.bodySize.x / 1.9f;
        // Hood panel (6 cm thick, 1 m long): resting flat on the bonnet along its length.
        const Vec3 hood = holder("Front_Hood");
        for (float dz : {-0.45f, 0.0f, 0.45f}) {
            const auto y = SurfaceBelow(shell, 0, hood.z + dz);
            ASSERT_TRUE(y.has_value()) << "no bonnet under the hood at dz " << dz;
            EXPECT_NEAR(*y, hood.y - 0.03f, 0.02f) << "dz " << dz;
        }
        // Roof cage on feet 8 cm below its origin, 1.5 m by 1.6 m: the highest point of
        // the car under it (roof, frame or glass) is its feet's floor, not far below.
        auto highestUnder = [&](Vec3 at, float halfX, float halfZ) {
            float top = -1e9f;
            for (const Mesh* m : {&shell, &glass, static_cast<const Mesh*>(trim->mesh.get())})
                for (float fx = -1; fx <= 1.001f; fx += 0.25f)
                    for (float fz = -1; fz <= 1.001f; fz += 0.25f)
                        if (auto y = SurfaceBelow(*m, at.x + fx * halfX, at.z + fz * halfZ))
                            top = std::max(top, *y);
            return top;
        };
        const Vec3 cage = holder("Roof_Cages");
        const float underCage = highestUnder(cage, 0.72f * scale, 0.75f);
        EXPECT_LE(underCage, cage.y - 0.08f + 0.03f) << "the car pokes through the cage";
        EXPECT_GE(underCage, cage.y - 0.08f - 0.1f) << "the cage floats";
        const Vec3 light = holder("Roof_Light");
        const float underLight = highestUnder(light, 0.4f * scale, 0.03f);
        EXPECT_LE(underLight, light.y - 0.11f + 0.03f);
        EXPECT_GE(underLight, light.y - 0.11f - 0.12f);
        // Bumper bars 20 cm deep, their middle 10 cm off the nose and the tail, inside
        // the body's height.
        const Vec3 front = holder("Front_Bumpers"), rear = holder("Rear_Bumpers");
        const auto nose = FaceAlongZ(shell, 0, front.y, 1);
        const auto tail = FaceAlongZ(shell, 0, rear.y, -1);
        ASSERT_TRUE(nose && tail);
        EXPECT_NEAR(front.z - 0.1f, *nose, 0.03f);
        EXPECT_NEAR(rear.z + 0.1f, *tail, 0.03f);
        for (float y : {front.y, rear.y}) {
            EXPECT_GT(y, bb.min().y);
            EXPECT_LT(y, bb.max().y);
        }
        for (const Vec3& p : {hood, cage, light, front, rear}) EXPECT_EQ(p.x, 0);
    }
}

}  // namespace
}  // namespace rb
