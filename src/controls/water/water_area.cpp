/*
 * Finds water depth by moving points into the area's local space, and uses it to slow vehicles on
 * each physics step. Active areas sit in a live list that the static depth query searches for one
 * engine, taking the deepest. The physics step goes the other way: it walks the vehicles, skips
 * those of another engine or without a movable body, and turns the share of wet wheels into a
 * braking force.
 */
#include "controls/water/water_area.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/live_list.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

RB_CLASS_DEF(WaterArea)

float WaterArea::DepthAt(const Vec3& world) const {
    return DepthAtLocal(transform().InverseTransformPoint(world));
}

float WaterArea::DepthAtLocal(const Vec3& local) const {
    if (local.y >= 0) return 0;
    // The distance is taken from the nearest point of the centre segment, which rounds the ends.
    // With both sizes at 8, local (10, -1, 3) clamps to x = 8 and lies about 3.6 m away, so it is
    // 1 m deep.
    const float along = std::clamp(local.x, -HalfLength, HalfLength);
    const float across = glm::length(Vec2(local.x - along, local.z));
    return across < Radius ? -local.y : 0;
}

float WaterArea::WetShare(const VehicleController& car) const {
    return WetShare(car, transform().worldToLocal());
}

float WaterArea::WetShare(const VehicleController& car, const Mat4& worldToLocal) const {
    const int n = car.wheelCount();
    if (n <= 0) return 0;
    int wet = 0;
    for (int i = 0; i < n; ++i) {
        const float radius = car.wheels[static_cast<std::size_t>(i)].radius;
        const Vec3 lowest = car.WheelPosition(i) - Vec3(0, radius, 0);
        if (DepthAtLocal(Vec3(worldToLocal * Vec4(lowest, 1.0f))) > 0) ++wet;
    }
    return static_cast<float>(wet) / static_cast<float>(n);
}

float WaterArea::DepthIn(const Engine& engine, const Vec3& world) {
    float depth = 0;
    for (WaterArea* w : LiveList<WaterArea>::OfEngine(&engine))
        depth = std::max(depth, w->DepthAt(world));
    return depth;
}

void WaterArea::OnActivate() {
    LiveList<WaterArea>::Add(this);
}

void WaterArea::OnDeactivate() {
    LiveList<WaterArea>::Remove(this);
}

void WaterArea::PerFrame() {
    auto* renderer = gameObject().GetComponent<MeshRenderer>();
    if (!renderer) return;
    for (const MaterialPtr& m : renderer->materials)
        if (m) m->SetFloat("_WaveTime", Time::time());
}

void WaterArea::PerPhysicsStep() {
    const Engine* engine = &gameObject().scene().engine();
    // The water stands still through the step: one matrix inverse for every wheel.
    std::optional<Mat4> toLocal;
    for (VehicleController* car : VehicleManager::Vehicles()) {
        if (&car->gameObject().scene().engine() != engine) continue;
        Rigidbody* body = car->body();
        if (!body || body->isKinematic()) continue;
        if (!toLocal) toLocal = transform().worldToLocal();
        const float share = WetShare(*car, *toLocal);
        if (share <= 0) continue;
        Vec3 v = body->velocity();
        // Only horizontal motion is braked; falling and floating up stay with gravity and the
        // suspension.
        v.y = 0;
        // Never more than the step can take away, so the drag cannot push a car back.
        const float k = std::min(Drag * share, 1.0f / Time::fixedDeltaTime());
        // Scaling by mass gives light and heavy cars the same slowdown: two wet wheels of four
        // make k = 0.45 * 0.5 = 0.225, so 10 m/s falls by 2.25 m/s per second.
        body->AddForce(-v * (k * body->mass()));
    }
}

}  // namespace rb
