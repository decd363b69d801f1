/*
 * Builds the pickups' visuals from a small set of primitive meshes and plain coloured materials.
 * MakePickupLooks creates that set once, and the Build functions then hang child objects on a
 * given pickup through Piece, sharing the set instead of making new meshes. They add looks only:
 * no colliders or pickup behaviour.
 */
#include "content/gameplay/pickups/pickup_looks.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace rb {

namespace {

// Position and angles are local to the parent, so a piece follows wherever the pickup is placed.
GameObject* Piece(GameObject& parent, const std::string& name, const MeshPtr& mesh,
                  const MaterialPtr& material, const Vec3& at, const Vec3& euler = Vec3(0)) {
    GameObject* o = parent.scene().CreateObject(name, &parent);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalEulerAngles(euler);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->materials = {material};
    // Marks the renderer as not moving by itself; a piece that is to be animated would need this
    // reconsidered.
    r->SetStandsStill(true);
    return o;
}

MaterialPtr Made(ShaderKind shader, const char* name, const Color& c) {
    MaterialPtr m = Material::Create(shader, name);
    m->color = c;
    return m;
}

}  // namespace

PickupLooks MakePickupLooks() {
    PickupLooks m;
    m.crate = Made(ShaderKind::Lit, "Pickup_Crate", Color(0.45f, 0.2f, 0.65f));
    // Unlit so the edges read as glowing in shade and at dusk alike.
    m.crateGlow = Made(ShaderKind::Unlit, "Pickup_CrateGlow", Color(1.0f, 0.85f, 0.3f));
    m.coin = Made(ShaderKind::Lit, "Pickup_Coin", Color(0.95f, 0.75f, 0.15f));
    m.canRed = Made(ShaderKind::Lit, "Pickup_FuelCan", Color(0.8f, 0.1f, 0.08f));
    m.canCap = Made(ShaderKind::Lit, "Pickup_FuelCap", Color(0.15f, 0.15f, 0.15f));
    m.bolt = Made(ShaderKind::Unlit, "Pickup_Bolt", Color(0.3f, 0.85f, 1.0f));
    m.wrench = Made(ShaderKind::Lit, "Pickup_Wrench", Color(0.7f, 0.72f, 0.75f));
    using namespace primitives;
    m.crateBox = Cube({1.3f, 1.3f, 1.3f});
    // At 1.36 against the crate's 1.3, the band stands out 0.03 on each side, which keeps their
    // faces from coinciding and flickering.
    m.crateBand = Cube({1.36f, 0.12f, 1.36f});
    // Deeper than the crate by 0.04, so it shows 0.02 proud on the front and back faces only.
    m.crateSeal = Cube({0.5f, 0.5f, 1.34f});
    m.crateCoin = Cylinder(0.3f, 0.3f, 0.08f, 20);
    m.can = Cube({0.9f, 1.2f, 0.45f});
    m.canHandle = Cube({0.5f, 0.12f, 0.2f});
    m.canSpout = Cylinder(0.1f, 0.07f, 0.4f, 10);
    m.boltStroke = Cube({0.25f, 0.8f, 0.2f});
    m.boltMiddle = Cube({0.6f, 0.2f, 0.2f});
    m.wrenchHandle = Cube({0.18f, 1.3f, 0.1f});
    m.wrenchJaw = Cube({0.12f, 0.35f, 0.1f});
    m.wrenchRing = Cylinder(0.2f, 0.2f, 0.1f, 14);
    return m;
}

