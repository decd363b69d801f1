#pragma once
// How a course gate looks: two posts standing on the ground and a banner across them,
// yellow on the gates along the way and red on the end gate; and the arrow above the
// jeep that points at the gate to drive through next. Meshes and materials are made
// once and shared by every gate.

#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace rb {

class GameObject;

struct GateLooks {
    MeshPtr post;
    MeshPtr banner;
    MeshPtr arrow;
    MaterialPtr pole;
    MaterialPtr gate;
    MaterialPtr finish;
    MaterialPtr pointer;
};

inline constexpr float kGateHalfWidth = 5.5f;  // from the gate's centre to a post
inline constexpr float kGateTop = 5.8f;        // banner top above the gate's base

GateLooks MakeGateLooks();

// Posts and banner under `gate`, whose origin is the gate's base on the ground and
// which faces the way the course runs. `leftDrop` and `rightDrop` are how far the
// ground under each post lies below the base, so both posts reach the ground.
void DressGate(GameObject& gate, const GateLooks& looks, bool end, float leftDrop, float rightDrop);

// The direction arrow of `gate`: it starts at `from` (where the jeep is when the gate
// shows) and follows the jeep from then on, pointing at the gate.
void AddArrow(GameObject& gate, const GateLooks& looks, const Vec3& from);

}  // namespace rb
