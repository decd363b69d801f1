#pragma once
// The powertrain: engine → transmission → one differential → the driven wheels.
//
// The engine turns throttle and revs into torque through its torque curve. The
// transmission has reverse (-1), neutral (0) and forward gears (1..n). While automatic
// it shifts by itself: up past shiftUpRpm, down below shiftDownRpm, into reverse when
// the car is nearly stopped and only the brake is held, back into first when the
// throttle is pressed again. Not automatic, it holds the gear it is given. Its output
// is one of the powertrain's differentials; switching the output takes effect at the
// next sub-step.
//
// A differential splits the drive torque over the wheels and limits it by their grip:
//   - frontShare is the part that goes to the front axle (0: rear drive);
//   - open (not locked): each axle's two wheels get equal torque, so the axle passes
//     no more than twice what its weaker wheel can hold; with both axles driven the
//     axle with less grip for its share limits the other as well;
//   - locked: every driven wheel turns together, so the torque goes where the grip is
//     and the whole drive is limited only by the sum of their grip.
// On a slope the weight moves onto the rear wheels and the front wheels lift, so rear
// drive, open four-wheel drive and locked four-wheel drive climb differently.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/vehicle/vehicle_component.h"

namespace rb {

class VehicleEngine final : public VehicleComponent {
  public:
    VehicleEngine() : VehicleComponent("Engine") {}

    // Torque curve: (rpm, newton metres) points in rising rpm, linearly interpolated.
    std::vector<Vec2> torqueCurve{{1000, 220}, {2500, 330}, {4000, 340}, {5500, 280}, {6500, 200}};
    float idleRpm = 900;
    float maxRpm = 6500;  // rev limiter: no torque above
    float rpm = 900;
    bool running = true;         // false: no torque (out of fuel, or stopped)
    float torqueMultiplier = 1;  // nitrous and damage scale the torque (set each step)

    // The curve's torque at `atRpm` (clamped to the curve's ends), 0 above maxRpm.
    float TorqueAt(float atRpm) const;
};

class Transmission final : public VehicleComponent {
  public:
    Transmission() : VehicleComponent("Transmission") {}

    std::vector<float> forwardRatios{3.8f, 2.2f, 1.5f, 1.1f, 0.85f};
    float reverseRatio = 3.6f;
    float finalDrive = 3.9f;
    float efficiency = 0.85f;
    float shiftUpRpm = 5600;
    float shiftDownRpm = 2200;
    float shiftTime = 0.2f;  // seconds without drive while a gear changes
    bool automatic = true;

    // -1 reverse, 0 neutral, 1..n forward.
    int gear() const { return gear_; }
    // Out of range: clamped.
    void SetGear(int gear);
    int forwardGearCount() const { return static_cast<int>(forwardRatios.size()); }
    // Ratio of the current gear (0 in neutral, negative in reverse), final drive
    // included.
    float Ratio() const;
    bool shifting() const { return shiftLeft_ > 0; }
    // A standing start, as every placement of the car leaves it: neutral for the
    // automatic box (it takes first on the throttle), first for a box shifted by hand;
    // no shift under way. Whether it shifts by itself stays as it was.
    void ToStandingStart();

    // The differential the output drives (null: none, nothing is driven).
    class Differential* output() const {
        return output_;
    }
    void SetOutput(class Differential* differential) { output_ = differential; }

  private:
    friend class VehicleController;
    int gear_ = 0;
    float shiftLeft_ = 0;
    class Differential* output_ = nullptr;
};

class Differential final : public VehicleComponent {
  public:
    explicit Differential(std::string name, float frontShare = 0, bool locked = false)
        : VehicleComponent(std::move(name)), frontShare(frontShare), locked(locked) {}
    float frontShare;
    bool locked;
};

// The engine, the transmission and the differentials the transmission can drive.
struct Powertrain {
    VehicleEngine engine;
    Transmission transmission;
    // Rear drive, four-wheel drive, four-wheel drive locked, unless a car sets others.
    std::vector<std::unique_ptr<Differential>> differentials;

    Powertrain();
    // Null when out of range.
    Differential* differential(int index) const;
    int differentialCount() const { return static_cast<int>(differentials.size()); }
};

// Splits `force` (newtons at the tyres, summed) over wheels by a differential. `front`
// and `left` say where each wheel sits; `grip` is the force each wheel's tyre can pass
// (0 in the air). Returns the force per wheel.
std::vector<float> SplitDrive(const Differential& diff, float force, const std::vector<bool>& front,
                              const std::vector<bool>& left, const std::vector<float>& grip);

}  // namespace rb
