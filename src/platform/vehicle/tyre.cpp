#include "platform/vehicle/tyre.h"

#include <algorithm>
#include <cmath>

namespace rb {

namespace {

float Sign(float v) {
    return v < 0 ? -1.0f : 1.0f;
}

// How far past its peak a curve is: 0 at the peak or below, 1 once fully sliding.
float PastPeak(const SlipCurve& curve, float slip) {
    const float x = std::fabs(slip) / std::max(curve.peakSlip, 1e-4f);
    return std::clamp((x - 1) / std::max(curve.fallEnd - 1, 1e-3f), 0.0f, 1.0f);
}

// The torques on a slipping wheel move its surface speed on; brakes stop it at 0 and
// hold it there while they can.
float TurnWheel(float w, float drive, float tyreForce, float brake, float k, float dt) {
    const float free = drive - tyreForce;
    if (std::fabs(w) < 1e-3f && std::fabs(free) <= brake) return 0;
    const float against = std::fabs(w) < 1e-3f ? Sign(free) : Sign(w);
    const float next = w + k * (free - against * brake) * dt;
    if (brake > 0 && w != 0 && Sign(next) != Sign(w)) return 0;
    return next;
}

}  // namespace

float SlipCurve::Grip(float slip, float slide) const {
    const float x = std::fabs(slip) / std::max(peakSlip, 1e-4f);
    if (x <= 1) return x;
    if (x >= fallEnd) return slide;
    return 1 + (slide - 1) * (x - 1) / std::max(fallEnd - 1, 1e-3f);
}

TyreForces SolveTyre(const TyreSettings& s, const TyreContact& c, float dt, TyreState& st) {
    const float cap = std::max(0.0f, c.load * c.grip);
    const float vf = c.forwardSpeed;
    const float ref = std::max(std::fabs(vf), s.minSlipSpeed);
    const float k = c.radius * c.radius / std::max(s.inertia, 1e-3f);
    const float peak = s.forward.peakSlip;
    const bool landed = !st.contact;
    st.contact = true;
    st.load = c.load;

    float footBrake = c.footBrake;
    if (s.antiLock) footBrake = std::min(footBrake, cap * 0.95f);
    const float brake = footBrake + c.handbrake;

    // Rolling, unless the drive or the brakes ask for more than the tyre holds (or the
    // wheel comes down spinning).
    if (!st.slipping) {
        if (landed && std::fabs(st.wheelSpeed - vf) > peak * ref) {
            st.slipping = true;
        } else if (std::fabs(c.spinDrive) > cap && cap > 0) {
            st.slipping = true;
            st.wheelSpeed = vf + Sign(c.spinDrive) * peak * ref;
        } else if (brake > cap && std::fabs(vf) > s.minSlipSpeed * peak) {
            st.slipping = true;
            st.wheelSpeed = vf - Sign(vf) * peak * ref;
        }
    }

    float fx = 0;
    if (st.slipping) {
        const float slip = (st.wheelSpeed - vf) / ref;
        fx = Sign(slip) * cap * s.forward.Grip(slip, c.slide);
        float w = TurnWheel(st.wheelSpeed, c.spinDrive, fx, brake, k, dt);
        w = std::clamp(w, -c.maxWheelSpeed, c.maxWheelSpeed);
        const float after = (w - vf) / ref;
        if (std::fabs(after) < peak || Sign(after) != Sign(slip)) {
            st.slipping = false;
            w = vf;
        }
        st.wheelSpeed = w;
        st.slipRatio = slip;
    } else {
        // The drive as the differential passes it; the brakes against the motion, never
        // so hard that they push the car back the other way.
        fx = c.drive;
        if (brake > 0) {
            const float stop = std::min(brake, c.forwardStop);
            fx = std::fabs(vf) > 1e-4f ? -Sign(vf) * stop : 0.0f;
        }
        fx = std::clamp(fx, -cap, cap);
        st.wheelSpeed = vf;
        st.slipRatio = cap > 0 ? fx / cap * peak : 0.0f;
    }

    // Sideways: the slip angle's share of what the friction circle leaves.
    const float alpha = std::atan2(c.sideSpeed, std::max(std::fabs(vf), s.minSlipSpeed));
    const float left = std::sqrt(std::max(0.0f, cap * cap - fx * fx));
    const float speed = std::hypot(vf, c.sideSpeed);
    const float hold = std::clamp(1 - speed / std::max(s.holdSpeed, 1e-3f), 0.0f, 1.0f);
    const float limit = left * std::max(s.sideways.Grip(alpha, c.slide), hold);
    const float fy = -Sign(c.sideSpeed) * std::min(std::max(0.0f, c.sideStop), limit);

    st.slipAngle = alpha;
    st.forwardForce = fx;
    st.sideForce = fy;
    const float forwardSlide = st.slipping ? std::max(0.3f, PastPeak(s.forward, st.slipRatio)) : 0;
    st.slide = std::max(forwardSlide, PastPeak(s.sideways, alpha));
    return {fx, fy};
}

void SpinInAir(const TyreSettings& s, float drive, float brake, float radius,
               float maxWheelSpeed, float dt, TyreState& st) {
    const float k = radius * radius / std::max(s.inertia, 1e-3f);
    st.wheelSpeed = std::clamp(TurnWheel(st.wheelSpeed * (1 - 0.5f * dt), drive, 0, brake, k, dt),
                               -maxWheelSpeed, maxWheelSpeed);
    st.contact = false;
    st.slipping = false;
    st.slipRatio = st.slipAngle = st.forwardForce = st.sideForce = st.load = st.slide = 0;
}

}  // namespace rb
