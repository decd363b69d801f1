#pragma once
// The spray the jeep's wheels throw: dust, sand, snow or mud in the colour of the
// ground under each wheel, from a wheel that slips (past SlipToSpray, see WheelGrip's
// slide) or runs faster than FastWheelSpeed on loose ground. Hard ground throws none.
//
// Sits on the jeep beside its VehicleController; makes one ParticleSystem per wheel
// (children "Spray[i]") on its first frame.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/color.h"

namespace rb {

class ParticleSystem;
class VehicleController;

class WheelSpray final : public Behaviour {
    RB_CLASS_DECL(WheelSpray)
  public:
    float SlipToSpray = 0.2f;
    float FastWheelSpeed = 9;  // m/s of tyre surface
    float MaxRate = 90;        // particles per second per wheel, slipping hard and fast

    // This frame: whether the wheel throws spray, and in what colour.
    bool Spraying(int wheel) const;
    Color SprayColour(int wheel) const;
    ParticleSystem* spray(int wheel) const;

  protected:
    void OnFirstFrame() override;
    void PerFrame() override;

  private:
    VehicleController* vehicle() const;
    std::vector<Ref<ParticleSystem>> sprays_;
    std::vector<bool> spraying_;
};

}  // namespace rb
