/*
 * Drives a car through Bullet's raycast vehicle: the parts turn inputs into steering, drive and
 * brake values, and Bullet turns those into wheel forces. PerPhysicsStep() comes first; it builds
 * or rebuilds the vehicle, reads the inputs and readies the trailer joint. Bullet then calls
 * updateAction() in each sub-step, where SubStep() works from the wheel contacts of the previous
 * ray pass before updateVehicle() casts new rays. LatePerFrame() poses the wheel models from the
 * result. The world holds a plain pointer to the vehicle, so RemoveVehicle() has to take it out
 * before freeing it.
 */
#include "platform/vehicle/vehicle_controller.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics.h"
#include "platform/vehicle/raycast_car.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

using bullet::ToBt;
using bullet::ToGlm;

namespace vehicle_detail {

void RaycastCar::updateAction(btCollisionWorld*, btScalar dt) {
    ForgetGoneHits();
    // A sleeping car skips the ray pass too, so its wheels keep the contacts they had when it fell
    // asleep.
    if (controller_.SleepingSubStep(static_cast<float>(dt))) return;
    // Runs before updateVehicle(), which consumes the engine force, brake, steering and friction
    // set here.
    controller_.SubStep(static_cast<float>(dt));
    caster.BeginPass(*this);
    updateVehicle(dt);
    caster.EndPass();
    // The contact flags are copied because Bullet's updateWheelTransform(), which
    // UpdateWheelModels() calls, clears the flag in the wheel info.
    contacts_.resize(static_cast<std::size_t>(getNumWheels()));
    for (int i = 0; i < getNumWheels(); ++i)
        contacts_[static_cast<std::size_t>(i)] = getWheelInfo(i).m_raycastInfo.m_isInContact;
}

}  // namespace vehicle_detail

VehicleController::VehicleController() = default;

VehicleController::~VehicleController() {
    RemoveVehicle();
}

std::vector<VehicleComponent*>& VehicleController::GetVehicleComponents() {
    // The list is built once and holds plain pointers into this controller, so the differentials
    // must exist before the first call and stay in place afterwards. component() only reads the
    // list and returns null while it is empty.
    if (vehicleComponents.empty()) {
        vehicleComponents = {&powertrain.engine, &powertrain.transmission};
        for (const auto& d : powertrain.differentials) vehicleComponents.push_back(d.get());
        for (VehicleComponent* c : std::initializer_list<VehicleComponent*>{
                 &brakes, &steering, &fuelModule, &nitrous, &damageModule, &flipOver, &trailerHitch,
                 &groundDetection})
            vehicleComponents.push_back(c);
    }
    return vehicleComponents;
}

VehicleComponent* VehicleController::component(int index) const {
    if (index < 0 || index >= static_cast<int>(vehicleComponents.size())) return nullptr;
    return vehicleComponents[static_cast<std::size_t>(index)];
}

Rigidbody* VehicleController::body() const {
    return gameObject().GetComponent<Rigidbody>();
}

PhysicsWorld* VehicleController::world() const {
    // The stored world pointer is only compared, not followed, until the engine confirms that this
    // is still its world; otherwise the body is asked.
    if (world_ && engine_ && PhysicsWorld::Of(*engine_) == world_) return world_;
    const Rigidbody* rb = body();
    return rb ? rb->world() : nullptr;
}

float VehicleController::speed() const {
    const Rigidbody* rb = body();
    if (!rb) return 0;
    // The velocity's share along the car's nose: negative in reverse, and zero when sliding purely
    // sideways.
    return glm::dot(rb->velocity(), transform().forward());
}

float VehicleController::heading() const {
    Vec3 f = transform().forward();
    // Zero degrees is +Z and 90 is +X. Facing -X gives atan2(-1, 0) = -90, which becomes 270.
    float deg = std::atan2(f.x, f.z) * kRad2Deg;
    if (deg < 0) deg += 360;
    // A tiny negative angle plus 360 can round to exactly 360, so it is folded to 0 to keep the
    // result below 360.
    return deg >= 360 ? 0 : deg;
}

float VehicleController::DrivePedal() const {
    const Transmission& gearbox = powertrain.transmission;
    // In automatic reverse the two pedals swap roles: the brake input drives the car backwards and
    // the throttle slows it. BrakePedal() is the mirror of this, and both follow the gear at the
    // moment of the call.
    return gearbox.automatic && gearbox.gear() < 0 ? brakes.brakeInput : brakes.throttleInput;
}

