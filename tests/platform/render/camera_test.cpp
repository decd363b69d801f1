/*
 * Checks that a camera's conversions between screen pixels, rays and world points agree with each
 * other and with its matrices, and that the lookups of live cameras follow tag, state and depth.
 * Calls without a screen size work on 1280 by 720 pixels. Screen points count from the bottom
 * left, with z as the depth in front of the camera.
 */
#include <gtest/gtest.h>

#include "render_test_support.h"

namespace rb {
namespace {

using testing::RenderTest;

TEST_F(RenderTest, ScreenCentreRayGoesAlongForwardAndRightIsPlusX) {
    Camera* cam = MakeCamera({1, 2, 3});
    const Ray r = cam->ScreenPointToRay({640, 360});
    EXPECT_NEAR(r.direction.z, 1, 1e-5f);
    // The ray starts on the near plane, not at the camera's position.
    EXPECT_NEAR(r.origin.z, 3 + cam->nearClipPlane, 1e-4f);
    // +X right, +Y up: the right edge's ray leans to +X, the top's to +Y.
    EXPECT_GT(cam->ScreenPointToRay({1280, 360}).direction.x, 0);
    EXPECT_GT(cam->ScreenPointToRay({640, 720}).direction.y, 0);
    // The top edge is half the vertical field of view up.
    const Vec3 top = cam->ScreenPointToRay({640, 720}).direction;
    EXPECT_NEAR(std::atan2(top.y, top.z) * kRad2Deg, cam->fieldOfView / 2, 1e-3f);
    EXPECT_GT(cam->WorldToScreenPoint({5, 2, 10}).x, 640);
}

TEST_F(RenderTest, WorldAndScreenPointsRoundTripOnATurnedCamera) {
    Camera* cam = MakeCamera({10, 5, -20});
    cam->transform().SetRotation(Euler(15, -30, 0));
    cam->fieldOfView = 50;
    // This size must go to every conversion in the loop, since mixing it with the default screen
    // would break the round trip.
    const Vec2 screen(1600, 720);  // 20:9
    const Vec3 points[] = {{640, 360, 10}, {0, 0, 1}, {1599, 719, 250}, {100, 600, 42.5f}};
    for (const Vec3& s : points) {
        SCOPED_TRACE(::testing::Message() << s.x << "," << s.y << "," << s.z);
        const Vec3 world = cam->ScreenToWorldPoint(s, screen);
        const Vec3 back = cam->WorldToScreenPoint(world, screen);
        EXPECT_NEAR(back.x, s.x, 1e-2f);
        EXPECT_NEAR(back.y, s.y, 1e-2f);
        EXPECT_NEAR(back.z, s.z, 1e-3f);
        // The ray through the point passes through the world point.
        const Ray r = cam->ScreenPointToRay(Vec2(s), screen);
        const Vec3 toPoint = glm::normalize(world - r.origin);
        // For unit vectors this allows about a quarter of a degree between them.
        EXPECT_GT(glm::dot(toPoint, r.direction), 0.99999f);
    }
    EXPECT_LT(cam->WorldToScreenPoint(cam->transform().position() - cam->transform().forward()).z,
              0);
}

TEST_F(RenderTest, ProjectionMatchesTheRaysAndViewportRectCountsInPixels) {
    Camera* cam = MakeCamera({0, 0, 0});
    cam->transform().SetRotation(Euler(0, 90, 0));  // looking along +X
    const Vec3 world(20, 3, -4);
    const Vec4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix() * Vec4(world, 1);
    const Vec3 s = cam->WorldToScreenPoint(world);
    // Clip coordinates run from -1 to 1, so adding 1 and halving gives the fraction of the screen:
    // 0 becomes 0.5, or pixel 640.
    EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f * 1280, s.x, 1e-2f);
    EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f * 720, s.y, 1e-2f);
    EXPECT_GT(clip.z / clip.w, -1);
    EXPECT_LT(clip.z / clip.w, 1);
    cam->rect = {0.5f, 0, 0.5f, 1};  // the right half
    EXPECT_EQ(cam->pixelRect(), Vec4(640, 0, 640, 720));
    EXPECT_NEAR(cam->aspect(), 640.0f / 720.0f, 1e-6f);
    // A point straight ahead lands mid-viewport, 640 + 320 = 960, so results count from the whole
    // screen's edge.
    EXPECT_NEAR(cam->WorldToScreenPoint({20, 0, 0}).x, 960, 1e-2f);
}

TEST_F(RenderTest, MainCameraIsTheTaggedLiveOneAndCamerasSortByDepth) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = MakeCamera({0, 0, 0}, "Mirror");
    untagged->gameObject().tag = "Untagged";
    untagged->depth = 5;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* main = MakeCamera({0, 0, 0});
    main->depth = -1;
    EXPECT_EQ(Camera::main(), main);
    // The lower depth comes first, although that camera was created second.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{main, untagged}));
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    main->SetEnabled(true);
    main->gameObject().SetActive(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged}));
}

}  // namespace
}  // namespace rb
