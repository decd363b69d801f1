/*
 * Keeps the active cameras in a shared list and converts between screen, viewport, camera and
 * world space. OnActivate and OnDeactivate maintain the list, from which main and CamerasOf pick
 * the cameras of one engine. Screen points pass through the camera's pixel rectangle to 0..1
 * viewport values, then through the tangent of half the field of view to camera space, and last
 * through the object's pose; WorldToScreenPoint takes the same path backwards.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/render/live_list.h"

namespace rb {

// Removes here too, so no pointer stays behind if the camera dies while listed.
Camera::~Camera() {
    LiveList<Camera>::Remove(this);
}
void Camera::OnActivate() {
    LiveList<Camera>::Add(this);
}
void Camera::OnDeactivate() {
    LiveList<Camera>::Remove(this);
}

Camera* Camera::main() {
    const Engine* engine = Engine::Current();
    for (Camera* c : LiveList<Camera>::All())
        if (&c->gameObject().scene().engine() == engine && c->gameObject().CompareTag("MainCamera"))
            return c;
    return nullptr;
}

std::vector<Camera*> Camera::CamerasOf(const Engine* engine) {
    std::vector<Camera*> cams = LiveList<Camera>::OfEngine(engine);
    // Stable, so cameras of equal depth keep their list order.
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cams;
}

std::vector<Camera*> Camera::allCameras() {
    return CamerasOf(Engine::Current());
}

// Packed as x, y, width, height, so z and w of the result are sizes.
Vec4 Camera::pixelRect(Vec2 screen) const {
    return {rect.x * screen.x, rect.y * screen.y, rect.width * screen.x, rect.height * screen.y};
}

float Camera::aspect(Vec2 screen) const {
    const Vec4 r = pixelRect(screen);
    return r.w > 0 ? r.z / r.w : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = gameObject().transform();
    // Built from position and rotation only, so the object's scale doesn't enter.
    return glm::mat4_cast(glm::inverse(t.rotation())) * glm::translate(Mat4(1), -t.position());
}

Mat4 Camera::projectionMatrix(float aspectRatio, float farPlane) const {
    const float fov = std::clamp(fieldOfView, 0.01f, 179.0f) * kDeg2Rad;
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // The far plane is kept beyond the near one, since equal planes would divide by zero.
    return glm::perspectiveLH_NO(fov, std::max(aspectRatio, 1e-4f), nearPlane,
                                 std::max(farPlane, nearPlane * 1.001f));
}

Vec2 Camera::ViewportFromScreen(Vec2 p, Vec2 screen) const {
    const Vec4 r = pixelRect(screen);
    return {r.z > 0 ? (p.x - r.x) / r.z : 0.5f, r.w > 0 ? (p.y - r.y) / r.w : 0.5f};
}

Vec2 Camera::ScreenFromViewport(Vec2 v, Vec2 screen) const {
    const Vec4 r = pixelRect(screen);
    return {r.x + v.x * r.z, r.y + v.y * r.w};
}

Ray Camera::ViewportPointToRay(Vec2 v) const {
    return ScreenPointToRay(ScreenFromViewport(v, Display::size()), Display::size());
}

// Rays and points are built in camera space (no inverse matrix), so they stay exact
// far from the origin.
Ray Camera::ScreenPointToRay(Vec2 screenPoint, Vec2 screen) const {
    const Vec2 v = ViewportFromScreen(screenPoint, screen);
    const float tanHalf = std::tan(std::clamp(fieldOfView, 0.01f, 179.0f) * kDeg2Rad * 0.5f);
    const float a = aspect(screen);
    // With z at 1, scaling by nearClipPlane lands on the near plane. At 60 degrees and aspect 2,
    // the middle of the right edge gives (1.155, 0, 1).
    const Vec3 dirCam((v.x * 2 - 1) * tanHalf * a, (v.y * 2 - 1) * tanHalf, 1.0f);
    const Transform& t = gameObject().transform();
    return Ray(t.position() + t.rotation() * (dirCam * nearClipPlane), t.rotation() * dirCam);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec3 s = WorldToScreenPoint(world, Display::size());
    return Vec3(ViewportFromScreen(Vec2(s), Display::size()), s.z);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, Vec2 screen) const {
    const Vec3 local = Vec3(worldToCameraMatrix() * Vec4(world, 1));
    const float tanHalf = std::tan(std::clamp(fieldOfView, 0.01f, 179.0f) * kDeg2Rad * 0.5f);
    const float a = aspect(screen);
    // A point level with the camera has no projection, so the rectangle's centre is returned with
    // the tiny z.
    if (std::abs(local.z) < 1e-6f) return Vec3(ScreenFromViewport({0.5f, 0.5f}, screen), local.z);
    // Behind the camera z is negative, which mirrors x and y, so callers must check z before using
    // them.
    const Vec2 v((local.x / (local.z * tanHalf * a) + 1) * 0.5f,
                 (local.y / (local.z * tanHalf) + 1) * 0.5f);
    return Vec3(ScreenFromViewport(v, screen), local.z);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& p, Vec2 screen) const {
    const Vec2 v = ViewportFromScreen(Vec2(p), screen);
    const float tanHalf = std::tan(std::clamp(fieldOfView, 0.01f, 179.0f) * kDeg2Rad * 0.5f);
    const float a = aspect(screen);
    // p.z is depth along the view axis, not length along the ray: points with the same z lie on a
    // plane parallel to the near plane.
    const Vec3 local((v.x * 2 - 1) * tanHalf * a * p.z, (v.y * 2 - 1) * tanHalf * p.z, p.z);
    const Transform& t = gameObject().transform();
    return t.position() + t.rotation() * local;
}

}  // namespace rb