float VehicleController::BrakePedal() const {
    const Transmission& gearbox = powertrain.transmission;
    return gearbox.automatic && gearbox.gear() < 0 ? brakes.throttleInput : brakes.brakeInput;
}

bool VehicleController::WheelInContact(int wheel) const {
    return car_ && car_->InContact(wheel);
}

float VehicleController::WheelDriveForce(int wheel) const {
    if (wheel < 0 || wheel >= static_cast<int>(driveForces_.size())) return 0;
    return driveForces_[static_cast<std::size_t>(wheel)];
}

const SurfacePreset* VehicleController::WheelSurface(int wheel) const {
    const auto& list = groundDetection.wheelSurfaces;
    if (wheel < 0 || wheel >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(wheel)];
}

Vec3 VehicleController::WheelContactPoint(int wheel) const {
    if (car_ && wheel >= 0 && wheel < car_->getNumWheels()) {
        const btWheelInfo& info = car_->getWheelInfo(wheel);
        if (car_->InContact(wheel)) return ToGlm(info.m_raycastInfo.m_contactPointWS);
        // Without contact the lowest point of the wheel stands in: its centre moved down by one
        // radius along the car's own up axis.
        const float r = static_cast<float>(info.m_wheelsRadius);
        return WheelPosition(wheel) - transform().up() * r;
    }
    return WheelPosition(wheel);
}

float VehicleController::WheelSkid(int wheel) const {
    if (!car_ || wheel < 0 || wheel >= car_->getNumWheels() || wheel >= wheelCount()) return 0;
    const btWheelInfo& info = car_->getWheelInfo(wheel);
    if (!car_->InContact(wheel)) return 0;
    // Sideways and in all: Bullet's share of the wanted push the tyre could not give.
    float skid = 1.0f - static_cast<float>(info.m_skidInfo);
    // The most force the tyre can pass on: its load times its friction. At 4000 N of grip, a drive
    // of 6000 N gives (6000 - 4000) / 4000 = 0.5 of skid below.
    const float grip = static_cast<float>(info.m_wheelsSuspensionForce * info.m_frictionSlip);
    if (grip > 0) {
        // Driven harder than the tyre holds: it spins.
        skid = std::max(skid, (std::fabs(WheelDriveForce(wheel)) - grip) / grip);
        // Braked harder: it locks and slides at the ground's speed under it.
        float brake = BrakePedal() * brakes.brakeForce;
        // The handbrake acts on the wheels not marked front, as it does in RunPowertrain().
        if (!wheels[static_cast<std::size_t>(wheel)].front)
            brake += brakes.handbrakeInput * brakes.handbrakeForce;
        if (brakes.isActive() && brake >= grip) {
            const btRigidBody& chassis = *car_->getRigidBody();
            // Bullet expects the point as an offset from the centre of mass, in world axes, so the
            // contact point is made relative first.
            const btVector3 at = chassis.getVelocityInLocalPoint(
                info.m_raycastInfo.m_contactPointWS - chassis.getCenterOfMassPosition());
            const btVector3 forward = chassis.getWorldTransform().getBasis() * btVector3(0, 0, 1);
            // A locked wheel skids fully from 3 m/s; at 1.5 m/s it counts as 0.5, and at rest it
            // adds nothing.
            skid = std::max(skid, std::fabs(static_cast<float>(at.dot(forward))) / 3.0f);
        }
    }
    return std::clamp(skid, 0.0f, 1.0f);
}

int VehicleController::WheelsOffTheGround() const {
    // Zero is also the answer while there is no Bullet vehicle, so it does not prove that the
    // wheels touch the ground.
    if (!car_) return 0;
    int n = 0;
    for (int i = 0; i < car_->getNumWheels(); ++i)
        if (!car_->InContact(i)) ++n;
    return n;
}

Vec3 VehicleController::WheelPosition(int wheel) const {
    // Bullet's simulated wheel pose comes first, then the mounting point from the settings, and
    // for an unknown index the car's own position.
    if (car_ && wheel >= 0 && wheel < car_->getNumWheels())
        return ToGlm(car_->getWheelInfo(wheel).m_worldTransform.getOrigin());
    if (wheel >= 0 && wheel < wheelCount())
        return transform().TransformPoint(wheels[static_cast<std::size_t>(wheel)].position);
    return transform().position();
}

