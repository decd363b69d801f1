#pragma once
// Ground detection: the surface under each wheel, from the vehicle's ground preset
// (surface.h), found again every sub-step from the wheel's ray hit, through a cache of
// what each collider met says about its ground (surface_cache.h). The wheels' grip and
// rolling drag follow the surface.

#include <vector>

#include "platform/vehicle/surface.h"
#include "platform/vehicle/surface_cache.h"
#include "platform/vehicle/vehicle_component.h"

namespace rb {

class GroundDetection final : public VehicleComponent {
  public:
    GroundDetection() : VehicleComponent("GroundDetection") {}

    // The preset the vehicle refers to (shared, not copied); null: plain ground.
    GroundDetectionPresetPtr preset;
    // The surface under each wheel at the last sub-step (null: in the air or plain).
    std::vector<const SurfacePreset*> wheelSurfaces;
    // What the wheels' colliders say about their ground, kept between sub-steps.
    SurfaceCache surfaceCache;
};

}  // namespace rb
