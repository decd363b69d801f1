#pragma once
// The parts the shop fits on every car, as meshes made once for the run: six front
// bumpers, six hoods, six rear bumpers, six roof racks and cages and eleven roof light
// bars. Each is several shapes merged into one mesh whose vertex colours give steel,
// chrome, lamp glass and openings; hoods are left white so they wear the body's paint.
// Sizes fit a car about 1.9 m wide; the garage scales them to each car.

#include <vector>

#include "platform/render/mesh.h"

namespace rb {

struct PartMeshes {
    std::vector<MeshPtr> front, hood, rear, cage, light;
};

const PartMeshes& ShopPartMeshes();

}  // namespace rb