void VehicleController::OnCreate() {
    // Initialise the parts once: list them, hand them this controller, load their
    // states (every part enabled unless the car's settings say otherwise).
    GetVehicleComponents();
    componentCount = static_cast<int>(vehicleComponents.size());
    if (stateSettings.components.empty())
        for (VehicleComponent* c : vehicleComponents)
            stateSettings.components.push_back({c->name()});
    // A loop of its own, so that each part has its controller before the first LoadState() runs.
    for (VehicleComponent* c : vehicleComponents) c->SetController(this);
    for (VehicleComponent* c : vehicleComponents) c->LoadState(stateSettings);
    if (!groundDetection.preset) groundDetection.preset = MakeDefaultGroundPreset();
    powertrain.engine.rpm = powertrain.engine.idleRpm;
    initialized = true;
    VehicleManager::Register(*this);
    VehicleManager::SetActive(*this);
}

void VehicleController::OnActivate() {}

void VehicleController::ListenForHits(Rigidbody& rb) {
    // The flag outlives RemoveVehicle(), so building the vehicle again does not register a second
    // callback and count each hit twice.
    if (listening_) return;
    // The callback sits in the body's list and may outlive this controller, so it holds a Ref and
    // returns when that has become null.
    Ref<VehicleController> self(this);
    rb.onCollisionEnter.push_back([self](const Collision& c) {
        VehicleController* vc = self.get();
        if (!vc) return;
        const Rigidbody* own = vc->body();
        if (!own) return;
        // The step's impulse misses a hit that was over within an earlier sub-step:
        // take at least what stopping the closing speed along the contact needs.
        float closing = glm::length(c.relativeVelocity);
        // With a contact normal only the speed straight into the surface counts, so scraping along
        // a wall at high speed is not taken for a head-on hit.
        if (!c.contacts.empty())
            closing = std::fabs(glm::dot(c.relativeVelocity, c.contacts.front().normal));
        // Closing at 5 m/s with 1200 kg gives at least 6000 N s, which is 5000 per tonne in the
        // hit below.
        const float impulse = std::max(glm::length(c.impulse), closing * own->mass());
        if (vc->damageModule.isActive()) vc->damageModule.TakeImpulse(impulse, own->mass());
        VehicleImpact hit;
        hit.impulse = impulse;
        hit.perTonne = impulse / std::max(own->mass() / 1000.0f, 0.001f);
        hit.point = c.contacts.empty() ? vc->transform().position() : c.contacts.front().point;
        // A copy: a listener may add or drop listeners.
        const auto listeners = vc->onImpact;
        for (const auto& listener : listeners)
            if (listener) listener(hit);
    });
    listening_ = true;
}

void VehicleController::OnDeactivate() {
    trailerHitch.DetachTrailer();
    RemoveVehicle();
}

void VehicleController::OnDestroy() {
    // Detaching and removing do nothing further if OnDeactivate() has already done them.
    trailerHitch.DetachTrailer();
    RemoveVehicle();
    VehicleManager::Unregister(*this);
}

void VehicleController::RemoveVehicle() {
    // The world may have gone first (it lives no longer than its engine; the car's
    // scene can outlive it): then its Bullet world, and our action with it, is gone.
    if (car_ && world_ && engine_ && PhysicsWorld::Of(*engine_) == world_) {
        // Left asleep, a chassis that drives again later would stay frozen; but the
        // body may have gone first (a scene unloading), and its Bullet body with it.
        const Rigidbody* rb = body();
        if (sleep_.asleep() && rb && rb->inWorld()) sleep_.Wake(*car_->getRigidBody());
        // Has to come before car_.reset(), or the world would go on calling a freed action.
        world_->dynamicsWorld().removeAction(car_.get());
    }
    // The sleep state belongs to the vehicle being dropped; a rebuilt one starts awake.
    sleep_ = VehicleSleep{};
    car_.reset();
    world_ = nullptr;
}

