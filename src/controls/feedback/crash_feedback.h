#pragma once
// Answers the active jeep's crashes: a hit over ShakeThreshold (impulse per tonne of
// the jeep, N s) shakes the gameplay camera in proportion, up to a full shake at
// FullShakeImpulse, and plays the impact clip louder the harder the hit. The player's
// camera shake setting turns the shake off, not the sound.
//
// Sits on the gameplay camera, beside its CameraController, with an AudioSource for the
// knock.

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace rb {

class AudioSource;
class CameraController;
class VehicleController;
struct VehicleImpact;

class CrashFeedback final : public Behaviour {
    RB_CLASS_DECL(CrashFeedback)
  public:
    float ShakeThreshold = 2500;
    float FullShakeImpulse = 12000;
    AudioClipPtr impactClip;
    Ref<AudioSource> impactSource;           // null: one on this object, added on first use
    Ref<CameraController> cameraController;  // null: the gameplay camera's Instance

    // How hard a hit of `perTonne` is, 0 (under the threshold) to 1.
    float Strength(float perTonne) const;
    // What a hit does (called by the jeep's impact listener).
    void OnImpact(const VehicleImpact& hit);

  protected:
    void PerFrame() override;
    void OnDestroy() override;

  private:
    void Listen(VehicleController& vc);
    Ref<VehicleController> listening_;
};

}  // namespace rb
