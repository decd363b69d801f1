#pragma once
// How the pickups look, made of primitives: a glowing crate with a coin stack on its
// lid for the boxes (they give a surprise and a sum), a fuel can, a lightning bolt for
// the boost and a wrench for the repair. Materials are shared by every pickup of a
// scene, so a map full of them costs a handful of materials.

#include "platform/render/material.h"

namespace rb {

class GameObject;

struct PickupMaterials {
    MaterialPtr crate, crateGlow, coin, canRed, canCap, bolt, wrench;
};

PickupMaterials MakePickupMaterials();

// The box's two looks, in the order the box behaviours expect: child 0 "Opened" (a
// burst of sparkles, hidden until opened) and child 1 "Closed" (the crate).
void BuildBoxLooks(GameObject& box, const PickupMaterials& m);
void BuildFuelCan(GameObject& pickup, const PickupMaterials& m);
void BuildBolt(GameObject& pickup, const PickupMaterials& m);
void BuildWrench(GameObject& pickup, const PickupMaterials& m);

}  // namespace rb
