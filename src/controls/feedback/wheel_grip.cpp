#include "controls/feedback/wheel_grip.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/surface.h"
#include "platform/vehicle/vehicle_controller.h"

namespace rb {

namespace {
// Rolling drag of the firmest loose ground (packed dirt); rock and tarmac roll on less.
constexpr float kLooseRollingDrag = 0.03f;
}  // namespace

bool IsLooseGround(const SurfacePreset* ground) {
    return ground && ground->rollingDrag >= kLooseRollingDrag - 1e-4f;
}

WheelGrip ReadWheelGrip(const VehicleController& vc, int wheel) {
    WheelGrip g;
    if (wheel < 0 || wheel >= vc.wheelCount()) return g;
    g.contact = vc.WheelInContact(wheel);
    g.contactPoint = vc.WheelContactPoint(wheel);
    if (!g.contact) return g;
    g.ground = vc.WheelSurface(wheel);
    g.loose = IsLooseGround(g.ground);
    g.slide = vc.WheelSkid(wheel);
    // The raycast wheel rolls with the ground: its tread runs at the ground's speed
    // under it, unless braked past its grip (then the skid says so).
    if (const Rigidbody* body = vc.body()) {
        const Vec3 r = g.contactPoint - body->worldCenterOfMass();
        const Vec3 at = body->velocity() + glm::cross(body->angularVelocity(), r);
        g.treadSpeed = glm::dot(at, vc.transform().forward());
    }
    return g;
}

}  // namespace rb
