#include "content/gameplay/missions/gate_looks.h"

#include <tuple>

#include "content/art/mesh_part.h"
#include "gameplay/missions/direction_script.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"

namespace rb {

namespace {

// Above the jeep's roof, level with the same height over the gate's base.
constexpr float kArrowLift = 2.2f;  // just over the roll cage, low enough for every chase view

MaterialPtr Coloured(ShaderKind shader, const char* name, const Color& color) {
    MaterialPtr m = Material::Create(shader, name);
    m->color = color;
    return m;
}

}  // namespace

GateLooks MakeGateLooks() {
    GateLooks l;
    l.post = primitives::Cylinder(0.18f, 0.18f, 1, 8);
    l.banner = primitives::Cube();
    l.arrow = primitives::Cylinder(0.5f, 0, 1.8f, 8);
    l.pole = Coloured(ShaderKind::Lit, "GatePost", Color(0.92f, 0.92f, 0.90f, 1));
    l.gate = Coloured(ShaderKind::Unlit, "GateBanner", Color(1.0f, 0.80f, 0.10f, 1));
    l.finish = Coloured(ShaderKind::Unlit, "GateFinish", Color(0.90f, 0.12f, 0.10f, 1));
    l.pointer = Coloured(ShaderKind::Unlit, "CourseArrow", Color(0.20f, 0.95f, 0.35f, 1));
    return l;
}

void DressGate(GameObject& gate, const GateLooks& looks, bool end, float leftDrop,
               float rightDrop) {
    // Posts grow from the ground under them to the banner, a little into the ground.
    const float sink = 0.3f;
    for (const auto& [name, x, drop] : {std::tuple{"PostL", -kGateHalfWidth, leftDrop},
                                        std::tuple{"PostR", kGateHalfWidth, rightDrop}})
        MeshPart(gate, name, looks.post, looks.pole, Vec3(x, -drop - sink, 0),
                 Vec3(1, kGateTop + drop + sink, 1));
    // The end gate's banner is deeper as well as red, to read as the finish from afar.
    const float depth = end ? 1.8f : 1.1f;
    MeshPart(gate, "Banner", looks.banner, end ? looks.finish : looks.gate,
             Vec3(0, kGateTop - depth * 0.5f, 0), Vec3(2 * kGateHalfWidth + 0.4f, depth, 0.2f));
}

void AddArrow(GameObject& gate, const GateLooks& looks, const Vec3& from) {
    GameObject* arrow = gate.scene().CreateObject("Arrow", &gate);
    const Vec3 lift(0, kArrowLift, 0);
    arrow->transform().SetPosition(from + lift);
    auto* direction = arrow->AddComponent<DirectionScript>();
    direction->_target = &gate;
    direction->offset = lift;
    direction->targetoffset = lift;
    arrow->transform().LookAt(gate.transform().position() + lift, axis::Up);
    // The cone lies along the arrow's forward axis, tip first, centred on it.
    GameObject* cone =
        MeshPart(*arrow, "ArrowMesh", looks.arrow, looks.pointer, Vec3(0, 0, -0.6f), Vec3(0.7f));
    // Its tip dips toward the ground ahead, so a camera behind the jeep sees which way
    // it points rather than only its round base.
    cone->transform().SetLocalRotation(Euler(125, 0, 0));
    if (auto* r = cone->GetComponent<MeshRenderer>()) r->castShadows = false;
}

}  // namespace rb
