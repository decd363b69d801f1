/*
 * Builds the sound effects, the music and the driving loops by adding tones, sweeps and noise into
 * a ClipBuilder, which Limit() then scales down if needed and Build() turns into a clip. Each
 * effect sits in a function-local static, so the first call pays for the synthesis and later calls
 * return the same shared pointer; MusicLoop() keeps a slot per variant instead. Times are in
 * seconds, and notes are semitone numbers that NoteFrequency() turns into hertz.
 */
#include "platform/audio/clip_bank.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "platform/audio/synth.h"
#include "platform/core/log.h"

namespace rb::clips {

namespace {

using synth::ClipBuilder;
using synth::Envelope;
using synth::NoteFrequency;
using synth::Wave;

// Notes one after another, each `step` seconds apart and `length` long.
ClipBuilder& Run(ClipBuilder& b, float start, float step, float length,
                 std::initializer_list<int> notes, float volume, Wave wave,
                 Envelope envelope = {0.005f, 0.08f}) {
    float t = start;
    for (int n : notes) {
        b.Tone(t, length, NoteFrequency(n), volume, wave, envelope);
        // The next note waits for `step`, not `length`: a longer `length` makes notes overlap and
        // add up, a shorter one leaves gaps.
        t += step;
    }
    return b;
}

// Starts all the notes together. `volume` is per note and the samples add up, so three notes at
// 0.22 can reach 0.66.
ClipBuilder& Chord(ClipBuilder& b, float start, float length, std::initializer_list<int> notes,
                   float volume, Wave wave, Envelope envelope) {
    for (int n : notes) b.Tone(start, length, NoteFrequency(n), volume, wave, envelope);
    return b;
}

// Writes one loop from a row of kStyles: a bass note twice a bar, a held chord, an arpeggio and
// noise ticks. `variant` indexes the table unchecked, so the caller must keep it within 0 to 3.
AudioClipPtr MakeMusic(int variant) {
    struct Style {
        int root;                   // of the key
        std::array<int, 4> chords;  // chord roots above the key's root, one per bar
        std::array<bool, 4> minor;
        int bars;
    };
    static constexpr Style kStyles[] = {
        {50, {0, 7, 9, 5}, {false, false, true, false}, 4},  // the menu: I V vi IV in D
        {45, {0, 8, 3, 10}, {true, false, false, false}, 2},
        {48, {0, 5, 7, 5}, {false, false, false, false}, 2},
        {52, {0, 3, 5, 7}, {true, false, true, true}, 2},
    };
    const Style& s = kStyles[variant];
    constexpr float kBeat = 0.5f;  // 120 beats a minute
    constexpr float kBar = 4 * kBeat;
    // A bar lasts 2 seconds, so variant 0 runs for 8 seconds and the others for 4. Those with 2
    // bars use only the first two entries of `chords` and `minor`.
    ClipBuilder b(kBar * static_cast<float>(s.bars));
    for (int bar = 0; bar < s.bars; ++bar) {
        const float t0 = kBar * static_cast<float>(bar);
        // For variant 0 the bars give 50, 57, 59 and 55.
        const int r = s.root + s.chords[static_cast<std::size_t>(bar % 4)];
        // Semitones from the chord's root up to its third: 3 for minor, 4 for major.
        const int third = s.minor[static_cast<std::size_t>(bar % 4)] ? 3 : 4;
        // Every note ends inside its bar, so the last bar fades into the first.
        b.Tone(t0, 0.45f, NoteFrequency(r - 12), 0.30f, Wave::Triangle, {0.01f, 0.1f});
        b.Tone(t0 + 2 * kBeat, 0.45f, NoteFrequency(r - 12), 0.25f, Wave::Triangle, {0.01f, 0.1f});
        // The root, third and fifth an octave up: 62, 66, 69 in the menu's first bar. The chord
        // fills the whole bar, and its 0.4 s release brings it to silence at the bar line.
        Chord(b, t0, kBar, {r + 12, r + 12 + third, r + 19}, 0.06f, Wave::Sine, {0.15f, 0.4f});
        // Two octaves above the root, going up and back: 74, 78, 81, 78 in the menu's first bar.
        // Eight half-beat steps play it twice a bar.
        const int arp[] = {r + 24, r + 24 + third, r + 31, r + 24 + third};
        for (int i = 0; i < 8; ++i) {
            const float t = t0 + static_cast<float>(i) * kBeat / 2;
            b.Tone(t, 0.22f, NoteFrequency(arp[i % 4]), 0.045f, Wave::Square, {0.004f, 0.15f});
            // Odd steps fall between the beats. Each has its own seed, so the four ticks in a bar
            // differ, but every bar repeats the same four.
            if (i % 2 == 1)
                b.Noise(t, 0.04f, 0.06f, 0.9f, 0x51A7u + static_cast<std::uint32_t>(i),
                        {0.001f, 0.035f});
        }
    }
    return b.Limit(0.8f).Build(Cat("music_", variant + 1));
}

}  // namespace

AudioClipPtr Click() {
    static const AudioClipPtr clip =
        ClipBuilder(0.04f)
            .Tone(0, 0.012f, 2400, 0.5f, Wave::Square, {0.0005f, 0.008f})
            .Noise(0, 0.02f, 0.3f, 0.8f, 7, {0.0005f, 0.015f})
            .Limit()
            .Build("click");
    return clip;
}

// The second note starts at 0.07 s while the first lasts until 0.09 s, so the two blips overlap
// slightly.
AudioClipPtr ItemSelected() {
    static const AudioClipPtr clip = [] {
        ClipBuilder b(0.2f);
        return Run(b, 0, 0.07f, 0.09f, {79, 86}, 0.35f, Wave::Square)
            .Limit()
            .Build("item_selected");
    }();
    return clip;
}

// Notes of 0.18 s every 0.2 s leave a short gap, which keeps the two buzzes apart.
AudioClipPtr Wrong() {
    static const AudioClipPtr clip = [] {
        ClipBuilder b(0.45f);
        return Run(b, 0, 0.2f, 0.18f, {52, 47}, 0.35f, Wave::Saw, {0.005f, 0.05f})
            .Limit()
            .Build("wrong");
    }();
    return clip;
}

// Attack and release each take half of the 0.5 s, so the noise swells to its loudest in the middle
// and has no steady part.
AudioClipPtr Whoosh() {
    static const AudioClipPtr clip =
        ClipBuilder(0.5f).Noise(0, 0.5f, 0.7f, 0.35f, 11, {0.25f, 0.25f}).Limit().Build("whoosh");
    return clip;
}

// Brightness 1 leaves the noise unfiltered, and nearly all of its length is release.
AudioClipPtr Snap() {
    static const AudioClipPtr clip =
        ClipBuilder(0.06f).Noise(0, 0.05f, 0.9f, 1.0f, 23, {0.0005f, 0.045f}).Limit().Build("snap");
    return clip;
}

AudioClipPtr Pop() {
    static const AudioClipPtr clip =
        ClipBuilder(0.1f)
            .Sweep(0, 0.08f, 300, 1200, 0.6f, Wave::Sine, {0.002f, 0.04f})
            .Limit()
            .Build("pop");
    return clip;
}

// Each bubble climbs to 2.2 times its starting pitch, the first from 420 to 924 Hz. The uneven
// starts keep them from sounding like a rhythm, and the last ends at 0.64 s, inside the clip.
AudioClipPtr Bubbles() {
    static const AudioClipPtr clip = [] {
        ClipBuilder b(0.7f);
        const float starts[] = {0.0f, 0.09f, 0.2f, 0.27f, 0.4f, 0.52f};
        const float pitches[] = {420, 560, 380, 650, 500, 720};
        for (int i = 0; i < 6; ++i)
            b.Sweep(starts[i], 0.12f, pitches[i], pitches[i] * 2.2f, 0.4f, Wave::Sine,
                    {0.005f, 0.06f});
        return b.Limit().Build("bubbles");
    }();
    return clip;
}

AudioClipPtr CarHit() {
    static const AudioClipPtr clip = ClipBuilder(0.3f)
                                         .Sweep(0, 0.25f, 160, 55, 0.8f, Wave::Sine, {0.002f, 0.2f})
                                         .Noise(0, 0.08f, 0.4f, 0.5f, 31, {0.001f, 0.07f})
                                         .Limit()
                                         .Build("car_hit");
    return clip;
}

AudioClipPtr SandPunch() {
    static const AudioClipPtr clip = ClipBuilder(0.3f)
                                         .Noise(0, 0.28f, 0.9f, 0.08f, 37, {0.003f, 0.22f})
                                         .Sweep(0, 0.12f, 120, 60, 0.4f, Wave::Sine, {0.002f, 0.1f})
                                         .Limit()
                                         .Build("sand_punch");
    return clip;
}

AudioClipPtr Drop() {
    static const AudioClipPtr clip =
        ClipBuilder(0.35f)
            .Sweep(0, 0.3f, 1400, 500, 0.4f, Wave::Triangle, {0.005f, 0.1f})
            .Limit()
            .Build("drop");
    return clip;
}

// Notes last about twice the step, so up to three ring together. The seventh starts at 0.42 s and
// ends at 0.57 s.
AudioClipPtr Sparkle() {
    static const AudioClipPtr clip = [] {
        ClipBuilder b(0.7f);
        return Run(b, 0, 0.07f, 0.15f, {96, 100, 103, 98, 105, 101, 108}, 0.18f, Wave::Sine,
                   {0.002f, 0.12f})
            .Limit()
            .Build("sparkle");
    }();
    return clip;
}

// The two halves meet at 1200 Hz. The first has no release and the second no attack, so the level
// does not dip at the turn.
AudioClipPtr Siren() {
    static const AudioClipPtr clip =
        ClipBuilder(1.2f)
            .Sweep(0, 0.6f, 600, 1200, 0.35f, Wave::Triangle, {0.02f, 0.0f})
            .Sweep(0.6f, 0.6f, 1200, 600, 0.35f, Wave::Triangle, {0.0f, 0.05f})
            .Limit()
            .Build("siren");
    return clip;
}

AudioClipPtr Coins() {
    static const AudioClipPtr clip = [] {
        ClipBuilder b(0.35f);
        return Run(b, 0, 0.08f, 0.25f, {88, 95}, 0.35f, Wave::Sine, {0.002f, 0.2f})
            .Limit()
            .Build("coins");
    }();
    return clip;
}

AudioClipPtr Pickup() {
    static const AudioClipPtr clip = [] {
        ClipBuilder b(0.45f);
        return Run(b, 0, 0.06f, 0.12f, {72, 76, 79, 84, 88}, 0.3f, Wave::Square, {0.003f, 0.08f})
            .Limit()
            .Build("pickup");
    }();
    return clip;
}

// Three notes 0.15 s apart lead to the chord at 0.45 s, exactly where a fourth would fall. The
// bass note lies two octaves under the chord's lowest, and both end at 1.55 s, within the clip.
AudioClipPtr Win() {
    static const AudioClipPtr clip = [] {
        ClipBuilder b(1.6f);
        Run(b, 0, 0.15f, 0.14f, {60, 64, 67}, 0.3f, Wave::Square, {0.005f, 0.05f});
        Chord(b, 0.45f, 1.1f, {72, 76, 79}, 0.22f, Wave::Square, {0.01f, 0.5f});
        b.Tone(0.45f, 1.1f, NoteFrequency(48), 0.35f, Wave::Triangle, {0.01f, 0.5f});
        return b.Limit().Build("win");
    }();
    return clip;
}

AudioClipPtr Star() {
    static const AudioClipPtr clip = [] {
        ClipBuilder b(0.55f);
        return Run(b, 0, 0.05f, 0.2f, {84, 88, 91, 96, 100}, 0.2f, Wave::Triangle, {0.002f, 0.15f})
            .Limit()
            .Build("star");
    }();
    return clip;
}

// The second chord starts at 0.3 s, just as the first has faded out.
AudioClipPtr Done() {
    static const AudioClipPtr clip = [] {
        ClipBuilder b(0.8f);
        Chord(b, 0, 0.3f, {65, 69, 72}, 0.2f, Wave::Sine, {0.005f, 0.1f});
        Chord(b, 0.3f, 0.5f, {67, 72, 76}, 0.2f, Wave::Sine, {0.005f, 0.35f});
        return b.Limit().Build("done");
    }();
    return clip;
}

// The sweep rises two octaves and ends at 0.5 s, where the chord takes over.
AudioClipPtr Reveal() {
    static const AudioClipPtr clip = [] {
        ClipBuilder b(1.1f);
        b.Sweep(0, 0.5f, 200, 800, 0.25f, Wave::Saw, {0.2f, 0.05f});
        Chord(b, 0.5f, 0.6f, {72, 76, 79, 84}, 0.15f, Wave::Sine, {0.01f, 0.4f});
        return b.Limit().Build("reveal");
    }();
    return clip;
}

AudioClipPtr MusicLoop(int variant) {
    static std::array<AudioClipPtr, 4> loops;
    if (variant < 0 || variant >= static_cast<int>(loops.size())) {
        Log::Error(Cat("music loop ", variant, " is outside 0 to ", loops.size() - 1));
        return nullptr;
    }
    // Each variant is built when first asked for, so unused loops cost nothing. The slot is
    // checked without a lock, so calls must come from one thread.
    AudioClipPtr& clip = loops[static_cast<std::size_t>(variant)];
    if (!clip) clip = MakeMusic(variant);
    return clip;
}

AudioClipPtr EngineNote() {
    // Firing at 50 Hz (four cylinders at 1500 rpm) with its harmonics, throbbing at
    // 25 Hz. Whole numbers of cycles in one second make the loop seamless.
    static const AudioClipPtr clip = [] {
        ClipBuilder b(1.0f);
        // No attack or release: a fade at either end would be heard as a dip each time the loop
        // comes round.
        const Envelope flat{0, 0};
        b.Tone(0, 1, 50, 0.45f, Wave::Saw, flat);
        b.Tone(0, 1, 100, 0.25f, Wave::Square, flat);
        b.Tone(0, 1, 150, 0.12f, Wave::Triangle, flat);
        b.Tone(0, 1, 25, 0.2f, Wave::Sine, flat);
        return b.Limit(0.7f).Build("engine_note");
    }();
    return clip;
}

AudioClipPtr TyreSqueal() {
    // Two close tones beating against each other over a hiss: a tyre sliding on hard
    // ground. Whole numbers of cycles make the loop seamless.
    static const AudioClipPtr clip = [] {
        ClipBuilder b(1.0f);
        const Envelope flat{0, 0};
        b.Tone(0, 1, 820, 0.3f, Wave::Triangle, flat);
        // 7 Hz above the other tone, so the pair beats seven times a second, a whole number per
        // loop.
        b.Tone(0, 1, 827, 0.25f, Wave::Sine, flat);
        b.Noise(0, 1, 0.25f, 0.7f, 53, flat);
        return b.Limit(0.7f).Build("tyre_squeal");
    }();
    return clip;
}

AudioClipPtr GravelRoll() {
    // Low, crunching noise: tyres rolling and slipping on loose ground.
    static const AudioClipPtr clip = [] {
        ClipBuilder b(1.0f);
        const Envelope flat{0, 0};
        // A loud, dull layer under a quieter, brighter one; different seeds keep the two from
        // being the same noise.
        b.Noise(0, 1, 0.8f, 0.15f, 59, flat);
        b.Noise(0, 1, 0.25f, 0.6f, 61, flat);
        return b.Limit(0.7f).Build("gravel_roll");
    }();
    return clip;
}

AudioClipPtr Wind() {
    // Soft, dull rushing air.
    static const AudioClipPtr clip = [] {
        ClipBuilder b(1.0f);
        b.Noise(0, 1, 0.9f, 0.05f, 67, {0, 0});
        return b.Limit(0.7f).Build("wind");
    }();
    return clip;
}

// 3000 rpm gives 2, an octave up. The limits are reached at 450 and 6000 rpm, beyond which the
// note stays put.
float EngineNotePitch(float rpm) {
    return std::clamp(rpm / kEngineNoteRpm, 0.3f, 4.0f);
}

}  // namespace rb::clips
