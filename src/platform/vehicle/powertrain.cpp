/*
 * Turns engine speed into torque, the gear into an overall ratio, and a drive force into a force
 * per wheel. Ratio reads the gear that SetGear or ToStandingStart left. SplitDrive stands apart:
 * it works from one differential and each wheel's place and grip, and keeps nothing between calls.
 */
#include "platform/vehicle/powertrain.h"

#include <algorithm>
#include <cmath>

namespace rb {

float VehicleEngine::TorqueAt(float atRpm) const {
    if (torqueCurve.empty() || atRpm > maxRpm) return 0;
    if (atRpm <= torqueCurve.front().x) return torqueCurve.front().y;
    for (std::size_t i = 1; i < torqueCurve.size(); ++i) {
        const Vec2& a = torqueCurve[i - 1];
        const Vec2& b = torqueCurve[i];
        if (atRpm <= b.x) {
            const float span = b.x - a.x;
            // The tests before this leave atRpm above a.x, so t stays within 0..1: 3250 rpm on the
            // default curve is halfway from 2500 to 4000 and gives 335.
            const float t = span > 0 ? (atRpm - a.x) / span : 1.0f;
            return a.y + (b.y - a.y) * t;
        }
    }
    return torqueCurve.back().y;
}

void Transmission::SetGear(int gear) {
    const int g = std::clamp(gear, -1, forwardGearCount());
    // Compared after clamping, so asking for gear 9 while in fifth of five starts no shift.
    if (g != gear_) shiftLeft_ = shiftTime;
    gear_ = g;
}

void Transmission::ToStandingStart() {
    gear_ = automatic ? 0 : 1;
    shiftLeft_ = 0;
}

float Transmission::Ratio() const {
    if (gear_ == 0) return 0;
    if (gear_ < 0) return -reverseRatio * finalDrive;
    return forwardRatios[static_cast<std::size_t>(gear_ - 1)] * finalDrive;
}

Powertrain::Powertrain() {
    differentials.push_back(std::make_unique<Differential>("RearDrive", 0.0f, false));
    differentials.push_back(std::make_unique<Differential>("FourWheelDrive", 0.5f, false));
    differentials.push_back(std::make_unique<Differential>("FourWheelDriveLocked", 0.5f, true));
    // The output is a bare pointer to an object the list owns: the list may grow, but replacing
    // this differential needs a new SetOutput.
    transmission.SetOutput(differentials[0].get());
}

Differential* Powertrain::differential(int index) const {
    if (index < 0 || index >= differentialCount()) return nullptr;
    return differentials[static_cast<std::size_t>(index)].get();
}

std::vector<float> SplitDrive(const Differential& diff, float force, const std::vector<bool>& front,
                              const std::vector<bool>& left, const std::vector<float>& grip) {
    const std::size_t n = std::min({front.size(), left.size(), grip.size()});
    std::vector<float> out(n, 0.0f);
    const float share[2] = {1.0f - diff.frontShare, diff.frontShare};  // [rear, front]
    auto driven = [&](std::size_t i) { return share[front[i] ? 1 : 0] > 0; };
    const float sign = force < 0 ? -1.0f : 1.0f;
    const float wanted = std::fabs(force);

    if (diff.locked) {
        float total = 0;
        for (std::size_t i = 0; i < n; ++i)
            if (driven(i)) total += std::max(0.0f, grip[i]);
        if (!(total > 0)) return out;
        // Wanting 6000 with driven grips 1000, 3000, 2000 and 2000, the first wheel gets 6000 *
        // 1000 / 8000 = 750.
        const float delivered = std::min(wanted, total);
        for (std::size_t i = 0; i < n; ++i)
            if (driven(i)) out[i] = sign * delivered * std::max(0.0f, grip[i]) / total;
        return out;
    }

    // Open: equal torque across each axle, so an axle passes what its weakest wheel
    // holds per wheel; the centre splits by share, so the weaker axle limits both.
    float limit = wanted;
    int wheelsOn[2] = {0, 0};
    for (int axle = 0; axle < 2; ++axle) {
        if (!(share[axle] > 0)) continue;
        float weakest = -1;
        for (std::size_t i = 0; i < n; ++i) {
            if ((front[i] ? 1 : 0) != axle) continue;
            ++wheelsOn[axle];
            const float g = std::max(0.0f, grip[i]);
            weakest = weakest < 0 ? g : std::min(weakest, g);
        }
        // An axle without wheels sets no limit, and its share is not handed to the other axle.
        if (wheelsOn[axle] == 0) continue;
        // At frontShare 0.5 with 6000 wanted, a weakest front grip of 1000 gives 2 * 1000 / 0.5 =
        // 4000 for the whole drive, so each of four wheels gets 1000.
        limit = std::min(limit, wheelsOn[axle] * weakest / share[axle]);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const int axle = front[i] ? 1 : 0;
        if (share[axle] > 0 && wheelsOn[axle] > 0)
            out[i] = sign * limit * share[axle] / static_cast<float>(wheelsOn[axle]);
    }
    return out;
}

}  // namespace rb
