#pragma once
// The mobile input provider: where the active vehicle's driver inputs come from.
// Keyboard and gamepad (a KeysAndPads source, which whoever runs the game hands over:
// the vehicle package reads no device itself) and the on-screen controls all go
// through it, and the strongest source wins for each input.
//
// On-screen controls are MobileInputButton behaviours (a pressed flag, set by the HUD
// widget or by code) and one MobileSteeringWheel (a value -1..1). The provider reads
// the steering from the wheel or from the left and right buttons, as its
// steeringInputType says. One provider per scene registers itself in Instance.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace rb {

// Values are fixed: scenes and settings store them as numbers.
enum class SteeringInputType {
    Tilt = 0,           // phone tilt (read as the "Horizontal" axis)
    Joystick = 1,       // the on-screen joystick (the "Horizontal" axis)
    SteeringWheel = 2,  // the on-screen steering wheel
    Buttons = 3,        // the left and right buttons
};

// What a button does in the provider.
enum class MobileButtonRole { Throttle, Brake, Handbrake, Left, Right, Boost, None };

class MobileInputButton final : public Behaviour {
    RB_CLASS(MobileInputButton)
  public:
    MobileButtonRole role = MobileButtonRole::None;
    bool pressed = false;
    // 0..1 while pressed (for buttons that ramp); pressed alone reads as 1.
    float Value() const { return pressed ? 1.0f : 0.0f; }

  protected:
    void OnDeactivate() override { pressed = false; }
};

class MobileSteeringWheel final : public Behaviour {
    RB_CLASS(MobileSteeringWheel)
  public:
    float value = 0;  // -1 full left .. 1 full right
};

// One step's driver inputs.
struct VehicleInputs {
    float throttle = 0;   // 0..1
    float brake = 0;      // 0..1 (brake, or reverse once stopped)
    float steer = 0;      // -1 left .. 1 right
    float handbrake = 0;  // 0..1
    bool boost = false;
};

// The driver's keys and pads, read once per physics step.
class KeysAndPads {
  public:
    virtual ~KeysAndPads() = default;
    virtual VehicleInputs Read() const = 0;
};

class MobileInputProvider final : public Behaviour {
    RB_CLASS(MobileInputProvider)
  public:
    static inline Ref<MobileInputProvider> Instance;

    SteeringInputType steeringInputType = SteeringInputType::Buttons;
    Ref<MobileInputButton> throttleButton;
    Ref<MobileInputButton> brakeButton;
    Ref<MobileInputButton> handbrakeButton;
    Ref<MobileInputButton> leftButton;
    Ref<MobileInputButton> rightButton;
    Ref<MobileInputButton> boostButton;
    Ref<MobileSteeringWheel> steeringWheel;

    void SetSteeringInputType(SteeringInputType type) { steeringInputType = type; }
    void SetSteeringInputType(int type);  // 0..3; other values log an error
    // This frame's inputs from the on-screen controls only.
    VehicleInputs ReadOnScreen() const;

    // Keys, pads and the registered provider's on-screen controls, strongest wins.
    static VehicleInputs Read();
    // Where keys and pads come from (null: none, the on-screen controls alone drive).
    // The source outlives its use or is set back to null first.
    static void UseKeysAndPads(const KeysAndPads* source) { keysAndPads_ = source; }

  protected:
    void OnCreate() override;

  private:
    static inline const KeysAndPads* keysAndPads_ = nullptr;
};

}  // namespace rb
