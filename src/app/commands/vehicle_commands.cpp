// Console commands that drive and read the active vehicle, as the driving controls
// and the HUD would.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "app/commands/commands.h"
#include "app/commands/object_lookup.h"
#include "app/console/console.h"
#include "app/console/console_parser.h"
#include "app/session/game_session.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

namespace {

VehicleController* ActiveOrError(ConsoleReply& r) {
    VehicleController* vc = VehicleManager::ActiveVehicle();
    if (!vc) r.Error("no active vehicle");
    return vc;
}

bool ParseUnit(const std::string& text, float& out) {
    return ParseFloatIn(text, -1, 1, out);
}

// How far above the ground the car's origin sits when its wheels just touch it, with
// the suspension at its rest length.
float RideHeight(const VehicleController& vc) {
    float height = 0;
    for (const WheelSettings& w : vc.wheels)
        height = std::max(height, vc.suspensionRestLength + w.radius - w.position.y);
    return height;
}

// The ground at an object's spot, where the jeep can stand: a ray from high above to
// far below, and of the fixed surfaces it crosses (no triggers, no bodies such as the
// jeep or a trailer) the one nearest the object's own height, so a trigger sunk into
// the ground still finds the ground and a gate under a bridge finds the road.
std::optional<Vec3> GroundAt(const Vec3& spot) {
    constexpr float kAbove = 200.0f;
    std::optional<Vec3> ground;
    for (const RaycastHit& hit :
         Physics::RaycastAll(spot + axis::Up * kAbove, -axis::Up, 2 * kAbove)) {
        if (hit.rigidbody) continue;
        if (!ground || std::fabs(hit.point.y - spot.y) < std::fabs(ground->y - spot.y))
            ground = hit.point;
    }
    return ground;
}

}  // namespace

void RegisterVehicleCommands(Console& console, GameSession& session) {
    console.Register(
        "jeep", "jeep              x y z heading speed fuel gear of the active vehicle",
        [](const ConsoleCommand& c, ConsoleReply& r) {
            if (!ExpectArgs(c, r, 0, 0, "jeep")) return;
            VehicleController* vc = ActiveOrError(r);
            if (!vc) return;
            const Vec3 p = vc->transform().position();
            char line[160];
            std::snprintf(line, sizeof line, "%.2f %.2f %.2f %.1f %.2f %.3f %d", p.x, p.y, p.z,
                          vc->heading(), vc->speed(), vc->fuelModule.fuelAmount, vc->currentGear());
            r.Line(line);
        });
    console.Register(
        "drive",
        "drive THROTTLE STEER [BRAKE [HANDBRAKE]]  hold the active vehicle's inputs, each "
        "-1..1 (negative throttle brakes, then reverses)",
        [](const ConsoleCommand& c, ConsoleReply& r) {
            if (!ExpectArgs(c, r, 2, 4, "drive THROTTLE STEER [BRAKE [HANDBRAKE]]")) return;
            float throttle = 0, steer = 0, brake = 0, handbrake = 0;
            if (!ParseUnit(c.args[0], throttle) || !ParseUnit(c.args[1], steer) ||
                (c.args.size() > 2 && !ParseUnit(c.args[2], brake)) ||
                (c.args.size() > 3 && !ParseUnit(c.args[3], handbrake)))
                return r.Error(
                    "drive: THROTTLE, STEER, BRAKE and HANDBRAKE are numbers from -1 to 1");
            VehicleController* vc = ActiveOrError(r);
            if (!vc) return;
            VehicleInputs in;
            in.throttle = std::max(0.0f, throttle);
            in.brake = std::max({0.0f, -throttle, brake});
            in.steer = steer;
            in.handbrake = std::max(0.0f, handbrake);
            vc->HoldInputs(in);
        });
    console.Register(
        "place",
        "place NAME        put the active vehicle on the ground at an object, upright, facing "
        "its way, at rest",
        [&session](const ConsoleCommand& c, ConsoleReply& r) {
            if (!ExpectArgs(c, r, 1, 1, "place NAME")) return;
            VehicleController* vc = ActiveOrError(r);
            if (!vc) return;
            GameObject* target = FindUniqueObject(session.engine(), c.args[0], r);
            if (!target) return;
            const Vec3 spot = target->transform().position();
            const std::optional<Vec3> ground = GroundAt(spot);
            if (!ground) return r.Error("place: no ground under " + c.args[0]);
            const Vec3 f = target->transform().forward();
            const float heading = std::atan2(f.x, f.z) * kRad2Deg;
            vc->PlaceAt(*ground + axis::Up * RideHeight(*vc), Euler(0, heading, 0));
        });
    console.Register(
        "roll", "roll DEGREES      tip the active vehicle over about its length, at rest",
        [](const ConsoleCommand& c, ConsoleReply& r) {
            if (!ExpectArgs(c, r, 1, 1, "roll DEGREES")) return;
            float degrees = 0;
            if (!ParseFloatIn(c.args[0], -360, 360, degrees))
                return r.Error("roll: DEGREES must be a number from -360 to 360");
            VehicleController* vc = ActiveOrError(r);
            if (!vc) return;
            // Lifted clear of the ground first, so it drops onto its side or roof.
            const Transform& t = vc->transform();
            vc->PlaceAt(t.position() + Vec3(0, 1.5f, 0), t.rotation() * Euler(0, 0, degrees));
        });
}

}  // namespace rb
