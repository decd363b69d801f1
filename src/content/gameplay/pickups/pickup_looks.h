#pragma once
// How the pickups look, made of primitives: a glowing crate with a coin stack on its
// lid for the boxes (they give a surprise and a sum), a fuel can, a lightning bolt for
// the boost and a wrench for the repair. Materials and meshes are shared by every
// pickup of a scene, so a map full of them costs a handful of each and every piece of
// one kind draws in one instanced batch.

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace rb {

class GameObject;

struct PickupLooks {
    MaterialPtr crate, crateGlow, coin, canRed, canCap, bolt, wrench;
    MeshPtr crateBox, crateBand, crateSeal, crateCoin;
    MeshPtr can, canHandle, canSpout;
    MeshPtr boltStroke, boltMiddle;
    MeshPtr wrenchHandle, wrenchJaw, wrenchRing;
};

PickupLooks MakePickupLooks();

// The box's two looks, in the order the box behaviours expect: child 0 "Opened" (a
// burst of sparkles, hidden until opened) and child 1 "Closed" (the crate).
void BuildBoxLooks(GameObject& box, const PickupLooks& m);
void BuildFuelCan(GameObject& pickup, const PickupLooks& m);
void BuildBolt(GameObject& pickup, const PickupLooks& m);
void BuildWrench(GameObject& pickup, const PickupLooks& m);

}  // namespace rb
