#include "content/gameplay/world_props/world_props.h"

#include <cmath>
#include <string>

#include "content/art/shape_builder.h"
#include "content/gameplay/gameplay_world.h"
#include "content/gameplay/hud/tool_bar.h"
#include "content/gameplay/world_props/mud_brush.h"
#include "content/gameplay/world_props/on_foot_content.h"
#include "content/gameplay/world_props/trailer_parking.h"
#include "content/ui/ui_builder.h"
#include "controls/world/constant_rotation.h"
#include "controls/world/effect_manager.h"
#include "controls/world/mesh_controller.h"
#include "controls/world/rotate.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/ui/button.h"
#include "platform/vehicle/demo_interface.h"
#include "platform/vehicle/trailer_hitch.h"

namespace rb {

namespace {

const Color kTimber{0.45f, 0.32f, 0.2f, 1};
const Color kCanvas{0.9f, 0.88f, 0.8f, 1};
const Color kSignFace{0.95f, 0.75f, 0.1f, 1};
const Color kMud{0.3f, 0.22f, 0.14f, 1};
const Color kRotorGrey{0.2f, 0.2f, 0.22f, 1};

GameObject* Model(GameObject& parent, const std::string& name, MeshPtr mesh, const Color& colour,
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

// A world point beside the spawn, on the ground: `side` to its right, `ahead` forward.
Vec3 BesideSpawn(const GameplayWorld& world, int env, float side, float ahead) {
    const std::vector<Ref<GameObject>>* spawns[] = {
        &world.Env_One_Pos_For_Car, &world.Env_Two_Pos_For_Car, &world.Env_Three_Pos_For_Car,
        &world.Env_Four_Pos_For_Car};
    const auto& list = *spawns[env];
    const GameObject* spawn = list.empty() ? nullptr : list.front().get();
    Vec3 p = EnvironmentCentre(env);
    if (spawn) {
        const Transform& t = spawn->transform();
        const Vec3 forward = glm::normalize(Vec3(t.forward().x, 0, t.forward().z));
        const Vec3 right(forward.z, 0, -forward.x);
        p = t.position() + right * side + forward * ahead;
    }
    p.y = GroundHeight(world, env, p.x, p.z);
    return p;
}

GameObject* Placed(GameObject& root, const std::string& name, const Vec3& world) {
    GameObject* o = root.scene().CreateObject(name, &root);
    o->transform().SetPosition(world);
    return o;
}

void Windmill(GameObject& root, const Vec3& at) {
    GameObject* mill = Placed(root, "Windmill", at);
    Model(*mill, "Tower", primitives::Cylinder(0.6f, 0.3f, 9), kTimber, {});
    mill->AddComponent<BoxCollider>(Vec3(1.2f, 9, 1.2f), Vec3(0, 4.5f, 0));
    GameObject* head =
        Model(*mill, "Head", primitives::Cube({0.3f, 0.3f, 0.3f}), kTimber, {0, 9, -0.5f});
    for (int i = 0; i < 4; ++i) {
        GameObject* blade =
            Model(*head, "Blade", primitives::Cube({0.5f, 3.5f, 0.05f}), kCanvas, {});
        blade->transform().SetLocalEulerAngles({0, 0, i * 90.0f});
        blade->transform().SetLocalPosition(blade->transform().localRotation() * Vec3(0, 1.9f, 0));
    }
    // The blades face along Z and turn about it.
    auto* spin = head->AddComponent<rotate>();
    spin->XSpeed = 0;
    spin->YSpeed = 0;
    spin->ZSpeed = 2;
}

void TurningSign(GameObject& root, const Vec3& at) {
    GameObject* sign = Placed(root, "TurningSign", at);
    Model(*sign, "Post", primitives::Cylinder(0.08f, 0.08f, 3), kTimber, {});
    GameObject* board =
        Model(*sign, "Board", primitives::Cube({2.4f, 1, 0.08f}), kSignFace, {0, 3.4f, 0});
    board->AddComponent<ConstantRotation>()->rotationSpeed = 45;
}

ParticleSystem* Effect(GameObject& parent, int index, const Color& from, const Color& to,
                       float rate, float speed, float gravity) {
    GameObject* o = parent.scene().CreateObject("effects[" + std::to_string(index) + "]", &parent);
    o->transform().SetLocalEulerAngles({-90, 0, 0});  // emit upward
    auto* p = o->AddComponent<ParticleSystem>();
    p->startColor = from;
    p->endColor = to;
    p->emissionRate = rate;
    p->startSpeed = speed;
    p->gravityModifier = gravity;
    p->randomSeed = static_cast<std::uint32_t>(index + 1);
    return p;
}

void EffectShowcase(GameObject& root, const Vec3& at) {
    GameObject* stand = Placed(root, "EffectManager", at);
    Model(*stand, "Plinth", primitives::Cube({2, 0.4f, 2}), kTimber, {0, 0.2f, 0});
    GameObject* emitters = root.scene().CreateObject("Effects", stand);
    emitters->transform().SetLocalPosition({0, 0.5f, 0});
    auto* manager = stand->AddComponent<EffectManager>();
    const ParticleSystem* list[] = {
        Effect(*emitters, 0, {1, 0.6f, 0.1f, 1}, {0.8f, 0.1f, 0, 0}, 40, 2, -0.1f),  // fire
        Effect(*emitters, 1, {0.5f, 0.5f, 0.5f, 0.8f}, {0.3f, 0.3f, 0.3f, 0}, 15, 1,
               -0.05f),                                                              // smoke
        Effect(*emitters, 2, {1, 1, 0.6f, 1}, {1, 0.5f, 0, 0}, 60, 6, 1),            // sparks
        Effect(*emitters, 3, {0.4f, 0.7f, 1, 1}, {0.9f, 0.95f, 1, 0}, 30, 4, 0.8f),  // fountain
    };
    for (const ParticleSystem* p : list) manager->effects.emplace_back(&p->gameObject());
}

Mesh_Controller* MudPatch(GameObject& root, const Vec3& at) {
    GameObject* o = Placed(root, "Mesh_Controller", at + Vec3(0, 0.05f, 0));
    const MeshPtr mesh = primitives::Plane({10, 10}, 20);
    GameObject* model = Model(*o, "MudPatch", mesh, kMud, {});
    const std::vector<std::uint32_t>& tris = mesh->triangles();
    model->AddComponent<MeshCollider>(mesh->vertices(), std::vector<int>(tris.begin(), tris.end()));
    auto* patch = o->AddComponent<Mesh_Controller>();
    // A gentler brush than the default: a stroke lifts the middle of the patch 25 cm.
    patch->deformationStength = 0.5f;
    return patch;
}

// The trailer's body as one mesh in vertex colours: a timber bed with low side boards
// and a tailgate on a steel frame, an A-frame drawbar to the coupling, mudguards over
// the wheels and red lamps at the back. It fills the same 1.8 x 0.8 x 3 m box as the
// collider; +Z points to the coupling.
MeshPtr TrailerBody() {
    const Color steel{0.16f, 0.16f, 0.18f, 1};
    const Color boards = kTimber;
    const Color planks{0.55f, 0.4f, 0.26f, 1};
    const Color lamp{0.85f, 0.08f, 0.06f, 1};
    ShapeBuilder b;
    // Frame: two rails, cross members and the axle beam.
    for (float x : {-0.6f, 0.6f}) b.Box({x, -0.33f, 0}, {0.1f, 0.12f, 3.0f}, steel);
    for (float z : {-1.4f, 0.0f, 1.4f}) b.Box({0, -0.33f, z}, {1.3f, 0.08f, 0.08f}, steel);
    b.Box({0, -0.42f, 0}, {2.0f, 0.08f, 0.1f}, steel);
    // Floor, then the boards round it.
    b.Box({0, -0.22f, 0}, {1.8f, 0.1f, 3.0f}, planks);
    for (float x : {-0.87f, 0.87f}) b.Box({x, 0.1f, 0}, {0.06f, 0.55f, 3.0f}, boards);
    b.Box({0, 0.1f, 1.47f}, {1.8f, 0.55f, 0.06f}, boards);
    b.Box({0, 0.1f, -1.47f}, {1.8f, 0.55f, 0.06f}, boards);  // tailgate
    for (float y : {-0.05f, 0.25f})                          // its two steel straps
        b.Box({0, y, -1.51f}, {1.82f, 0.05f, 0.02f}, steel);
    // Drawbar: an A-frame from the front corners to the coupling head.
    for (float x : {-0.6f, 0.6f}) b.Tube({x, -0.33f, 1.45f}, {0, -0.33f, 1.95f}, 0.05f, steel);
    b.Box({0, -0.3f, 2.0f}, {0.16f, 0.12f, 0.2f}, steel);
    // Mudguards over the wheels, lamps on the tailgate.
    for (float x : {-1.0f, 1.0f}) {
        b.Box({x, 0.0f, 0}, {0.28f, 0.04f, 1.0f}, steel);
        b.Box({x > 0 ? 0.7f : -0.7f, -0.05f, -1.52f}, {0.22f, 0.1f, 0.03f}, lamp);
    }
    return b.Build("TrailerBody");
}

// A trailer wheel: tyre and hub on an axle along X.
MeshPtr TrailerWheel() {
    ShapeBuilder b;
    b.Tube({-0.11f, 0, 0}, {0.11f, 0, 0}, 0.4f, {0.08f, 0.08f, 0.08f, 1});
    b.Tube({-0.12f, 0, 0}, {0.12f, 0, 0}, 0.2f, {0.62f, 0.64f, 0.68f, 1});
    return b.Build("TrailerWheel");
}

// A two-wheeled trailer, its coupling toward `at`'s forward, waiting to be hitched.
Trailer* TowTrailer(GameObject& root, const Vec3& at, const Quat& facing) {
    GameObject* t = Placed(root, "Trailer", at + Vec3(0, 0.9f, 0));
    t->transform().SetRotation(facing);
    t->AddComponent<Trailer>()->coupling = {0, 0, 2.0f};
    t->AddComponent<BoxCollider>(Vec3(1.8f, 0.8f, 3));
    t->AddComponent<Rigidbody>(300.0f);
    // The shapes carry their own colours; a white material shows them as they are.
    static const MeshPtr body = TrailerBody();
    static const MeshPtr tyre = TrailerWheel();
    Model(*t, "Bed", body, Color::White(), {});
    for (float x : {-1.0f, 1.0f}) {
        GameObject* wheel = t->scene().CreateObject("Wheel", t);
        wheel->transform().SetLocalPosition({x, -0.45f, 0});
        // Low friction stands in for rolling: the trailer has no wheel physics of its own.
        wheel->AddComponent<SphereCollider>(0.4f)->SetFriction(0.05f);
        Model(*wheel, "Tyre", tyre, Color::White(), {});
    }
    return t->GetComponent<Trailer>();
}

Quat SpawnFacing(const GameplayWorld& world, int env) {
    const std::vector<Ref<GameObject>>* spawns[] = {
        &world.Env_One_Pos_For_Car, &world.Env_Two_Pos_For_Car, &world.Env_Three_Pos_For_Car,
        &world.Env_Four_Pos_For_Car};
    const auto& list = *spawns[env];
    const GameObject* spawn = list.empty() ? nullptr : list.front().get();
    if (!spawn) return Identity();
    const Vec3 f = spawn->transform().forward();
    return Euler(0, std::atan2(f.x, f.z) * kRad2Deg, 0);
}

void VehicleButtons(Scene& scene, GameObject& canvas) {
    GameObject* ui = scene.Find("DemoUI");
    DemoInterfaceController* demo = ui ? ui->GetComponent<DemoInterfaceController>() : nullptr;
    if (!demo) demo = scene.CreateObject("DemoUI")->AddComponent<DemoInterfaceController>();
    ui::Button* recover = MakeToolButton(canvas, ToolSlot::Recover, "Respawn_Player", "RECOVER");
    Bind(*recover, *demo, "Respawn_Player");
    ui::Button* hitch = MakeToolButton(canvas, ToolSlot::Trailer, "Attach_Trailer", "TRAILER");
    Bind(*hitch, *demo, "Attach_Trailer");
}

}  // namespace

void BuildWorldProps(Scene& scene, GameObject& canvas, const GameplayWorld& world) {
    const int count = std::min<int>(kEnvironmentCount, static_cast<int>(world.Env.size()));
    auto* parking = scene.CreateObject("TrailerParking")->AddComponent<TrailerParking>();
    parking->trailers.resize(static_cast<std::size_t>(count));
    for (int env = 0; env < count; ++env) {
        GameObject* root = world.Env[static_cast<std::size_t>(env)].get();
        if (!root || !Built(world, env)) continue;
        Windmill(*root, BesideSpawn(world, env, -30, 25));
        TurningSign(*root, BesideSpawn(world, env, 16, 8));
        // Behind the spawn, coupling toward the jeep: reverse onto it to hitch.
        parking->trailers[static_cast<std::size_t>(env)] =
            TowTrailer(*root, BesideSpawn(world, env, 0, -9), SpawnFacing(world, env));
    }
    if (GameObject* forest = world.Env.empty() ? nullptr : world.Env[0].get()) {
        // The HUD keeps its mud tool on every map; the patch it shapes is the forest's.
        const bool built = Built(world, 0);
        if (built) EffectShowcase(*forest, BesideSpawn(world, 0, -18, 6));
        auto* brush = scene.CreateObject("MudBrush")->AddComponent<MudBrush>();
        if (built) brush->patch = MudPatch(*forest, BesideSpawn(world, 0, 18, 22));
        brush->worldArea = scene.Find("CameraActive");
        ui::Button* mud = MakeToolButton(canvas, ToolSlot::Mud, "MudBtn", "MUD");
        Bind(*mud, *brush, "Toggle");
    }
    VehicleButtons(scene, canvas);
    BuildOnFoot(scene, canvas);
}

}  // namespace rb
