#pragma once
// Splashes thrown up by the wheels: water from a wheel in a ford or a pond once the
// car moves faster than WaterSpeed, mud from a wheel on mud past MudSpeed (or sliding
// on it, see ReadWheelGrip). The faster the wheel, the more and the higher they fly.
//
// Sits on a car beside its VehicleController; on its first frame it makes two particle
// systems at the scene's root ("WaterSplash", "MudSplash"), moved to each wheel that
// splashes and emitting there, so all the car's splashes draw in the particles' batch.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/color.h"

namespace rb {

class GameObject;
class ParticleSystem;
class VehicleController;

class WheelSplash final : public Behaviour {
    RB_CLASS_DECL(WheelSplash)
  public:
    float WaterSpeed = 1.5f;  // m/s
    float MudSpeed = 6.0f;    // m/s
    float MudSlide = 0.3f;
    float WaterRate = 120;  // particles a second per wheel at FullSpeed
    float MudRate = 70;
    float FullSpeed = 12;  // m/s
    Color WaterColor{0.80f, 0.88f, 0.95f, 0.8f};
    Color MudColor{0.30f, 0.22f, 0.13f, 0.9f};

    enum class Kind { None, Water, Mud };
    // What the wheel threw this frame.
    Kind Splashing(int wheel) const;
    ParticleSystem* water() const { return water_.get(); }
    ParticleSystem* mud() const { return mud_.get(); }

  protected:
    void OnFirstFrame() override;
    void LatePerFrame() override;
    void OnDestroy() override;

  private:
    VehicleController* vehicle() const;
    ParticleSystem* MakeSystem(const char* name, const Color& colour, float gravity);
    void Throw(ParticleSystem& system, float& debt, float rate, const Vec3& at, float speed,
               float dt);

    Ref<ParticleSystem> water_, mud_;
    std::vector<Kind> kinds_;
    std::vector<float> waterDebt_, mudDebt_;
};

}  // namespace rb