bool VehicleController::EnsureVehicle() {
    Rigidbody* rb = body();
    btRigidBody* chassis = rb ? rb->bulletBody() : nullptr;
    // Rebuilds when the Bullet body was replaced or moved to another world. Without a body,
    // chassis is null and differs from the vehicle's, so rb is not followed here.
    if (car_ && chassis == car_->getRigidBody() && world_ == rb->world()) return true;
    RemoveVehicle();
    if (!chassis || !rb->world() || rb->isKinematic()) return false;
    world_ = rb->world();
    engine_ = &world_->engine();
    // The world is shared, so its sub-step count is raised to what this car needs but not lowered.
    if (world_->substeps() < substeps) world_->SetSubsteps(substeps);
    // Bullet's own deactivation is switched off; sleep_ handles the car's rest instead.
    rb->SetCanSleep(false);
    ListenForHits(*rb);

    btRaycastVehicle::btVehicleTuning tuning;
    car_ = std::make_unique<vehicle_detail::RaycastCar>(tuning, chassis, *world_, rb, groundLayers,
                                                        *this);
    car_->setCoordinateSystem(0, 1, 2);  // +X right, +Y up, +Z forward
    const btVector3 down(0, -1, 0), axle(-1, 0, 0);
    for (WheelSettings& w : wheels) {
        // Bullet's chassis frame starts at the centre of mass, while the wheel positions are given
        // in the car's local space.
        const btVector3 at = ToBt(w.position - rb->centerOfMass());
        btWheelInfo& info =
            car_->addWheel(at, down, axle, suspensionRestLength, w.radius, tuning, w.front);
        info.m_suspensionStiffness = suspensionStiffness;
        info.m_wheelsDampingCompression = dampingCompression;
        info.m_wheelsDampingRelaxation = dampingRelaxation;
        // A starting value; SubStep() overwrites it with the grip of the ground under the wheel.
        info.m_frictionSlip = tyreFriction;
        info.m_rollInfluence = rollInfluence;
        // Metres to the centimetres Bullet wants: 0.2 becomes 20.
        info.m_maxSuspensionTravelCm = suspensionTravel * 100.0f;
        // The cap grows with the mass: 1200 kg allows 48000 N per wheel, about four times the
        // car's weight.
        info.m_maxSuspensionForce = rb->mass() * 40.0f;
    }
    // Sized before the action is added, so that lookups by wheel index have an entry from the
    // first sub-step.
    driveForces_.assign(wheels.size(), 0.0f);
    groundDetection.wheelSurfaces.assign(wheels.size(), nullptr);
    world_->dynamicsWorld().addAction(car_.get());
    return true;
}

void VehicleController::ReadInputs() {
    // Held inputs win over the player's, and a car that is neither held nor active is parked on
    // its handbrake.
    if (held_) {
        inputs_ = *held_;
    } else if (VehicleManager::ActiveVehicle() == this) {
        inputs_ = MobileInputProvider::Read();
    } else {
        inputs_ = VehicleInputs{};
        inputs_.handbrake = 1;
    }
    inputs_.throttle = std::clamp(inputs_.throttle, 0.0f, 1.0f);
    inputs_.brake = std::clamp(inputs_.brake, 0.0f, 1.0f);
    inputs_.steer = std::clamp(inputs_.steer, -1.0f, 1.0f);
    inputs_.handbrake = std::clamp(inputs_.handbrake, 0.0f, 1.0f);
    if (brakes.isActive()) {
        brakes.throttleInput = inputs_.throttle;
        brakes.brakeInput = inputs_.brake;
        brakes.handbrakeInput = inputs_.handbrake;
    } else {
        // The throttle input lives in the brakes part too, so switching that part off also cuts
        // the drive.
        brakes.throttleInput = brakes.brakeInput = brakes.handbrakeInput = 0;
    }
    steering.steerInput = steering.isActive() ? inputs_.steer : 0.0f;
    nitrous.boosting = nitrous.isActive() && inputs_.boost;
}

void VehicleController::PerPhysicsStep() {
    if (!EnsureVehicle()) return;
    // Comes before the inputs, sleep and trailer are handled, so that those work from finite
    // values.
    GuardState();
    ReadInputs();
    sleep_.Step(*car_, inputs_, !trailerHitch.attachedTrailer(), Time::kFixedDeltaTime);
    trailerHitch.Prepare();
    if (flipOver.isActive() && flipOver.autoFlip && !flipOver.flipping()) {
        // The time adds up only while the car lies overturned and slower than 1 m/s; one step
        // outside that starts it again. A flipDelay of 3 with steps of 0.02 takes about 150 steps.
        if (flipOver.IsOverturned() && std::fabs(speed()) < 1.0f) {
            flipOver.overturnedFor_ += Time::kFixedDeltaTime;
            if (flipOver.overturnedFor_ >= flipOver.flipDelay) flipOver.FlipOver();
        } else {
            flipOver.overturnedFor_ = 0;
        }
    }
}

