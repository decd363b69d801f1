#pragma once
// The jeep's running sounds, made from three looping sources on its object: the
// engine (pitch with the revs, louder under load), the tyres (a squeal when they slide
// on hard ground, a crunch on loose ground that grows with speed and slip) and the
// wind (with speed). The engine is the loudest steady sound; the player's effects
// volume scales all three in the mix.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace rb {

class AudioSource;
class VehicleController;

class DriveSounds final : public Behaviour {
    RB_CLASS_DECL(DriveSounds)
  public:
    float EngineVolume = 0.8f;
    float TyreVolume = 0.5f;
    float WindVolume = 0.35f;

    AudioSource* engine() const { return engine_.get(); }
    AudioSource* tyres() const { return tyres_.get(); }
    AudioSource* wind() const { return wind_.get(); }

  protected:
    void OnFirstFrame() override;
    void PerFrame() override;

  private:
    Ref<AudioSource> engine_, tyres_, wind_;
    bool tyresOnLoose_ = true;  // the tyre source starts on the loose-ground clip
};

}  // namespace rb
