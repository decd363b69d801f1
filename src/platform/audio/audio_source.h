#pragma once
// A sound player on a scene object. It plays its clip from the start at `pitch`
// times normal speed and `volume`, once or in a loop; the audio system moves it on
// by the real time of each frame (not the game's time scale), and everything here
// runs on the main thread, so isPlaying() and time() are plain state that reads the
// same with the sound device and with the silent backend.
//
// A source plays only while its object is active and it is enabled: Play() on an
// inactive one is refused with a warning, and deactivating stops it. AudioListener's
// pause holds every source where it is without stopping it.

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace rb {

// What a source plays, for the player's volume settings: each group has a volume of
// its own under the master volume.
enum class AudioGroup { Effects, Music };

// The global pause: while set, no source moves on or sounds; they keep their place
// and their playing flag, and carry on when it is cleared.
struct AudioListener {
    static inline bool pause = false;
    static inline float volume = 1;         // master volume, 0..1
    static inline float effectsVolume = 1;  // 0..1 under the master
    static inline float musicVolume = 1;    // 0..1 under the master
    // What a source of `group` is scaled by: the master times the group's volume.
    static float Gain(AudioGroup group);
};

class AudioSource : public Component {
    RB_CLASS(AudioSource)
  public:
    AudioClipPtr clip;
    float volume = 1;  // 0..1 when mixed
    float pitch = 1;   // playback speed; 0 holds the sound, below 0 counts as 0
    bool loop = false;
    bool playOnAwake = false;  // starts playing each time it is activated
    bool mute = false;         // plays on without being heard
    AudioGroup group = AudioGroup::Effects;

    // From the start of the clip. Without a clip nothing plays (and a warning says so).
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip; 0 while stopped.
    float time() const;
    // Moves the play position (clamped into the clip).
    void SetTime(float seconds);

    // --- for the audio system -----------------------------------------------
    // Every source between its creation and its destruction, in creation order.
    static const std::vector<AudioSource*>& All();
    // Clip samples the source moves on per output sample at `outputRate`.
    double StepFor(int outputRate) const;
    double position() const { return position_; }
    // Moves the play position to `position` clip samples; a one-shot that ran past its
    // end stops, a loop wraps.
    void MoveTo(double position);

  protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

  private:
    bool playing_ = false;
    double position_ = 0;  // in clip samples
};

}  // namespace rb
