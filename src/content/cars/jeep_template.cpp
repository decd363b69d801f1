/*
 * Turns a table of designer values into templates that assemble drivable cars. Each table row
 * becomes a JeepSpec, and a template keeps its own copy of one, so the assembly runs only when the
 * template's function is called with a root object. That function adds the vehicle components,
 * tunes them from the spec, hangs the body meshes under the root and registers four wheels with
 * the controller. The body shapes come from the same spec as the physics box, and their top and
 * eye point place the arrow and the first-person view.
 */
#include "content/cars/jeep_template.h"

#include <algorithm>
#include <vector>

#include "content/art/mesh_part.h"
#include "content/cars/car_body.h"
#include "controls/feedback/drive_sounds.h"
#include "controls/feedback/wheel_spray.h"
#include "controls/wheel_marks/tyre_marks.h"
#include "controls/wheel_marks/wheel_splash.h"
#include "controls/world/contact_shadow.h"
#include "gameplay/spawn/jeep_set_up.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_controller.h"

namespace rb {

namespace {

// Expects a fresh root. The controller is tuned right after it is added, so its torque curve and
// differentials have to exist by then.
void BuildJeep(GameObject& root, const JeepSpec& spec) {
    root.tag = "Vehicle";
    const Vec3 s = spec.bodySize;
    // The controller goes before the body: switching the car off then lets it take the
    // vehicle out of the world while the chassis still exists.
    auto* vc = root.AddComponent<VehicleController>();
    auto* setup = root.AddComponent<JeepSetUp>();
    root.AddComponent<WheelSpray>();
    root.AddComponent<DriveSounds>();
    root.AddComponent<BoxCollider>(s);
    auto* body = root.AddComponent<Rigidbody>(spec.mass);
    // Y is up, so this puts the centre of mass a quarter of a metre below the root's origin, which
    // makes the car harder to roll over.
    body->SetCenterOfMass({0, -0.25f, 0});
    body->SetAngularDrag(0.1f);
    root.AddComponent<TyreMarks>();
    root.AddComponent<WheelSplash>();
    auto* shade = root.AddComponent<ContactShadow>();
    // The shadow reaches 0.25 m past the body on each side and 0.3 m past each end.
    shade->Width = s.x + 0.5f;
    shade->Length = s.z + 0.6f;

    // Scales the torque in place and leaves x alone: a power of 0.9 gives 90% of the curve at each
    // point. Running this twice on one controller would apply the factor twice.
    for (Vec2& point : vc->powertrain.engine.torqueCurve) point.y *= spec.power;
    // With no differential for the drive mode, the transmission keeps the output it already had.
    if (Differential* d = vc->powertrain.differential(spec.driveMode))
        vc->powertrain.transmission.SetOutput(d);
    // Longer cars are followed from further back: 3.9 m of body gives 7.34, 5.2 m gives 8.12.
    vc->FollowDistance = 5.0f + s.z * 0.6f;
    if (spec.groundPreset) vc->groundDetection.preset = spec.groundPreset;

    // The look: painted panels, glass and trim, one mesh and one material each.
    const CarShapes shapes = BuildCarShapes(spec);
    MeshPart(root, "Body", shapes.paint, spec.colour, {0, 0, 0});
    MeshPart(root, "Cabin", shapes.glass, Color(0.2f, 0.25f, 0.3f, 1), {0, 0, 0})->layer =
        kCarGlassLayer;
    MeshPart(root, "Trim", shapes.trim, Color::White(), {0, 0, 0});
    root.scene()
        .CreateObject("FirstPersonPoint", &root)
        ->transform()
        .SetLocalPosition(shapes.driverEye);
    // The larger height wins, so the arrow is placed at least 0.3 m above the car's highest point
    // even when a tall cab outgrows 1.6 body heights.
    setup->Arrow =
        MeshPart(root, "Arrow", primitives::Cylinder(0.25f, 0, 0.6f), Color(1, 0.85f, 0.1f, 1),
                 {0, std::max(s.y * 1.6f, shapes.top + 0.3f), 0});
    setup->Touch_Cam = root.scene().CreateObject("Touch_Cam", &root);

    // Wheel centres sit 0.05 m inside the body's sides and 0.75 m in from its ends. A body 1.8
    // wide and 3.9 long gets x = 0.85 and z = 1.2, a wheelbase of 2.4 m.
    const float x = s.x * 0.5f - 0.05f;
    const float z = s.z * 0.5f - 0.75f;
    const struct {
        const char* name;
        float x, z;
        bool front;
    } corners[] = {{"Wheel_FL", -x, z, true},
                   {"Wheel_FR", x, z, true},
                   {"Wheel_RL", -x, -z, false},
                   {"Wheel_RR", x, -z, false}};
    for (const auto& c : corners) {
        GameObject* wheel = root.scene().CreateObject(c.name, &root);
        const Vec3 at{c.x, -0.1f, c.z};
        wheel->transform().SetLocalPosition(at);
        // The tyre lies along the axle (X), centred on the wheel.
        GameObject* tyre =
            MeshPart(*wheel, "Tyre",
                     primitives::Cylinder(spec.wheelRadius, spec.wheelRadius, spec.wheelWidth),
                     Color(0.08f, 0.08f, 0.08f, 1), {spec.wheelWidth * 0.5f, 0, 0});
        // The quarter turn swings the cylinder's Y axis onto X. It works together with the
        // half-width offset above, so changing one alone would shift the tyre off the wheel's
        // centre.
        tyre->transform().SetLocalRotation(Euler(0, 0, 90));
        // The controller gets the same position as the wheel object, so physics and model start
        // out aligned. The tyre is a child of that object and moves with it.
        vc->wheels.push_back({.position = at,
                              .radius = spec.wheelRadius,
                              .front = c.front,
                              .left = c.x < 0,
                              .model = wheel});
    }
}

}  // namespace

// Builds the full set of meshes just to read the mounts, which keeps them in step with the drawn
// body but makes this too costly to call every frame.
CarMounts MountPoints(const JeepSpec& spec) {
    return BuildCarShapes(spec).mounts;
}

// The spec is captured by value, so the caller's copy may change or go away before the template is
// used.
Template MakeJeepTemplate(const JeepSpec& spec) {
    return Template{spec.name, [spec](GameObject& root) { BuildJeep(root, spec); }};
}

std::vector<JeepSpec> FleetSpecs(const GroundDetectionPresetPtr& groundPreset) {
    struct Car {
        const char* name;
        float width, height, length, mass, power, wheel;
        Color colour;
        BodyStyle style;
        Color roof = {0, 0, 0, 0};  // alpha 0: painted like the rest
    };
    using S = BodyStyle;
    constexpr Color kBlack{0.06f, 0.06f, 0.065f, 1};
    constexpr Color kIvory{0.9f, 0.88f, 0.8f, 1};
    constexpr Color kRed{0.7f, 0.1f, 0.08f, 1};
    // clang-format off
    static const Car kFleet[] = {
        {"Scout", 1.8f, 0.85f, 3.9f, 1350, 0.9f, 0.40f, {0.75f, 0.2f, 0.12f, 1}, S::Roadster},
        {"Ranger", 2.0f, 1.0f, 4.6f, 1800, 1.25f, 0.46f, {0.2f, 0.35f, 0.2f, 1}, S::Pickup},
        {"Trekker", 1.9f, 0.95f, 4.2f, 1550, 1.05f, 0.44f, {0.85f, 0.64f, 0.32f, 1}, S::Wagon},
        {"Badger", 1.95f, 1.05f, 4.0f, 1700, 1.1f, 0.48f, {0.3f, 0.3f, 0.32f, 1}, S::Roadster},
        {"Mule", 2.1f, 1.1f, 4.9f, 2100, 1.3f, 0.50f, {0.45f, 0.35f, 0.25f, 1}, S::Expedition},
        {"Viper", 1.85f, 0.8f, 4.3f, 1400, 1.35f, 0.42f, {0.9f, 0.8f, 0.1f, 1}, S::Raider, kBlack},
        {"Dune", 1.9f, 0.9f, 4.1f, 1450, 1.15f, 0.47f, {0.95f, 0.55f, 0.2f, 1}, S::Buggy},
        {"Glacier", 2.0f, 1.0f, 4.4f, 1750, 1.2f, 0.45f, {0.85f, 0.9f, 0.95f, 1}, S::Wagon, kBlack},
        {"Ironclad", 2.2f, 1.15f, 5.0f, 2400, 1.5f, 0.52f, {0.2f, 0.22f, 0.25f, 1}, S::Expedition},
        {"Fox", 1.75f, 0.85f, 3.8f, 1250, 1.0f, 0.41f, {0.8f, 0.35f, 0.1f, 1}, S::Buggy},
        {"Boulder", 2.15f, 1.2f, 4.7f, 2300, 1.4f, 0.55f, {0.4f, 0.42f, 0.38f, 1}, S::Pickup, kIvory},
        {"Swamp", 2.0f, 1.05f, 4.5f, 1900, 1.2f, 0.53f, {0.25f, 0.4f, 0.3f, 1}, S::Wagon, kIvory},
        {"Comet", 1.85f, 0.8f, 4.4f, 1500, 1.6f, 0.43f, {0.15f, 0.3f, 0.8f, 1}, S::Raider},
        {"Grizzly", 2.2f, 1.1f, 4.8f, 2500, 1.7f, 0.54f, {0.35f, 0.2f, 0.12f, 1}, S::Pickup},
        {"Falcon", 1.9f, 0.9f, 4.5f, 1600, 1.8f, 0.46f, {0.6f, 0.6f, 0.65f, 1}, S::Buggy, kRed},
        {"Titan", 2.3f, 1.2f, 5.2f, 2800, 2.0f, 0.58f, {0.1f, 0.1f, 0.1f, 1}, S::Expedition},
        {"Phantom", 2.0f, 0.95f, 4.6f, 2000, 2.2f, 0.50f, {0.5f, 0.1f, 0.5f, 1}, S::Raider, kBlack},
    };
    // clang-format on
    std::vector<JeepSpec> out;
    // Specs come out in table order. Fields not set here, such as the drive mode, keep their
    // JeepSpec defaults.
    for (const Car& c : kFleet) {
        JeepSpec spec;
        spec.name = c.name;
        spec.bodySize = {c.width, c.height, c.length};
        spec.mass = c.mass;
        spec.power = c.power;
        spec.wheelRadius = c.wheel;
        // Buggies, raid racers and the big trucks run on wider tyres.
        const bool wide = c.style == S::Buggy || c.style == S::Raider || c.style == S::Expedition;
        // Width grows with the wheel radius: 0.40 gives 0.328 m, while 0.42 on a raid racer gives
        // 0.3304 x 1.15, about 0.38 m.
        spec.wheelWidth = (0.28f + c.wheel * 0.12f) * (wide ? 1.15f : 1.0f);
        spec.style = c.style;
        spec.roofColour = c.roof;
        spec.colour = c.colour;
        spec.groundPreset = groundPreset;
        out.push_back(spec);
    }
    return out;
}

}  // namespace rb