void VehicleController::RunPowertrain(float dt, float v) {
    VehicleEngine& engine = powertrain.engine;
    Transmission& gearbox = powertrain.transmission;
    // The raw pedals, not the swapped ones: the gear choice below needs throttle to mean forward
    // and brake to mean reverse, whatever gear is in.
    const float throttle = brakes.throttleInput;
    const float brake = brakes.brakeInput;

    // Automatic gear choice: reverse only from (nearly) standing, with the brake alone.
    if (gearbox.isActive() && gearbox.automatic) {
        const int g = gearbox.gear();
        if (g == 0) {
            if (throttle > 0.1f)
                gearbox.SetGear(1);
            else if (brake > 0.1f && v < 0.5f)
                gearbox.SetGear(-1);
        } else if (g > 0) {
            // The upper speed limit of 0.5 m/s keeps the brake a brake while rolling forward;
            // reverse goes in only once the car has nearly stopped.
            if (brake > 0.1f && throttle < 0.1f && v < 0.5f) {
                gearbox.SetGear(-1);
            } else if (!gearbox.shifting()) {
                // Shifts one gear at a time and not during a shift, so that the revs can settle
                // between changes.
                if (engine.rpm > gearbox.shiftUpRpm && g < gearbox.forwardGearCount())
                    gearbox.SetGear(g + 1);
                else if (engine.rpm < gearbox.shiftDownRpm && g > 1)
                    gearbox.SetGear(g - 1);
            }
        } else if (throttle > 0.1f && v > -0.5f) {
            gearbox.SetGear(1);
        }
    }
    if (gearbox.shiftLeft_ > 0) gearbox.shiftLeft_ = std::max(0.0f, gearbox.shiftLeft_ - dt);

    // Read after the gear choice, so a change into or out of reverse swaps the pedals in this same
    // sub-step.
    const float pedal = DrivePedal();
    const float brakePedal = BrakePedal();

    RunFuel(dt, pedal);

    // Revs follow the wheels through the gear; a slipping clutch holds them up at launch.
    const float radius = wheels.empty() ? 0.4f : std::max(wheels.front().radius, 0.05f);
    const float ratio = gearbox.isActive() ? gearbox.Ratio() : 0.0f;
    // Speed over radius is rad/s, turned into rpm: 10 m/s on a 0.4 m wheel is 25 rad/s, about 239
    // rpm.
    const float wheelRpm = std::fabs(v) / radius * 60.0f / (2 * kPi);
    float target = engine.idleRpm + pedal * (engine.maxRpm * 0.5f - engine.idleRpm);
    // In gear the wheels set the revs, but the pedal can hold them up to 3000. At 239 wheel rpm
    // and a ratio of 12 the wheels ask for about 2865, so a pedal target of 3000 wins.
    if (ratio != 0) target = std::max(wheelRpm * std::fabs(ratio), std::min(target, 3000.0f));
    if (!engine.running || !engine.isActive()) target = 0;
    // Closes a share of the difference: 6 percent at dt 0.005. The limit of 1 keeps a long step
    // from overshooting the target.
    engine.rpm += (target - engine.rpm) * std::min(1.0f, dt * 12.0f);

    // Set afresh in each sub-step, so that the nitrous factor below does not pile up on itself.
    engine.torqueMultiplier = damageModule.isActive() ? damageModule.TorqueFactor() : 1.0f;
    if (nitrous.boosting && engine.running) engine.torqueMultiplier *= nitrous.torqueMultiplier;

    float force = 0;
    Differential* diff = gearbox.output();
    if (engine.running && engine.isActive() && gearbox.isActive() && !gearbox.shifting() && diff &&
        diff->isActive() && ratio != 0) {
        const float torque = engine.TorqueAt(engine.rpm) * pedal * engine.torqueMultiplier;
        // Torque at the wheel over its radius: 200 N m with ratio 12, efficiency 0.9 and radius
        // 0.4 gives 5400 N. The sign follows the ratio, so a negative one pushes backwards.
        force = torque * ratio * gearbox.efficiency / radius;
    }

    // The count is Bullet's but it indexes wheels directly, so that list must not shrink while the
    // vehicle exists.
    const int n = car_->getNumWheels();
    std::vector<bool> front(static_cast<std::size_t>(n)), left(static_cast<std::size_t>(n));
    std::vector<float> grip(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const btWheelInfo& info = car_->getWheelInfo(i);
        const WheelSettings& w = wheels[static_cast<std::size_t>(i)];
        front[static_cast<std::size_t>(i)] = w.front;
        left[static_cast<std::size_t>(i)] = w.left || w.position.x < 0;
        // An airborne wheel reports no grip to SplitDrive(), whatever suspension force is still
        // stored for it.
        grip[static_cast<std::size_t>(i)] = info.m_raycastInfo.m_isInContact
                                                ? info.m_wheelsSuspensionForce * info.m_frictionSlip
                                                : 0.0f;
    }
    driveForces_ = force != 0 && diff ? SplitDrive(*diff, force, front, left, grip)
                                      : std::vector<float>(static_cast<std::size_t>(n), 0.0f);

    for (int i = 0; i < n; ++i) {
        const WheelSettings& w = wheels[static_cast<std::size_t>(i)];
        float brakeImpulse = brakePedal * brakes.brakeForce;
        if (!w.front) brakeImpulse += brakes.handbrakeInput * brakes.handbrakeForce;
        if (!brakes.isActive()) brakeImpulse = 0;
        // Bullet brakes only a wheel without drive; its brake is an impulse per sub-step.
        const bool braking = brakeImpulse > 0;
        car_->applyEngineForce(braking ? 0.0f : driveForces_[static_cast<std::size_t>(i)], i);
        // Cleared as well, so that WheelDriveForce() and the skid estimate do not report a push
        // that Bullet was not given.
        if (braking) driveForces_[static_cast<std::size_t>(i)] = 0;
        // The brake values are forces, so 3000 N over 0.005 s is handed over as 15 N s.
        car_->setBrake(brakeImpulse * dt, i);
    }
}

