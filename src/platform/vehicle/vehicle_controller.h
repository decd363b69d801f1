#pragma once
// The vehicle controller: on a car's root object, beside its Rigidbody (the chassis).
// It runs Bullet's raycast vehicle with four (or more) wheels — suspension, tyre grip,
// steering, brakes, handbrake — and, every Bullet sub-step, its parts: the powertrain,
// brakes, steering, fuel, nitrous, damage, ground detection, flip-over and the trailer
// hitch. The vehicle is an action of the physics world, so it runs at the world's
// sub-step rate (the controller raises the world to `substeps` per 0.02 s step).
//
//   auto* body = car->AddComponent<Rigidbody>(1500.0f);
//   auto* vc = car->AddComponent<VehicleController>();
//   vc->wheels = {{.position = {-0.8f, -0.2f, 1.3f}, .front = true}, ...};
//
// Inputs: the active vehicle (vehicle_manager.h) reads MobileInputProvider::Read()
// (the keys and pads the session handed over, and the on-screen controls) each physics
// step; any vehicle takes held inputs (HoldInputs) instead, until
// ReleaseInputs. Other vehicles stand with the handbrake on.
//
// Wheel models: each wheel's `model` object (a child of the car) is moved to the
// wheel's pose after every physics step.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_types.h"
#include "platform/vehicle/brakes.h"
#include "platform/vehicle/damage_module.h"
#include "platform/vehicle/flip_over_module.h"
#include "platform/vehicle/fuel_module.h"
#include "platform/vehicle/ground_detection.h"
#include "platform/vehicle/mobile_input.h"
#include "platform/vehicle/nitrous_module.h"
#include "platform/vehicle/powertrain.h"
#include "platform/vehicle/trailer_hitch.h"
#include "platform/vehicle/vehicle_component.h"
#include "platform/vehicle/vehicle_sleep.h"

namespace rb {

class Rigidbody;
class GameObject;
class PhysicsWorld;
class Engine;
namespace vehicle_detail {
class RaycastCar;
}

// A hit the car took: what stopping its closing speed took (N s), per tonne of the car,
// and where.
struct VehicleImpact {
    float impulse = 0;
    float perTonne = 0;
    Vec3 point{0, 0, 0};
};

struct WheelSettings {
    Vec3 position{0, 0, 0};  // suspension top, in the car's local space
    float radius = 0.4f;
    bool front = false;
    bool left = false;  // by default: position.x < 0
    Ref<GameObject> model;
};

class VehicleController final : public Behaviour {
    RB_CLASS(VehicleController)
  public:
    VehicleController();
    ~VehicleController() override;

    // --- designer values (set before the car's first physics step) -------------
    std::vector<WheelSettings> wheels;
    float suspensionRestLength = 0.35f;
    float suspensionTravel = 0.25f;  // metres either way
    float suspensionStiffness = 35;  // per unit of mass (Bullet's scale)
    // The bump stop: past this compression (metres) the spring stiffens by
    // bumpStopStiffness (per unit of mass, per metre past it), so a kicker's curve or a
    // hard landing is carried on the wheels instead of on the body's underside.
    float bumpStopAt = 0.2f;
    float bumpStopStiffness = 350;
    float dampingCompression = 2.5f;
    float dampingRelaxation = 3.5f;
    float tyreFriction = 1.6f;  // times the surface's grip
    float rollInfluence = 0.2f;
    float airDrag = 0.9f;  // N per (m/s)²
    int substeps = 3;      // Bullet sub-steps per 0.02 s step (150 Hz)
    LayerMask groundLayers = kDefaultRaycastLayers;
    // How far behind the car the follow camera sits.
    float FollowDistance = 7;
    // What each part starts as; filled with every part, enabled, when empty.
    VehicleStateSettings stateSettings;

    // Called for every hit the car takes, whatever its size (shake, sound, debris).
    std::vector<std::function<void(const VehicleImpact&)>> onImpact;

    // --- parts ----------------------------------------------------------------
    Powertrain powertrain;
    Brakes brakes;
    Steering steering;
    FuelModule fuelModule;
    NitrousModule nitrous;
    DamageModule damageModule;
    FlipOverModule flipOver;
    TrailerHitch trailerHitch;
    GroundDetection groundDetection;

    // The component list with its stored count and initialized flag. The controller
    // initializes itself on create: builds the list, gives each part this controller,
    // loads their states.
    std::vector<VehicleComponent*>& GetVehicleComponents();  // built if absent
    std::vector<VehicleComponent*> vehicleComponents;
    int componentCount = 0;
    bool initialized = false;
    // Out of range: null.
    VehicleComponent* component(int index) const;

