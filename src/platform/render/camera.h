#pragma once
// A camera: where the scene is seen from (its object's position and rotation, looking
// along +Z with +Y up), the perspective, what it clears to and which layers it draws.
// Cameras draw in ascending `depth`, each into its `rect` of the screen.
//
// Screen points are pixels from the bottom-left corner, y up (as the UI and input
// layers give them); the size defaults to the Display's.
//
//   Ray r = Camera::main()->ScreenPointToRay(touch);
//   if (Physics::Raycast(r.origin, r.direction, hit, 500)) ...

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/color.h"
#include "platform/render/display.h"
#include "platform/render/ray.h"

namespace rb {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A part of the screen in fractions 0..1 from the bottom left.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
    bool operator==(const ViewportRect&) const = default;
};

class Camera : public Component {
    RB_CLASS(Camera)
  public:
    ~Camera() override;

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    float depth = 0;
    ViewportRect rect;
    std::uint32_t cullingMask = 0xffffffffu;  // one bit per layer

    // The enabled camera tagged "MainCamera" that became live first, else null.
    static Camera* main();
    // The live cameras of the current engine, in drawing order.
    static std::vector<Camera*> allCameras();
    static std::vector<Camera*> CamerasOf(const Engine* engine);

    // The camera's rectangle in pixels on a screen of `screen` pixels.
    Vec4 pixelRect(Vec2 screen = Display::size()) const;
    float aspect(Vec2 screen = Display::size()) const;
    Mat4 worldToCameraMatrix() const;
    // Left-handed perspective with depth -1..1 (OpenGL's clip space).
    Mat4 projectionMatrix(float aspectRatio, float farPlane) const;
    Mat4 projectionMatrix(Vec2 screen = Display::size()) const {
        return projectionMatrix(aspect(screen), farClipPlane);
    }

    // The ray from the near plane through a screen point.
    Ray ScreenPointToRay(Vec2 screenPoint, Vec2 screen = Display::size()) const;
    // Viewport points are 0..1 over the camera's rectangle.
    Ray ViewportPointToRay(Vec2 viewportPoint) const;
    // x, y in screen pixels; z the distance in front of the camera (negative behind).
    Vec3 WorldToScreenPoint(const Vec3& world, Vec2 screen = Display::size()) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    // The world point at screen (x, y) and distance z in front of the camera.
    Vec3 ScreenToWorldPoint(const Vec3& screenPoint, Vec2 screen = Display::size()) const;

  protected:
    void OnActivate() override;
    void OnDeactivate() override;

  private:
    Vec2 ViewportFromScreen(Vec2 screenPoint, Vec2 screen) const;
    Vec2 ScreenFromViewport(Vec2 viewport, Vec2 screen) const;
};

}  // namespace rb
