#pragma once
// The driver's keys and pads as the vehicle package reads them: the "Vertical" axis
// is throttle forward and brake back, "Horizontal" steers, and the "Handbrake" and
// "Boost" buttons. The session hands one to the vehicle package for its run.

#include "platform/vehicle/mobile_input.h"

namespace rb {

class DeviceDriving final : public KeysAndPads {
  public:
    VehicleInputs Read() const override;
};

}  // namespace rb