// Fuel: the engine runs while there is some; an inactive fuel module costs none.
void VehicleController::RunFuel(float dt, float pedal) {
    VehicleEngine& engine = powertrain.engine;
    if (fuelModule.isActive()) {
        if (engine.running && engine.isActive()) {
            const float rpmFraction = engine.maxRpm > 0 ? engine.rpm / engine.maxRpm : 0.0f;
            fuelModule.SetFuel(fuelModule.fuelAmount -
                               fuelModule.Consumption(pedal, rpmFraction, dt));
        }
        // Worked out anew on each call: the engine stops in the sub-step that drains the tank and
        // runs again once there is fuel.
        engine.running = !fuelModule.empty();
    } else {
        engine.running = true;
    }
}

bool VehicleController::SleepingSubStep(float dt) {
    if (!car_ || !sleep_.asleep()) return false;
    btRigidBody& chassis = *car_->getRigidBody();
    // If something else has changed the activation state, such as a collision waking the chassis,
    // the car wakes too and this sub-step runs in full.
    if (chassis.getActivationState() != ISLAND_SLEEPING) {
        sleep_.Wake(chassis);
        return false;
    }
    // The engine goes on using fuel while the car sleeps.
    if (dt > 0) RunFuel(dt, DrivePedal());
    return true;
}

