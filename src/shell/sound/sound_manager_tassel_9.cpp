/*
 * Plays effects and music through four sources set in the scene, and through objects created for
 * single sounds. The first manager registers itself as the shared instance and survives scene
 * loads. Methods on efxSource share one voice: they either replace its clip or give up while it is
 * busy, and volume, loop and pitch carry over between calls unless a method sets them. Independent
 * sounds get an object each and can overlap. soundOn and musicnOn are read at the moment of a
 * call, so clearing one does not silence a source; the caller must also stop it.
 */
#include "shell/sound/sound_manager_tassel_9.h"

#include "platform/core/bindings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace rb {

RB_CLASS_DEF(SoundManagerTassel_9)
RB_BINDABLE(SoundManagerTassel_9, StopPlaySingle);
RB_BINDABLE(SoundManagerTassel_9, StopPlayingMusicWithVolume);
RB_BINDABLE(SoundManagerTassel_9, PlayMusicInLoop);
RB_BINDABLE(SoundManagerTassel_9, StopPlayingEfxBGMusicWithVolume);
RB_BINDABLE(SoundManagerTassel_9, StopPlayingEfxBG2MusicWithVolume);
RB_BINDABLE(SoundManagerTassel_9, StopBackgroundMusic);
RB_BINDABLE(SoundManagerTassel_9, PlayBackgroundMusic);

namespace {

// The scene sets the four sources; a missing one is reported and its step skipped.
AudioSource* Source(const Ref<AudioSource>& source, const char* field) {
    if (AudioSource* s = source.get()) return s;
    Log::Error(Cat("SoundManagerTassel_9: ", field, " is not set"));
    return nullptr;
}

}  // namespace

void SoundManagerTassel_9::OnCreate() {
    // Kept in every case; a copy is moved along and then destroyed at the frame's end.
    Engine::Current()->DontDestroyOnLoad(gameObject());
    // The first manager to arrive keeps the role. A later copy takes its whole game object with
    // it, unlike a component-only removal.
    if (!instance) {
        instance = this;
    } else if (instance.get() != this) {
        Destroy(&gameObject());
    }
}

// --- effects source ----------------------------------------------------------

void SoundManagerTassel_9::PlaySingle(AudioClipPtr clip) {
    if (!soundOn) return;
    if (AudioSource* s = Source(efxSource, "efxSource")) {
        // Loop and volume are set anew because earlier calls on this source may have left it
        // looping or at volume 0.
        s->loop = false;
        s->volume = 1;
        s->clip = std::move(clip);
        s->Play();
    }
}

void SoundManagerTassel_9::PlaySingleAtEnd(AudioClipPtr clip) {
    AudioSource* s = Source(efxSource, "efxSource");
    // A request made while the source is busy is dropped, not queued, so calling this repeatedly
    // does not restart the sound.
    if (!s || s->isPlaying()) return;
    s->volume = 1;
    s->clip = std::move(clip);
    s->Play();
}

void SoundManagerTassel_9::PlaySingleAtEndAndStop(AudioClipPtr clip) {
    AudioSource* s = Source(efxSource, "efxSource");
    if (!s || s->isPlaying()) return;
    s->clip = std::move(clip);
    // Clears a loop left by an earlier call, so the clip plays once and the source becomes free
    // again.
    s->loop = false;
    s->Play();
}

void SoundManagerTassel_9::StopPlaySingle() {
    if (AudioSource* s = Source(efxSource, "efxSource")) {
        s->Stop();
        // Cleared so that the next clip does not inherit looping from the one just stopped.
        s->loop = false;
    }
}

void SoundManagerTassel_9::RandomizeSfx(const std::vector<AudioClipPtr>& clips) {
    // Checked first because an empty list has no valid index to draw.
    if (clips.empty()) {
        Log::Error("SoundManagerTassel_9: RandomizeSfx needs at least one clip");
        return;
    }
    AudioSource* s = Source(efxSource, "efxSource");
    if (!s) return;
    // The list size is the upper bound: three clips give the indices 0 to 2.
    const int index = Random::Range(0, static_cast<int>(clips.size()));
    s->pitch = Random::Range(lowPitchRange, highPitchRange);
    s->clip = clips[static_cast<std::size_t>(index)];
    s->Play();
}

void SoundManagerTassel_9::PlaySingleForSec(AudioClipPtr clip, float t) {
    AudioSource* s = Source(efxSource, "efxSource");
    if (!s) return;
    s->clip = std::move(clip);
    // The timer is not tied to this clip. If another effect starts after 1 second of a 3-second
    // request, it is cut off 2 seconds later.
    StartRoutine(StopPlaySingleAfter(t), "PlaySingleForSec");
    s->Play();
}

Routine SoundManagerTassel_9::StopPlaySingleAfter(float t) {
    co_await Wait(t);
    // Whatever the effects source plays by then.
    StopPlaySingle();
}

void SoundManagerTassel_9::StopPlayingMusicWithVolume() {
    if (AudioSource* s = Source(efxSource, "efxSource")) {
        // The volume stays at 0 after the stop; PlaySingle, PlaySingleAtEnd and PlayMusicInDrag
        // set it back to 1.
        s->volume = 0;
        s->Stop();
    }
}

void SoundManagerTassel_9::PlayMusicInLoop(bool Loop) {
    // Changes only the loop flag; it neither starts nor stops playback.
    if (AudioSource* s = Source(efxSource, "efxSource")) s->loop = Loop;
}

