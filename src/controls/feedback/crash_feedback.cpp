/*
 * Turns vehicle impacts into camera shake and sound. Each frame it makes sure it is subscribed to
 * the active vehicle; that vehicle then calls OnImpact, which scales both answers by one strength
 * value.
 */
#include "controls/feedback/crash_feedback.h"

#include <algorithm>

#include "controls/camera/camera_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "shell/settings/player_options.h"

namespace rb {

RB_CLASS_DEF(CrashFeedback)

float CrashFeedback::Strength(float perTonne) const {
    if (perTonne <= ShakeThreshold) return 0;
    // At least 1, so equal thresholds cannot divide by zero. With the defaults 7250 gives 4750 /
    // 9500 = 0.5, and 2600 gives about 0.01, raised to 0.05 so that a hit past the threshold still
    // registers.
    const float span = std::max(FullShakeImpulse - ShakeThreshold, 1.0f);
    return std::clamp((perTonne - ShakeThreshold) / span, 0.05f, 1.0f);
}

void CrashFeedback::OnImpact(const VehicleImpact& hit) {
    const float strength = Strength(hit.perTonne);
    if (strength <= 0) return;
    CameraController* camera =
        cameraController ? cameraController.get() : CameraController::Instance.get();
    if (camera && options::IsOn(options::CameraShake)) camera->Shake(strength);
    if (!impactClip) return;
    AudioSource* source = impactSource.get();
    if (!source) {
        source = gameObject().AddComponent<AudioSource>();
        impactSource = source;
    }
    // A harder knock over a softer one still ringing; a softer one does not cut it off.
    const float volume = 0.35f + 0.65f * strength;
    if (source->isPlaying() && source->clip == impactClip && source->volume > volume) return;
    source->clip = impactClip;
    source->volume = volume;
    source->loop = false;
    if (source->isActiveAndEnabled()) source->Play();
}

void CrashFeedback::Listen(VehicleController& vc) {
    // PerFrame calls this every frame; without this check each frame would add another listener.
    if (listening_.get() == &vc) return;
    listening_ = &vc;
    Ref<CrashFeedback> self(this);
    // The vehicle keeps this callback, so it holds a Ref and tests it on each hit instead of using
    // a bare this.
    vc.onImpact.push_back([self](const VehicleImpact& hit) {
        if (CrashFeedback* me = self.get()) me->OnImpact(hit);
    });
}

void CrashFeedback::PerFrame() {
    // The active jeep can change (a respawn makes a new one); listen to whichever it is.
    if (VehicleController* vc = VehicleManager::ActiveVehicle()) Listen(*vc);
}

void CrashFeedback::OnDestroy() {
    listening_.reset();
}

}  // namespace rb