void VehicleController::SubStep(float dt) {
    if (!car_ || !(dt > 0)) return;
    GuardState();
    btRigidBody* chassis = car_->getRigidBody();
    const btVector3 vel = chassis->getLinearVelocity();
    const btVector3 fwd = chassis->getWorldTransform().getBasis() * btVector3(0, 0, 1);
    const float v = static_cast<float>(vel.dot(fwd));
    // A chassis of infinite mass has an inverse mass of 0; the mass is then taken as 0, which also
    // brings the drag and nitrous impulses to 0.
    const float mass = chassis->getInvMass() > 0 ? 1.0f / chassis->getInvMass() : 0.0f;

    // Ground under each wheel, from the last ray pass.
    const int n = car_->getNumWheels();
    const auto& hits = car_->hits();
    groundDetection.wheelSurfaces.resize(static_cast<std::size_t>(n), nullptr);
    float rollingDrag = 0;
    for (int i = 0; i < n; ++i) {
        btWheelInfo& info = car_->getWheelInfo(i);
        const std::size_t k = static_cast<std::size_t>(i);
        const SurfacePreset* surface = nullptr;
        // A wheel in the air, or one without a ray hit, gets no surface and falls back to a grip
        // factor of 1.
        if (groundDetection.isActive() && info.m_raycastInfo.m_isInContact && k < hits.size())
            surface = groundDetection.surfaceCache.Resolve(groundDetection.preset.get(),
                                                           hits[k].collider, hits[k].point);
        groundDetection.wheelSurfaces[k] = surface;
        info.m_frictionSlip = tyreFriction * (surface ? surface->grip : 1.0f);
        // Drag is a share of the load: four wheels at 3000 N and 0.015 add up to 180 N.
        if (info.m_raycastInfo.m_isInContact)
            rollingDrag += (surface ? surface->rollingDrag : 0.015f) * info.m_wheelsSuspensionForce;
    }

    // Steering, narrower with speed.
    if (steering.isActive()) {
        const float k = std::clamp(std::fabs(v) / std::max(steering.highSpeed, 0.1f), 0.0f, 1.0f);
        // Goes from the full angle to the high-speed one: with 35 and 10 degrees and a highSpeed
        // of 30, a car at 15 m/s may steer 22.5.
        const float lock =
            steering.maxSteerAngle + (steering.highSpeedAngle - steering.maxSteerAngle) * k;
        // steerSpeed counts full locks per second, so this is the largest change in degrees for
        // one sub-step.
        const float step = steering.steerSpeed * steering.maxSteerAngle * dt;
        steering.angle = MoveTowards(steering.angle, steering.steerInput * lock, step);
    }
    for (int i = 0; i < n; ++i)
        car_->setSteeringValue(
            wheels[static_cast<std::size_t>(i)].front ? steering.angle * kDeg2Rad : 0.0f, i);

    // Needs the friction set above, since the drive is split by each wheel's grip.
    RunPowertrain(dt, v);

    // Rolling drag of the ground and the air, as impulses (forces would pile up
    // over the sub-steps of one world step).
    if (std::fabs(v) > 1e-4f) {
        // Below 0.5 m/s the rolling drag fades towards zero instead of switching sign at full
        // strength around standstill.
        const float fade = std::min(1.0f, std::fabs(v) / 0.5f);
        float impulse = (rollingDrag * fade + airDrag * v * v) * dt;
        impulse = std::min(impulse, std::fabs(v) * mass);  // never push it backwards
        chassis->applyCentralImpulse(fwd * btScalar(v > 0 ? -impulse : impulse));
    }
    if (nitrous.boosting && powertrain.engine.running && v < nitrous.maxBoostSpeed)
        chassis->applyCentralImpulse(fwd * btScalar(mass * nitrous.pushAcceleration * dt));

    // Last, so that the joint also evens out the speed the impulses above have given the car.
    trailerHitch.Solve(dt);
}

namespace {

bool Finite(float v) {
    return std::isfinite(v);
}
bool Finite(const Vec3& v) {
    return Finite(v.x) && Finite(v.y) && Finite(v.z);
}
bool Finite(const Quat& q) {
    return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w);
}
bool Finite(const btVector3& v) {
    return Finite(v.x()) && Finite(v.y()) && Finite(v.z());
}

}  // namespace

const char* VehicleController::UnsoundPart() const {
    if (!Finite(transform().position())) return "position";
    if (!Finite(transform().rotation())) return "rotation";
    // The chassis is checked apart from the transform, because Bullet's copy can go bad before the
    // transform is updated from it.
    if (car_) {
        const btRigidBody& chassis = *car_->getRigidBody();
        const btTransform& t = chassis.getWorldTransform();
        if (!Finite(t.getOrigin())) return "position";
        for (int row = 0; row < 3; ++row)
            if (!Finite(t.getBasis()[row])) return "rotation";
        if (!Finite(chassis.getLinearVelocity())) return "velocity";
        if (!Finite(chassis.getAngularVelocity())) return "spin";
    }
    if (!Finite(powertrain.engine.rpm)) return "revs";
    if (!Finite(fuelModule.fuelAmount)) return "fuel";
    if (!Finite(steering.angle)) return "steering";
    return nullptr;
}

