// The soft shadow under a car: on the ground below it, turned with it, fading as the
// car leaves the ground and gone with the car; and blobs gathered into one mesh
// following the ground under them.

#include "controls/world/contact_shadow.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/test_car.h"

namespace rb {
namespace {

TEST(ContactShadowTest, TheShadowLiesUnderTheCarAndFadesAsItFlies) {
    PhysicsHarness h;
    test::MakeFlatGround(h);
    VehicleController* car = test::MakeCar(h, Vec3(3, 1, 5));
    car->transform().SetRotation(Euler(0, 40, 0));
    auto* shadow = car->gameObject().AddComponent<ContactShadow>();
    test::Seconds(h, 1);
    GameObject* blob = shadow->shadowObject();
    ASSERT_NE(blob, nullptr);
    EXPECT_EQ(blob->parent(), nullptr) << "it must not tilt and fly with the body";
    const Vec3 at = blob->transform().position();
    EXPECT_NEAR(at.x, car->transform().position().x, 0.05f);
    EXPECT_NEAR(at.z, car->transform().position().z, 0.05f);
    EXPECT_GT(at.y, 0.0f);
    EXPECT_LT(at.y, 0.1f) << "on the ground";
    EXPECT_NEAR(glm::dot(blob->transform().forward(), car->transform().forward()), 1, 0.01f)
        << "turned with the car";
    EXPECT_NEAR(shadow->darkness(), shadow->Strength, 0.01f);

    // Thrown up: the shade thins with the height and is gone high up.
    car->body()->SetVelocity(Vec3(0, 7, 0));
    float lowest = shadow->darkness();
    for (int i = 0; i < 25; ++i) {
        h.Step();
        lowest = std::min(lowest, shadow->darkness());
    }
    EXPECT_LT(lowest, shadow->Strength * 0.2f);
    EXPECT_LT(blob->transform().position().y, 0.1f) << "still on the ground";
    test::Seconds(h, 2);
    EXPECT_NEAR(shadow->darkness(), shadow->Strength, 0.01f) << "back on the ground";

    const Ref<GameObject> kept = blob;
    Destroy(&car->gameObject());
    h.Step();
    EXPECT_EQ(kept.get(), nullptr);
}

TEST(ContactShadowTest, GatheredBlobsFollowTheGroundAndDarkenTheMiddle) {
    GroundBlobs blobs;
    auto slope = [](Vec2 p) { return 0.5f * p.x; };
    blobs.Add({10, 0}, {2, 1}, 0, 0.6f, slope, 0.05f);
    blobs.Add({-4, 8}, {1, 1}, 30, 0.3f, slope, 0.05f);
    const MeshPtr mesh = blobs.Build("Blobs");
    ASSERT_FALSE(mesh->vertices().empty());
    const std::size_t perBlob = mesh->vertices().size() / 2;  // two of the same shape
    float darkest = 0;
    for (std::size_t i = 0; i < mesh->vertices().size(); ++i) {
        const Vec3& v = mesh->vertices()[i];
        EXPECT_NEAR(v.y, slope({v.x, v.z}) + 0.05f, 1e-4f) << "off the ground at " << i;
        darkest = std::max(darkest, mesh->colors()[i].a);
        EXPECT_EQ(mesh->colors()[i].r, 0.0f);
    }
    EXPECT_NEAR(darkest, 0.6f, 1e-5f);
    EXPECT_NEAR(mesh->colors()[0].a, 0.6f, 1e-5f) << "the middle is darkest";
    EXPECT_NEAR(mesh->colors()[perBlob - 1].a, 0.0f, 1e-5f) << "the rim fades out";
    // The first blob reaches 2 m along x and 1 m along z from its centre.
    float reachX = 0, reachZ = 0;
    for (std::size_t i = 0; i < perBlob; ++i) {
        reachX = std::max(reachX, std::fabs(mesh->vertices()[i].x - 10));
        reachZ = std::max(reachZ, std::fabs(mesh->vertices()[i].z));
    }
    EXPECT_NEAR(reachX, 2, 1e-3f);
    EXPECT_NEAR(reachZ, 1, 0.02f);
}

}  // namespace
}  // namespace rb
