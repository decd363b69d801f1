#include "content/cars/jeep_template.h"

#include <vector>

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

GameObject* Part(GameObject& parent, const char* name, MeshPtr mesh, const Color& colour,
                 const Vec3& at) {
    GameObject* o = parent.scene().CreateObject(name, &parent);
    o->transform().SetLocalPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    auto m = Material::Create(ShaderKind::Lit, name);
    m->color = colour;
    r->materials = {m};
    return o;
}

void BuildJeep(GameObject& root, const JeepSpec& spec) {
    root.tag = "Vehicle";
    const Vec3 s = spec.bodySize;
    // The controller goes before the body: switching the car off then lets it take the
    // vehicle out of the world while the chassis still exists.
    auto* vc = root.AddComponent<VehicleController>();
    auto* setup = root.AddComponent<JeepSetUp>();
    root.AddComponent<BoxCollider>(s);
    auto* body = root.AddComponent<Rigidbody>(spec.mass);
    body->SetCenterOfMass({0, -0.25f, 0});
    body->SetAngularDrag(0.1f);

    for (Vec2& point : vc->powertrain.engine.torqueCurve) point.y *= spec.power;
    if (Differential* d = vc->powertrain.differential(spec.driveMode))
        vc->powertrain.transmission.SetOutput(d);
    vc->FollowDistance = 5.0f + s.z * 0.6f;
    if (spec.groundPreset) vc->groundDetection.preset = spec.groundPreset;

    Part(root, "Body", primitives::Cube(s), spec.colour, {0, 0, 0});
    Part(root, "Cabin", primitives::Cube({s.x * 0.9f, s.y * 0.7f, s.z * 0.45f}),
         Color(0.2f, 0.25f, 0.3f, 1), {0, s.y * 0.85f, -s.z * 0.1f});
    setup->Arrow = Part(root, "Arrow", primitives::Cylinder(0.25f, 0, 0.6f),
                        Color(1, 0.85f, 0.1f, 1), {0, s.y * 1.6f, 0});
    setup->Touch_Cam = root.scene().CreateObject("Touch_Cam", &root);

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
        GameObject* tyre = Part(*wheel, "Tyre",
                                primitives::Cylinder(spec.wheelRadius, spec.wheelRadius,
                                                     spec.wheelWidth),
                                Color(0.08f, 0.08f, 0.08f, 1), {spec.wheelWidth * 0.5f, 0, 0});
        tyre->transform().SetLocalRotation(Euler(0, 0, 90));
        vc->wheels.push_back({.position = at,
                              .radius = spec.wheelRadius,
                              .front = c.front,
                              .left = c.x < 0,
                              .model = wheel});
    }
}

}  // namespace

Template MakeJeepTemplate(const JeepSpec& spec) {
    return Template{spec.name, [spec](GameObject& root) { BuildJeep(root, spec); }};
}

std::vector<Template> GameplayCars(const GroundDetectionPresetPtr& groundPreset) {
    // One jeep for now; the garage brings the rest of the fleet.
    JeepSpec jeep;
    jeep.name = "Jeep";
    jeep.groundPreset = groundPreset;
    JeepSpec ranger;
    ranger.name = "Ranger";
    ranger.groundPreset = groundPreset;
    ranger.bodySize = {2.0f, 1.0f, 4.6f};
    ranger.mass = 1800;
    ranger.power = 1.25f;
    ranger.wheelRadius = 0.46f;
    ranger.colour = Color(0.2f, 0.35f, 0.2f, 1);
    return {MakeJeepTemplate(jeep), MakeJeepTemplate(ranger)};
}

}  // namespace rb
