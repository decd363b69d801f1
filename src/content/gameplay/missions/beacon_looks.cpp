/*
 * Maps a mission kind to its colour, icon and name, and builds the beacon that marks a mission
 * start. The meshes and the materials of each kind are made when the first beacon is added and
 * then shared, so changing one of those materials alters every beacon of its kind. The kind's
 * number indexes the material arrays, so the enum must run from zero without holes and agree with
 * kMissionKinds.
 */
#include "content/gameplay/missions/beacon_looks.h"

#include <array>

#include "content/art/mesh_part.h"
#include "controls/world/constant_rotation.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace rb {

Color MissionColor(MissionKind kind) {
    switch (kind) {
        case MissionKind::Checkpoint:
            return {0.40f, 0.82f, 0.28f, 1};
        case MissionKind::TimeTrial:
            return {0.98f, 0.70f, 0.22f, 1};
        case MissionKind::Stunt:
            return {0.95f, 0.33f, 0.24f, 1};
    }
    // White stands in for a value outside the enum.
    return Color::White();
}

hud::Icon MissionIcon(MissionKind kind) {
    switch (kind) {
        case MissionKind::Checkpoint:
            return hud::Icon::Checkpoint;
        case MissionKind::TimeTrial:
            return hud::Icon::TimeTrial;
        case MissionKind::Stunt:
            return hud::Icon::Stunt;
    }
    return hud::Icon::Gate;
}

const char* MissionKindName(MissionKind kind) {
    switch (kind) {
        case MissionKind::Checkpoint:
            return "Checkpoint";
        case MissionKind::TimeTrial:
            return "TimeTrial";
        case MissionKind::Stunt:
            return "Stunt";
    }
    // An unknown kind gives an empty string, so the result is never null.
    return "";
}

namespace {

// The shapes are the same for each kind and only the materials differ, hence one mesh but an array
// of materials for each part.
struct Looks {
    MeshPtr column = primitives::Cylinder(1.8f, 1.0f, 60, 12);
    MeshPtr pad = primitives::Cylinder(4.5f, 4.5f, 0.06f, 24);
    MeshPtr sign = primitives::Cube({3.4f, 3.4f, 0.2f});
    std::array<MaterialPtr, kMissionKinds> light, ground, face;
};

// Shared by every beacon of every scene: made once.
const Looks& BeaconLooks() {
    // The local static puts the work off until the first call, and the lambda fills the whole set
    // before it can be read.
    static const Looks looks = [] {
        Looks l;
        for (int k = 0; k < kMissionKinds; ++k) {
            const auto kind = static_cast<MissionKind>(k);
            const Color c = MissionColor(kind);
            l.light[k] = Material::Create(ShaderKind::Transparent, "BeaconLight");
            // The kind's colour is opaque, so its alpha is replaced here to let the world show
            // through.
            l.light[k]->color = Color(c.r, c.g, c.b, 0.4f);
            l.ground[k] = Material::Create(ShaderKind::Transparent, "BeaconPad");
            l.ground[k]->color = Color(c.r, c.g, c.b, 0.55f);
            l.face[k] = Material::Create(ShaderKind::Unlit, "BeaconSign");
            // The kind's colour goes into the sign's texture instead, so the material itself stays
            // white.
            l.face[k]->color = Color::White();
            l.face[k]->mainTexture = hud::SignTexture(MissionIcon(kind), c);
        }
        return l;
    }();
    return looks;
}

// A part of the beacon: light needs no shadow.
GameObject* Part(GameObject& parent, const char* name, const MeshPtr& mesh,
                 const MaterialPtr& material, const Vec3& at) {
    GameObject* o = MeshPart(parent, name, mesh, material, at);
    if (auto* r = o->GetComponent<MeshRenderer>()) r->castShadows = false;
    return o;
}

}  // namespace

// The kind indexes the materials unchecked, so it must be one of the enum's values.
GameObject* AddBeacon(GameObject& trigger, MissionKind kind, float lift) {
    const Looks& looks = BeaconLooks();
    const auto k = static_cast<std::size_t>(kind);
    GameObject* beacon = trigger.scene().CreateObject("Beacon", &trigger);
    // Drops the beacon's origin to the ground, so the heights below count from there: with a lift
    // of 1.5 it sits 1.5 under the trigger's origin.
    beacon->transform().SetLocalPosition({0, -lift, 0});
    Part(*beacon, "Column", looks.column, looks.light[k], Vec3(0));
    // Raised slightly so that the pad's underside does not share a plane with flat ground.
    Part(*beacon, "Pad", looks.pad, looks.ground[k], Vec3(0, 0.03f, 0));
    // The sign is 3.4 high and centred at 8, so it spans 6.3 to 9.7.
    GameObject* sign = Part(*beacon, "Sign", looks.sign, looks.face[k], Vec3(0, 8, 0));
    sign->AddComponent<ConstantRotation>()->rotationSpeed = 45;
    return beacon;
}

}  // namespace rb
