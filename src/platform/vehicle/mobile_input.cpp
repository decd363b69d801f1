/*
 * Merges key and pad input with the on-screen controls into one VehicleInputs. Read starts from
 * keys and pads, or from defaults without them, then lets the controls of Instance win wherever
 * they are pushed further. With no Instance, the keys and pads stand alone.
 */
#include "platform/vehicle/mobile_input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace rb {

namespace {
float Pressed(const Ref<MobileInputButton>& b) {
    // A missing or inactive button counts as released.
    const MobileInputButton* p = b.get();
    return p && p->isActiveAndEnabled() ? p->Value() : 0.0f;
}
// The value pushed furthest from 0.
float Strongest(float a, float b) {
    // Compares magnitudes but keeps the sign: 0.4 and -0.7 give -0.7, and a tie keeps a.
    return std::fabs(b) > std::fabs(a) ? b : a;
}
}  // namespace

void MobileInputProvider::OnCreate() {
    // The first provider takes the slot; another created while it is set leaves it alone.
    if (!Instance) Instance = this;
}

void MobileInputProvider::SetSteeringInputType(int type) {
    // Checked before the cast, so a bad number leaves the current type in place.
    if (type < 0 || type > 3) {
        Log::Error(Cat("MobileInputProvider: no steering input type ", type));
        return;
    }
    steeringInputType = static_cast<SteeringInputType>(type);
}

VehicleInputs MobileInputProvider::ReadOnScreen() const {
    VehicleInputs in;
    in.throttle = Pressed(throttleButton);
    in.brake = Pressed(brakeButton);
    in.handbrake = Pressed(handbrakeButton);
    in.boost = Pressed(boostButton) > 0;
    switch (steeringInputType) {
        case SteeringInputType::Buttons:
            // Both buttons fully pressed cancel out to 0.
            in.steer = Pressed(rightButton) - Pressed(leftButton);
            break;
        case SteeringInputType::SteeringWheel:
            if (const MobileSteeringWheel* w = steeringWheel.get(); w && w->isActiveAndEnabled())
                in.steer = std::clamp(w->value, -1.0f, 1.0f);
            break;
        case SteeringInputType::Tilt:
        case SteeringInputType::Joystick:
            break;  // these arrive through the "Horizontal" axis
    }
    return in;
}

VehicleInputs MobileInputProvider::Read() {
    VehicleInputs in = keysAndPads_ ? keysAndPads_->Read() : VehicleInputs{};
    if (const MobileInputProvider* p = Instance.get()) {
        const VehicleInputs s = p->ReadOnScreen();
        // The larger value wins instead of the sum: 0.4 and 0.7 give 0.7.
        in.throttle = std::max(in.throttle, s.throttle);
        in.brake = std::max(in.brake, s.brake);
        in.handbrake = std::max(in.handbrake, s.handbrake);
        in.steer = Strongest(in.steer, s.steer);
        in.boost = in.boost || s.boost;
    }
    in.throttle = std::clamp(in.throttle, 0.0f, 1.0f);
    in.brake = std::clamp(in.brake, 0.0f, 1.0f);
    in.steer = std::clamp(in.steer, -1.0f, 1.0f);
    return in;
}

}  // namespace rb
