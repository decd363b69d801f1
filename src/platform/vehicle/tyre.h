#pragma once
// The tyre: how much force a wheel passes to the ground, forward and sideways, from
// its load, the ground's grip and how far it slips.
//
// Both directions follow a slip curve: the force rises with slip to the ground's full
// grip at the peak slip, then falls to a sliding share of it (the surface's
// slideGrip) further out. Forward slip is the wheel's surface speed against the
// ground's, over the ground speed; sideways slip is the slip angle. The two share one
// friction circle: what the wheel spends driving or braking it cannot spend holding
// the car in a turn, so a spinning or locked wheel slides sideways.
//
// A wheel either rolls (its surface speed is the ground's and the forward force is
// what the drive and brakes ask, up to the peak) or slips (it spins up or locks
// because they ask for more; its own speed is then integrated from the torques on it,
// up to what the engine's rev limit allows). Rolling is solved without a wheel speed
// of its own, so the stiff part of the curve never has to be integrated.

namespace rb {

struct SlipCurve {
    float peakSlip = 0.12f;  // slip at the peak (a ratio, or radians for the slip angle)
    float fallEnd = 4;       // where the curve has fallen to its sliding share, in peakSlips
    // The share of the ground's grip at `slip` (0 and up), for a surface that keeps
    // `slide` of it when sliding.
    float Grip(float slip, float slide) const;
};

struct TyreSettings {
    SlipCurve forward{0.12f, 4};
    SlipCurve sideways{0.1f, 3};   // radians: the peak near 6 degrees
    float inertia = 1.6f;          // kg m², wheel and driveline turning with it
    // Below this ground speed slip is taken against it instead: no slip ratio blows up
    // at a standstill.
    float minSlipSpeed = 1;
    // Below this speed the tyre holds sideways like a parked one (no creep downhill).
    float holdSpeed = 2;
    // Anti-lock brakes: the foot brake never asks for more than the tyre holds (the
    // handbrake still locks the rear wheels).
    bool antiLock = true;
};

// One wheel's ground contact this sub-step.
struct TyreContact {
    float load = 0;          // N, pressing the tyre down
    float grip = 1;          // friction coefficient (the wheel's and the ground's)
    float slide = 0.75f;     // the share of grip left when sliding
    float forwardSpeed = 0;  // m/s of the ground under the tyre along the wheel, car-relative
    float sideSpeed = 0;     // m/s across it
    // N that would stop the tyre's motion over the ground this sub-step, forward and
    // sideways (the car's effective mass at the contact over the sub-step).
    float forwardStop = 0;
    float sideStop = 0;
    float drive = 0;       // N the differential passes to this wheel (signed, forward +)
    float spinDrive = 0;   // N the engine pushes this wheel with before the differential's limit
    float footBrake = 0;   // N
    float handbrake = 0;   // N
    float radius = 0.4f;
    float maxWheelSpeed = 1e9f;  // m/s of wheel surface the rev limit allows
};

// What the wheel carries from sub-step to sub-step, and what it did the last one.
struct TyreState {
    float wheelSpeed = 0;  // m/s of the tyre's surface (ω × radius)
    bool slipping = false;  // spinning up or locked
    float slipRatio = 0;   // forward slip, signed (+ spinning, − locking)
    float slipAngle = 0;   // radians, signed
    float forwardForce = 0;  // N, last sub-step
    float sideForce = 0;
    float load = 0;
    bool contact = false;
    // How far past the peak the tyre is, 0 (gripping) to 1 (sliding fully) in either
    // direction: what skids, spray and tyre sounds follow.
    float slide = 0;
};

struct TyreForces {
    float forward = 0;
    float side = 0;
};

// Solves one sub-step of a tyre on the ground; updates `state`.
TyreForces SolveTyre(const TyreSettings& settings, const TyreContact& contact, float dt,
                     TyreState& state);
// A wheel in the air: it spins with the drive and the brakes only.
void SpinInAir(const TyreSettings& settings, float drive, float brake, float radius,
               float maxWheelSpeed, float dt, TyreState& state);

}  // namespace rb