void VehicleController::GuardState() {
    const char* unsound = UnsoundPart();
    if (!unsound) {
        // Saved only when every check has passed, so a restore does not bring back a bad value.
        lastSound_ = SoundState{transform().position(), transform().rotation(),
                                fuelModule.fuelAmount, powertrain.engine.rpm};
        return;
    }
    // If no sound state was saved yet, a default-built one is used.
    const SoundState good = lastSound_.value_or(SoundState{});
    ++stateRestores_;
    // A fault that comes back every sub-step would fill the log: the first few, then
    // one line in a hundred.
    if (stateRestores_ <= 3 || stateRestores_ % 100 == 0)
        Log::Error(Cat("VehicleController: ", gameObject().name, "'s ", unsound,
                       " is not a finite number; put back at its last sound pose (",
                       good.position.x, ", ", good.position.y, ", ", good.position.z, "), restore ",
                       stateRestores_));
    powertrain.engine.rpm = good.rpm;
    fuelModule.fuelAmount = good.fuel;
    // Also resets what the saved state does not hold: the steering angle and both velocities go to
    // zero.
    PlaceAt(good.position, good.rotation);
    if (car_) {
        // An infinite pose made Bullet take the chassis out of the simulation; bring
        // it back, without the forces gathered from the bad state.
        btRigidBody& chassis = *car_->getRigidBody();
        chassis.clearForces();
        // Bullet adds gravity once per world step and clearForces() wiped it, so it is put back
        // for the remaining sub-steps.
        chassis.applyGravity();
        // Forced, because the plain setActivationState() does not leave the disabled-simulation
        // state.
        chassis.forceActivationState(DISABLE_DEACTIVATION);
    }
}

void VehicleController::PlaceAt(const Vec3& position, const Quat& rotation) {
    // Refusing here keeps a bad pose from a caller out of both the transform and the body, which
    // are left as they were.
    if (!Finite(position) || !Finite(rotation)) {
        Log::Error(Cat("VehicleController: refusing to place ", gameObject().name,
                       " at a pose that is not finite"));
        return;
    }
    Rigidbody* rb = body();
    transform().SetPositionAndRotation(position, rotation);
    if (rb) {
        rb->SetPosition(position);
        rb->SetRotation(rotation);
        // Without this the car would carry its old motion into the new place.
        rb->SetVelocity(Vec3(0));
        rb->SetAngularVelocity(Vec3(0));
    }
    steering.angle = 0;
    ToStandingStart();
    // A sleeping chassis would stay frozen at the new pose, perhaps in mid-air.
    if (car_ && sleep_.asleep()) sleep_.Wake(*car_->getRigidBody());
    if (car_) {
        for (int i = 0; i < car_->getNumWheels(); ++i) {
            btWheelInfo& info = car_->getWheelInfo(i);
            // Suspension speed and wheel spin belong to the old place; kept, they would act on the
            // car after the move.
            info.m_suspensionRelativeVelocity = 0;
            info.m_deltaRotation = 0;
            car_->applyEngineForce(0, i);
        }
        car_->resetSuspension();
    }
}

void VehicleController::ToStandingStart() {
    powertrain.transmission.ToStandingStart();
    powertrain.engine.rpm = powertrain.engine.idleRpm;
}

void VehicleController::LatePerFrame() {
    // A sleeping car's wheels stay where they were last put.
    if (sleep_.asleep() && wheelsPosedAsleep_) return;
    UpdateWheelModels();
    // Stored after posing, so the wheels are placed once more in the first frame of sleep and then
    // left alone until the car wakes.
    wheelsPosedAsleep_ = sleep_.asleep();
}

void VehicleController::UpdateWheelModels() {
    if (!car_) return;
    // Bounded by both counts, since the settings list and Bullet's wheels are separate.
    for (int i = 0; i < car_->getNumWheels() && i < wheelCount(); ++i) {
        GameObject* model = wheels[static_cast<std::size_t>(i)].model.get();
        if (!model) continue;
        // True asks for the interpolated chassis pose, so the wheels move smoothly between physics
        // steps; the result is written to m_worldTransform, read next.
        car_->updateWheelTransform(i, true);
        const btTransform& t = car_->getWheelInfo(i).m_worldTransform;
        model->transform().SetPositionAndRotation(ToGlm(t.getOrigin()), ToGlm(t.getRotation()));
    }
}

}  // namespace rb