    // --- state ----------------------------------------------------------------
    Rigidbody* body() const;
    // Speed along the car's forward axis, m/s: negative backwards.
    float speed() const;
    int currentGear() const { return powertrain.transmission.gear(); }
    // The pedal that drives the car in its gear and the one that brakes it, this step
    // (0..1). The automatic box reverses on the brake pedal, so in its reverse the two
    // swap; a gearbox shifted by hand drives on the throttle in every gear.
    float DrivePedal() const;
    float BrakePedal() const;
    float heading() const;  // degrees 0..360 about up, 0 along +Z, 90 along +X
    int wheelCount() const { return static_cast<int>(wheels.size()); }
    bool WheelInContact(int wheel) const;
    float WheelDriveForce(int wheel) const;  // newtons, the last sub-step
    // The ground under the wheel the last sub-step (null: in the air or plain ground).
    const SurfacePreset* WheelSurface(int wheel) const;
    // Wheels touching nothing, the last sub-step.
    int WheelsOffTheGround() const;
    // The wheel's world pose (its position when not simulated).
    Vec3 WheelPosition(int wheel) const;
    // Where the wheel touches the ground (its lowest point when in the air).
    Vec3 WheelContactPoint(int wheel) const;
    // How far past its grip the wheel's tyre was the last sub-step: 0 holding, toward 1
    // as it slides sideways, spins under more drive than it holds, or locks under more
    // brake than it holds (then by the speed it slides over the ground at, full at 3 m/s).
    float WheelSkid(int wheel) const;

    void HoldInputs(const VehicleInputs& inputs) { held_ = inputs; }
    void ReleaseInputs() { held_.reset(); }
    const VehicleInputs& lastInputs() const { return inputs_; }

    // Moves the car to a pose at rest (velocities 0, suspension settled fresh) and
    // brings the drivetrain to a standing start (idle revs, see ToStandingStart), so
    // it drives off as from a fresh spawn wherever it is put. A pose that is not
    // finite is refused with a logged error; the car stays where it is.
    void PlaceAt(const Vec3& position, const Quat& rotation);
    // The drivetrain part of PlaceAt, for moves that bring the car to rest themselves.
    void ToStandingStart();
    // Times a NaN or an infinity was found in the car's state and the car put back at
    // its last sound pose.
    int stateRestores() const { return stateRestores_; }
    // Asleep at rest (vehicle_sleep.h): no wheel rays, no Bullet updates, until it is
    // driven, hit, pushed, placed or its ground changes.
    bool sleeping() const { return sleep_.asleep(); }

    // For the parts: the world the car runs in (null before its first step).
    PhysicsWorld* world() const;
    // Runs one Bullet sub-step of the parts (called by the vehicle action).
    void SubStep(float dt);
    // A sub-step of a sleeping car: only the idling engine's fuel. False, doing
    // nothing, when the car is awake or was woken inside this step (a contact, a
    // teleport): then the sub-step runs in full.
    bool SleepingSubStep(float dt);

  protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void PerPhysicsStep() override;
    void LatePerFrame() override;

  private:
    bool EnsureVehicle();
    void RemoveVehicle();
    void ListenForHits(Rigidbody& rb);
    void ReadInputs();
    void RunPowertrain(float dt, float forwardSpeed);
    void RunFuel(float dt, float pedal);
    void UpdateWheelModels();
    // Checked before each physics step and each Bullet sub-step: a NaN or an infinity
    // in the pose, velocities, revs, fuel or steering (from a bad input or a step that
    // blew up) would spread to everything that reads the car, so the car goes back to
    // the last state that was sound, at rest.
    struct SoundState {
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
        float fuel = 0;
        float rpm = 0;
    };
    const char* UnsoundPart() const;  // null when every value is finite
    void GuardState();

    std::unique_ptr<vehicle_detail::RaycastCar> car_;
    PhysicsWorld* world_ = nullptr;
    const Engine* engine_ = nullptr;
    std::optional<VehicleInputs> held_;
    VehicleInputs inputs_;
    std::vector<float> driveForces_;
    bool listening_ = false;
    std::optional<SoundState> lastSound_;
    int stateRestores_ = 0;
    VehicleSleep sleep_;
    bool wheelsPosedAsleep_ = false;  // the wheel models set once since it fell asleep
};

}  // namespace rb