// "Opened" must be created before "Closed", because the child order is what the box behaviours go
// by.
void BuildBoxLooks(GameObject& box, const PickupLooks& m) {
    Scene& s = box.scene();
    GameObject* opened = s.CreateObject("Opened", &box);
    auto* burst = opened->AddComponent<ParticleSystem>();
    burst->looping = false;
    burst->duration = 0.3f;
    // 120 a second for 0.3 s makes about 36 particles, well under the cap of 80.
    burst->emissionRate = 120;
    burst->startLifetime = 0.9f;
    burst->startSpeed = 5;
    burst->startSize = 0.25f;
    burst->shape = ParticleSystem::Shape::Sphere;
    burst->radius = 0.6f;
    burst->startColor = Color(1.0f, 0.9f, 0.4f, 1);
    burst->endColor = Color(0.8f, 0.4f, 1.0f, 0);
    burst->maxParticles = 80;
    // Hidden until the box is opened, so the one-shot burst is not spent when the scene starts.
    opened->SetActive(false);

    GameObject* closed = s.CreateObject("Closed", &box);
    Piece(*closed, "Crate", m.crateBox, m.crate, Vec3(0));
    // Glowing edge bands around the crate, and the coins it pays on its lid.
    for (int i = 0; i < 2; ++i) {
        const float y = i == 0 ? -0.5f : 0.5f;
        Piece(*closed, "Band", m.crateBand, m.crateGlow, {0, y, 0});
    }
    // Turned 45 degrees about z, the square seal reads as a diamond.
    Piece(*closed, "Seal", m.crateSeal, m.crateGlow, Vec3(0), Vec3(0, 0, 45));
    // Coins sit at heights 0.66, 0.75 and 0.84. The step of 0.09 just exceeds their thickness of
    // 0.08, and the middle one is shifted 0.12 sideways so the stack looks uneven.
    for (int i = 0; i < 3; ++i)
        Piece(*closed, "Coin", m.crateCoin, m.coin,
              {0.12f * static_cast<float>(i % 2), 0.66f + 0.09f * static_cast<float>(i), 0});
    auto* sparkle = closed->AddComponent<ParticleSystem>();
    // Three a second living 1.2 s keeps about four alive, within the cap of 8.
    sparkle->emissionRate = 3;
    sparkle->startLifetime = 1.2f;
    sparkle->startSpeed = 0.6f;
    sparkle->startSize = 0.15f;
    sparkle->shape = ParticleSystem::Shape::Sphere;
    sparkle->radius = 0.9f;
    sparkle->startColor = Color(1.0f, 0.95f, 0.6f, 1);
    sparkle->endColor = Color(1.0f, 0.95f, 0.6f, 0);
    sparkle->maxParticles = 8;
}

// The can is centred 0.1 low, spanning -0.7 to 0.5, which leaves room for the handle and the
// spout, tilted outwards, above it.
void BuildFuelCan(GameObject& pickup, const PickupLooks& m) {
    Piece(pickup, "Can", m.can, m.canRed, {0, -0.1f, 0});
    Piece(pickup, "Handle", m.canHandle, m.canRed, {-0.1f, 0.6f, 0});
    Piece(pickup, "Spout", m.canSpout, m.canCap, {0.3f, 0.5f, 0}, Vec3(0, 0, -35));
}

void BuildBolt(GameObject& pickup, const PickupLooks& m) {
    // Three slanted strokes make the zig-zag.
    Piece(pickup, "Upper", m.boltStroke, m.bolt, {0.15f, 0.5f, 0}, Vec3(0, 0, -25));
    // The short bar bridges the upper stroke, set 0.15 to the right, and the lower one, 0.15 to
    // the left.
    Piece(pickup, "Middle", m.boltMiddle, m.bolt, {0, 0.05f, 0}, Vec3(0, 0, -15));
    Piece(pickup, "Lower", m.boltStroke, m.bolt, {-0.15f, -0.4f, 0}, Vec3(0, 0, -25));
}

// The end points follow from the handle: half its length, 0.65, turned 30 degrees gives (-0.325,
// 0.563), rounded to (-0.33, 0.56). Changing the handle's length or angle means working them out
// again.
void BuildWrench(GameObject& pickup, const PickupLooks& m) {
    Piece(pickup, "Handle", m.wrenchHandle, m.wrench, Vec3(0), Vec3(0, 0, 30));
    // The open jaw at the top and the ring at the bottom.
    const Vec3 top(-0.33f, 0.56f, 0), bottom(0.33f, -0.56f, 0);
    // Both jaws take the handle's 30 degrees, so they stay parallel to it with an opening between
    // them.
    Piece(pickup, "JawLeft", m.wrenchJaw, m.wrench, top + Vec3(-0.14f, 0.12f, 0), Vec3(0, 0, 30));
    Piece(pickup, "JawRight", m.wrenchJaw, m.wrench, top + Vec3(0.14f, 0.12f, 0), Vec3(0, 0, 30));
    // Turned 90 degrees about x so the flat face of the cylinder looks along z, in the plane of
    // the handle.
    Piece(pickup, "Ring", m.wrenchRing, m.wrench, bottom, Vec3(90, 0, 0));
}

}  // namespace rb