void SoundManagerTassel_9::PlayMusicInDrag(AudioClipPtr clip) {
    AudioSource* s = Source(efxSource, "efxSource");
    if (!s || s->isPlaying()) return;
    s->volume = 1;
    s->clip = std::move(clip);
    s->Play();
}

// --- background sources ------------------------------------------------------

void SoundManagerTassel_9::PlayMusicEfxBGInLoop(AudioClipPtr clip) {
    if (!musicnOn) return;
    if (AudioSource* s = Source(efxBackgrondSource, "efxBackgrondSource")) {
        s->volume = 0.1f;  // under the effects
        // The menu and the settings screen both ask for the menu music when the garage
        // opens; a loop already playing that clip goes on instead of starting over.
        const bool playing = s->isPlaying() && s->loop && s->clip == clip;
        // Must follow the comparison above: once the clip is moved in, the old one can no longer
        // be compared with the request.
        s->clip = std::move(clip);
        s->loop = true;
        if (!playing) s->Play();
    }
}

void SoundManagerTassel_9::PlayMusicEfxBG2InLoop(AudioClipPtr clip) {
    if (!musicnOn) return;
    if (AudioSource* s = Source(efxBackgrondSource2, "efxBackgrondSource2")) {
        s->volume = 1;
        s->clip = std::move(clip);
        s->loop = true;
        // Starts the clip from the beginning on every call, with no check for the same loop
        // already playing.
        s->Play();
    }
}

void SoundManagerTassel_9::StopPlayingEfxBGMusicWithVolume() {
    // Works whatever musicnOn says, since the settings screen clears that flag before calling
    // this.
    if (AudioSource* s = Source(efxBackgrondSource, "efxBackgrondSource")) {
        s->volume = 0;
        s->Stop();
    }
}

void SoundManagerTassel_9::StopPlayingEfxBG2MusicWithVolume() {
    if (!musicnOn) return;
    if (AudioSource* s = Source(efxBackgrondSource2, "efxBackgrondSource2")) {
        s->volume = 0;
        s->Stop();
    }
}

// --- objects of their own ----------------------------------------------------

AudioSource* SoundManagerTassel_9::NewSoundObject(const char* name, const AudioClipPtr& clip) {
    GameObject* object = CreateObject(name);
    if (!object) return nullptr;
    auto* source = object->AddComponent<AudioSource>();
    source->clip = clip;
    // Playback starts before the caller receives the source, so pitch and loop are adjusted on a
    // sound already started.
    source->Play();
    return source;
}

void SoundManagerTassel_9::PlayOneShotObject(const AudioClipPtr& clip, const float* pitchRange) {
    AudioSource* source = NewSoundObject("IndependentSound", clip);
    if (!source) return;
    if (pitchRange) source->pitch = Random::Range(pitchRange[0], pitchRange[1]);
    // Lives for the clip's length in game time, whatever its pitch.
    StartRoutine(destroyEfxIndependentGO(&source->gameObject(), clip ? clip->length() : 0.0f),
                 "destroyEfxIndependentGO");
}

Routine SoundManagerTassel_9::destroyEfxIndependentGO(Ref<GameObject> object, float seconds) {
    co_await Wait(seconds);
    // Gone already when its scene was unloaded meanwhile.
    if (GameObject* o = object.get()) Destroy(o);
}

void SoundManagerTassel_9::PlayIndependentSoundRandomPitch(AudioClipPtr clip, float minPitch,
                                                           float maxPitch) {
    // Read as lowest pitch, then highest. PlayIndependentSound passes null instead, which leaves
    // the new source's pitch untouched.
    const float range[] = {minPitch, maxPitch};
    PlayOneShotObject(clip, range);
}

void SoundManagerTassel_9::PlayIndependentSound(AudioClipPtr clip) {
    if (!soundOn) return;
    PlayOneShotObject(clip, nullptr);
}

void SoundManagerTassel_9::PlayIndependentSoundInLoop(AudioClipPtr clip, bool loop) {
    if (!soundOn) return;
    AudioSource* source = NewSoundObject("IndependentSoundInLoop", clip);
    if (!source) return;
    Log::Info(clip ? clip->name() : "(no clip)");
    // No removal is scheduled as it is for one-shot sounds, because a loop has no end to wait for.
    source->loop = loop;
}

// --- music source ------------------------------------------------------------

void SoundManagerTassel_9::PlayBackgroundMusic(AudioClipPtr clip) {
    if (!musicnOn) return;
    // This overload uses the first background source, which it shares with PlayMusicEfxBGInLoop;
    // the overload without a clip plays musicSource.
    if (AudioSource* s = Source(efxBackgrondSource, "efxBackgrondSource")) {
        s->clip = std::move(clip);
        s->Play();
    }
}

void SoundManagerTassel_9::StopBackgroundMusic() {
    // Takes effect only after musicnOn has been cleared, so the flag has to change before this
    // call.
    if (musicnOn) return;
    if (AudioSource* s = Source(musicSource, "musicSource")) {
        s->volume = 0;
        s->Stop();
    }
}

void SoundManagerTassel_9::PlayBackgroundMusic() {
    if (!soundOn) return;
    if (AudioSource* s = Source(musicSource, "musicSource")) {
        // Restores the volume that StopBackgroundMusic left at 0.
        s->volume = 1;
        s->Play();
    }
}

void SoundManagerTassel_9::ChangeBackgroundMusic(AudioClipPtr clip) {
    // Only swaps the clip; starting it takes a separate call to PlayBackgroundMusic without
    // arguments.
    if (AudioSource* s = Source(musicSource, "musicSource")) s->clip = std::move(clip);
}

}  // namespace rb
