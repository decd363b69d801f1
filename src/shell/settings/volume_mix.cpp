/*
 * Copies the three stored volumes into the audio listener's static fields as gains, so a stored 50
 * becomes 0.5, without checking whether anything changed.
 */
#include "shell/settings/volume_mix.h"

#include "platform/audio/audio_source.h"
#include "shell/settings/player_options.h"

namespace rb {

RB_CLASS_DEF(VolumeMix)

void VolumeMix::Apply() {
    AudioListener::volume = options::Gain(options::MasterVolume);
    AudioListener::musicVolume = options::Gain(options::MusicVolume);
    AudioListener::effectsVolume = options::Gain(options::EffectsVolume);
}

void VolumeMix::OnCreate() {
    Apply();
}

void VolumeMix::PerFrame() {
    Apply();
}

}  // namespace rb
