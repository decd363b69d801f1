#pragma once
// The player's options beside the settings screen's original keys: three volumes, the
// speed unit, the HUD size, the left-handed layout and camera shake. Each key is named
// here once, with its range and what a never-written key reads as, so the settings
// screen, the HUD, the sound mix and the camera agree.
//
//   const float gain = options::Gain(options::MasterVolume) * options::Gain(options::MusicVolume);
//   if (options::Read(options::SpeedUnit) == options::kMph) ...
//
// Read clamps a stored value outside the range (written by hand or by an older build)
// into it, so a reader never sees a value it does not expect.

#include <algorithm>

#include "platform/store/prefs.h"

namespace rb::options {

struct IntOption {
    const char* key;
    int min;
    int max;
    int absent;  // what a never-written key reads as
};

inline constexpr IntOption MasterVolume{"MasterVolume", 0, 100, 100};
inline constexpr IntOption MusicVolume{"MusicVolume", 0, 100, 100};
inline constexpr IntOption EffectsVolume{"EffectsVolume", 0, 100, 100};
inline constexpr IntOption SpeedUnit{"SpeedUnit", 0, 1, 0};
inline constexpr IntOption HudScale{"HudScale", 0, 2, 1};
inline constexpr IntOption LeftHanded{"LeftHanded", 0, 1, 0};
inline constexpr IntOption CameraShake{"CameraShake", 0, 1, 1};

// SpeedUnit values.
inline constexpr int kKmh = 0;
inline constexpr int kMph = 1;
// HudScale values.
inline constexpr int kHudSmall = 0;
inline constexpr int kHudMedium = 1;
inline constexpr int kHudLarge = 2;

inline int Clamp(const IntOption& o, int value) {
    return std::clamp(value, o.min, o.max);
}
inline int Read(const IntOption& o) {
    return Clamp(o, Prefs::GetInt(o.key, o.absent));
}
inline void Write(const IntOption& o, int value) {
    Prefs::SetInt(o.key, Clamp(o, value));
}
inline bool IsOn(const IntOption& o) {
    return Read(o) != 0;
}
// A volume as a gain of 0..1.
inline float Gain(const IntOption& volume) {
    return static_cast<float>(Read(volume)) / 100.0f;
}

}  // namespace rb::options
