#pragma once
// Flip-over: turns an overturned vehicle back onto its wheels, gradually. FlipOver()
// starts the routine on the controller: the car is lifted by liftHeight and turned
// upright about its forward direction over flipDuration seconds, its velocities
// held at 0, then released. With autoFlip the routine starts by itself once the car
// has lain overturned (up axis below upThreshold) and slow for flipDelay seconds.

#include "platform/core/routine.h"
#include "platform/vehicle/vehicle_component.h"

namespace rb {

class FlipOverModule final : public VehicleComponent {
  public:
    FlipOverModule() : VehicleComponent("FlipOver") {}

    bool autoFlip = false;
    float flipDelay = 3;
    float flipDuration = 1;
    float liftHeight = 1;
    float upThreshold = 0.3f;  // the car's up axis · world up below this: overturned

    bool flipping() const { return flipping_; }
    bool IsOverturned() const;
    // Starts the gradual flip-over routine on the controller (refused while one runs,
    // without a controller, or when the controller's object is inactive).
    bool FlipOver();
    // The routine itself.
    Routine FlipOverRoutine();
    // The game's HUD entry: starts the gradual flip-over routine on the vehicle.
    void kelo() { FlipOver(); }

  private:
    friend class VehicleController;
    bool flipping_ = false;
    float overturnedFor_ = 0;
};

}  // namespace rb
