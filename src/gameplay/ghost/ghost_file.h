#pragma once
// A ghost: the jeep's pose sampled 30 times a second from "GO!", and the car it was
// driven with. Its file is small and binary, little-endian:
//
//   offset  size  field
//   0       4     magic "RBGH"
//   4       4     format version (2)
//   8       4     car index
//   12      4     the car's look (its body colour, RGBA, 8 bits each, red highest)
//   16      4     frame count n
//   20      4     CRC-32 of bytes 0-19 and of every byte from 24 on
//   24      4     gate count g
//   28      4 g   milliseconds from "GO!" to each gate passed before the end gate
//   28+4g   36 n  samples: position x y z, rotation w x y z, steering, wheel spin
//
// Version 1 files, from before the gate times, have neither the gate count nor the
// gate times (samples start at 24); they still load, with no gate times. A file in any
// other shape (empty, short, long, another magic or version, a bad checksum, more
// frames than kMaxGhostFrames or gates than kMaxGhostGates) is refused with the reason.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace rb {

inline constexpr float kGhostRate = 30;  // samples a second
inline constexpr std::uint32_t kGhostVersion = 2;
inline constexpr std::uint32_t kGhostOldestVersion = 1;
inline constexpr std::uint32_t kMaxGhostFrames = 30 * 60 * 20;  // twenty minutes
inline constexpr std::size_t kGhostHeaderBytes = 24;
inline constexpr std::size_t kGhostSampleBytes = 36;
inline constexpr std::uint32_t kMaxGhostGates = 256;

struct GhostSample {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float steer = 0;      // front wheels' angle, degrees, positive to the right
    float wheelSpin = 0;  // wheel roll, degrees
    bool operator==(const GhostSample&) const = default;
};

struct Ghost {
    int car = 0;
    std::uint32_t look = 0;  // 0: not known (a version 1 file)
    std::vector<std::uint32_t> gateMs;
    std::vector<GhostSample> samples;
    bool operator==(const Ghost&) const = default;

    // Seconds from the first sample to the last.
    float duration() const;
    // The pose `seconds` after "GO!": between two samples it is blended (position,
    // steering and spin linearly, rotation along the shorter arc); before the first and
    // after the last it holds there. An empty ghost answers the default pose.
    GhostSample PoseAt(float seconds) const;
};

// The bytes of the current format version.
std::string EncodeGhost(const Ghost& ghost);
// The format version of ghost bytes whose header reads, else 0.
std::uint32_t GhostVersionOf(std::string_view bytes);
std::optional<Ghost> ParseGhost(std::string_view bytes, std::string& why);

// Replaces the file at path atomically (a temporary file renamed into place); false,
// logged, when nothing was written, the old file then intact.
bool SaveGhostFile(const std::filesystem::path& path, const Ghost& ghost);
// The ghost in the file at path, or nothing with exactly one logged line saying why
// (a missing file included): a run without its ghost goes on as before.
std::optional<Ghost> LoadGhostFile(const std::filesystem::path& path);

}  // namespace rb
