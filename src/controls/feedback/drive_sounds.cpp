/*
 * Keeps three loops playing from the first frame and shapes them each frame through volume and
 * pitch alone, apart from a clip swap on the tyres. Speed, revs, pedal and wheel grip set a wanted
 * volume for each, and the real volume eases toward it.
 */
#include "controls/feedback/drive_sounds.h"

#include <algorithm>
#include <cmath>

#include "controls/feedback/wheel_grip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_bank.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"

namespace rb {

RB_CLASS_DEF(DriveSounds)

namespace {

AudioSource* Loop(GameObject& parent, const char* name, const AudioClipPtr& clip) {
    GameObject* o = parent.scene().CreateObject(name, &parent);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = clip;
    s->loop = true;
    // Starts silent but playing, so PerFrame only has to raise the volume.
    s->volume = 0;
    s->Play();
    return s;
}

// Moves a volume toward `to` smoothly, so sounds swell and fade instead of clicking.
float Ease(float from, float to, float dt) {
    // At the fixed 1/60 s step this closes a sixth of the gap per frame; the cap at 1 prevents
    // overshoot on a long step.
    return from + (to - from) * std::min(1.0f, dt * 10.0f);
}

}  // namespace

void DriveSounds::OnFirstFrame() {
    engine_ = Loop(gameObject(), "EngineSound", clips::EngineNote());
    tyres_ = Loop(gameObject(), "TyreSound", clips::GravelRoll());
    wind_ = Loop(gameObject(), "WindSound", clips::Wind());
}

void DriveSounds::PerFrame() {
    const VehicleController* vc = gameObject().GetComponent<VehicleController>();
    if (!vc) return;
    const float dt = 1.0f / 60.0f;  // audio eases by frames, whatever the time scale
    const float speed = std::fabs(vc->speed());
    // A show car in the garage (kinematic) stands silent.
    const Rigidbody* body = vc->body();
    // A factor on the wanted volumes and not an early return, so sounds already playing fade out.
    const float level = body && !body->isKinematic() ? 1.0f : 0.0f;
    const bool running = vc->powertrain.engine.running;

    if (AudioSource* e = engine_.get()) {
        const float load = std::clamp(vc->DrivePedal(), 0.0f, 1.0f);
        e->pitch = clips::EngineNotePitch(std::max(vc->powertrain.engine.rpm, 1.0f));
        // With the default volume, a running engine aims for 0.44 with the pedal released and 0.8
        // with it fully down.
        e->volume =
            Ease(e->volume, running ? EngineVolume * level * (0.55f + 0.45f * load) : 0, dt);
    }

    // The tyres: the hardest sliding wheel, and whether most wheels are on loose ground.
    float slide = 0;
    int loose = 0, touching = 0;
    for (int i = 0; i < vc->wheelCount(); ++i) {
        const WheelGrip wheel = ReadWheelGrip(*vc, i);
        if (!wheel.contact) continue;
        ++touching;
        slide = std::max(slide, wheel.slide);
        if (wheel.loose) ++loose;
    }
    if (AudioSource* t = tyres_.get()) {
        // A tie counts as loose: two of four wheels are enough. With no wheel touching it is
        // false, but the wanted volume is then 0 anyway.
        const bool onLoose = touching > 0 && loose * 2 >= touching;
        // Swaps and restarts only when the ground kind changes; doing it every frame would keep
        // restarting the loop.
        if (onLoose != tyresOnLoose_) {
            tyresOnLoose_ = onLoose;
            t->clip = onLoose ? clips::GravelRoll() : clips::TyreSqueal();
            t->Play();
        }
        // Rolling alone reaches at most 0.5, at speed 25, which leaves room for slide to add to
        // it. On hard ground only sliding is heard.
        const float rolling = onLoose ? std::min(1.0f, speed / 25.0f) * 0.5f : 0.0f;
        const float wanted = touching ? std::min(1.0f, rolling + slide) : 0.0f;
        t->volume = Ease(t->volume, TyreVolume * level * wanted, dt);
        t->pitch = onLoose ? 0.8f + std::min(speed, 30.0f) / 60.0f : 0.9f + slide * 0.2f;
    }

    if (AudioSource* w = wind_.get()) {
        // Silent up to speed 4 and full from 40. Squaring holds the wind back at middling speeds:
        // 22 gives 0.5, so a quarter of the full volume.
        const float gust = std::clamp((speed - 4) / 36.0f, 0.0f, 1.0f);
        w->volume = Ease(w->volume, WindVolume * level * gust * gust, dt);
        w->pitch = 0.7f + std::min(speed, 50.0f) / 60.0f;
    }
}

}  // namespace rb
