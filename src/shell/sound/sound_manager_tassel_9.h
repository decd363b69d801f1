#pragma once
// The game's one sound manager. It lives for the whole run (later copies destroy
// themselves) and plays interface sounds and music through four sources of its own,
// plus one-shot sound objects that it creates and destroys. `soundOn` gates effects
// and `musicnOn` music, but only where each operation says so: several operations
// play whatever the flags say.

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace rb {

class SoundManagerTassel_9 : public Behaviour {
    RB_CLASS_DECL(SoundManagerTassel_9)
  public:
    Ref<AudioSource> efxSource;            // one-shot effects
    Ref<AudioSource> musicSource;          // the plain background-music operations
    Ref<AudioSource> efxBackgrondSource;   // looping background: the menu music
    Ref<AudioSource> efxBackgrondSource2;  // a second looping background

    static inline Ref<SoundManagerTassel_9> instance;

    AudioClipPtr click;  // the settings screen's arrows
    AudioClipPtr COINS;
    AudioClipPtr CarHit;  // the shop's browse arrows
    AudioClipPtr sandpuch, ItemSelected, CapRemoved, gallayTransition, chutki;
    AudioClipPtr bubbles;  // the showroom camera going back
    AudioClipPtr BG1;      // the menu music
    AudioClipPtr BG2, BG3, BG4;
    AudioClipPtr Wrongsound, Siren, mixingDone, starSound, Objectselection, wheatherDrop,
        FlowerDrop, FinalApearance, sparkle;
    std::vector<AudioClipPtr> Dialouge;

    float lowPitchRange = 0.95f;
    float highPitchRange = 1.05f;
    bool soundOn = true;
    bool musicnOn = true;
    bool vibrationOn = true;

    // Effects source.
    void PlaySingle(AudioClipPtr clip);
    void PlaySingleAtEnd(AudioClipPtr clip);
    void PlaySingleAtEndAndStop(AudioClipPtr clip);
    void StopPlaySingle();
    void RandomizeSfx(const std::vector<AudioClipPtr>& clips);
    void PlaySingleForSec(AudioClipPtr clip, float t);
    void StopPlayingMusicWithVolume();
    void PlayMusicInLoop(bool Loop);
    void PlayMusicInDrag(AudioClipPtr clip);
    // Background sources.
    void PlayMusicEfxBGInLoop(AudioClipPtr clip);
    void PlayMusicEfxBG2InLoop(AudioClipPtr clip);
    void StopPlayingEfxBGMusicWithVolume();
    void StopPlayingEfxBG2MusicWithVolume();
    // Objects of their own.
    void PlayIndependentSoundRandomPitch(AudioClipPtr clip, float minPitch, float maxPitch);
    void PlayIndependentSound(AudioClipPtr clip);
    void PlayIndependentSoundInLoop(AudioClipPtr clip, bool loop);
    // Music source.
    void PlayBackgroundMusic(AudioClipPtr clip);
    void StopBackgroundMusic();
    void PlayBackgroundMusic();
    void ChangeBackgroundMusic(AudioClipPtr clip);

    // Waits `seconds` of game time, then destroys the one-shot object.
    Routine destroyEfxIndependentGO(Ref<GameObject> object, float seconds);

  protected:
    void OnCreate() override;

  private:
    Routine StopPlaySingleAfter(float t);
    // A new root object in the active scene with a source playing `clip`.
    AudioSource* NewSoundObject(const char* name, const AudioClipPtr& clip);
    void PlayOneShotObject(const AudioClipPtr& clip, const float* pitchRange);
};

}  // namespace rb
