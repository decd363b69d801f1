#pragma once
// The active-vehicle manager: which vehicle the player drives. Every controller
// registers here when created (in creation order) and becomes the current vehicle
// of the overview (the one before it moves to previous). The active vehicle is the
// overview's current vehicle while it lives, else the registered vehicle at
// activeVehicleIndex, else none.

#include <vector>

#include "platform/core/ref.h"

namespace rb {

class VehicleController;

struct VehicleOverview {
    Ref<VehicleController> current;
    Ref<VehicleController> previous;
};

class VehicleManager {
  public:
    static inline int activeVehicleIndex = 0;
    static inline VehicleOverview overview;

    static VehicleController* ActiveVehicle();
    // Live registered vehicles, in creation order.
    static std::vector<VehicleController*> Vehicles();
    static void Register(VehicleController& vehicle);
    static void Unregister(VehicleController& vehicle);
    // Makes `vehicle` current (the current one becomes previous) and points the index
    // at it.
    static void SetActive(VehicleController& vehicle);
};

}  // namespace rb
