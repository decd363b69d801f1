/*
 * Builds driving inputs from the current axes and buttons, splitting the signed vertical axis:
 * -0.4 becomes throttle 0 and brake 0.4, never both positive.
 */
#include "app/session/device_driving.h"

#include <algorithm>

#include "platform/input/input.h"

namespace rb {

VehicleInputs DeviceDriving::Read() const {
    VehicleInputs in;
    const float vertical = Input::GetAxis("Vertical");
    in.throttle = std::max(0.0f, vertical);
    in.brake = std::max(0.0f, -vertical);
    in.steer = Input::GetAxis("Horizontal");
    in.handbrake = Input::GetButton("Handbrake") ? 1.0f : 0.0f;
    in.boost = Input::GetButton("Boost");
    return in;
}

}  // namespace rb
