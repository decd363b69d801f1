/*
 * Turns a recorded run into a checksummed binary file and back, and interpolates poses from its
 * samples. EncodeGhost writes a 24-byte header, the gate times, then the samples; ParseGhost
 * checks sizes, limits and checksum before it builds a Ghost, and gives its reason when it
 * refuses. SaveGhostFile and LoadGhostFile wrap the two with file access and logging. Writer and
 * reader must agree on field order and offsets, so a change to one needs the same in the other.
 */
#include "gameplay/ghost/ghost_file.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "garage/save/atomic_file.h"
#include "platform/core/bit_cast.h"
#include "platform/core/log.h"

namespace rb {

namespace {

constexpr char kMagic[4] = {'R', 'B', 'G', 'H'};

// Least significant byte first, whatever the machine's own order: 0x01020304 is stored as 04 03 02
// 01.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutF32(std::string& out, float f) {
    PutU32(out, std::bit_cast<std::uint32_t>(f));
}

// Reads four bytes without a bounds check, so callers test the size first.
std::uint32_t GetU32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    // Going through unsigned char stops a byte such as 0x80 from being sign-extended over the
    // higher bits.
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(
                 static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]))
             << (8 * i);
    return v;
}
float GetF32(std::string_view bytes, std::size_t at) {
    return std::bit_cast<float>(GetU32(bytes, at));
}

std::uint32_t Checksum(std::string_view bytes) {
    // Everything but the checksum field itself.
    uLong crc = crc32(0L, Z_NULL, 0);
    // Bytes 20 to 23 are skipped, so the sum is the same with the field still zero and with it
    // filled in. The caller must hold a whole header.
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), 20);
    const std::string_view rest = bytes.substr(kGhostHeaderBytes);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(rest.data()), static_cast<uInt>(rest.size()));
    return static_cast<std::uint32_t>(crc);
}

}  // namespace

// n samples span n - 1 intervals, so one sample lasts no time.
float Ghost::duration() const {
    return samples.size() < 2 ? 0.0f : static_cast<float>(samples.size() - 1) / kGhostRate;
}

// Blends the two samples around the given time: at 2.25 sample steps, samples 2 and 3 with a
// weight of 0.25 on the second. Times before the start give the first pose, times past the end the
// last, and no samples a default one.
GhostSample Ghost::PoseAt(float seconds) const {
    if (samples.empty()) return {};
    const float at = std::max(seconds, 0.0f) * kGhostRate;
    const std::size_t i = static_cast<std::size_t>(at);
    if (i + 1 >= samples.size()) return samples.back();
    const float f = at - static_cast<float>(i);
    const GhostSample& a = samples[i];
    const GhostSample& b = samples[i + 1];
    GhostSample s;
    s.position = glm::mix(a.position, b.position, f);
    s.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, f));
    s.steer = a.steer + (b.steer - a.steer) * f;
    s.wheelSpin = a.wheelSpin + (b.wheelSpin - a.wheelSpin) * f;
    return s;
}

std::string EncodeGhost(const Ghost& ghost) {
    std::string out(kMagic, 4);
    PutU32(out, kGhostVersion);
    PutU32(out, static_cast<std::uint32_t>(ghost.car));
    PutU32(out, ghost.look);
    PutU32(out, static_cast<std::uint32_t>(ghost.samples.size()));
    PutU32(out, 0);  // the checksum, filled in below
    out.reserve(kGhostHeaderBytes + 4 * (1 + ghost.gateMs.size()) +
                ghost.samples.size() * kGhostSampleBytes);
    PutU32(out, static_cast<std::uint32_t>(ghost.gateMs.size()));
    for (std::uint32_t ms : ghost.gateMs) PutU32(out, ms);
    for (const GhostSample& s : ghost.samples) {
        // The rotation goes w first, the order in which ParseGhost hands it to Quat.
        for (float f : {s.position.x, s.position.y, s.position.z, s.rotation.w, s.rotation.x,
                        s.rotation.y, s.rotation.z, s.steer, s.wheelSpin})
            PutF32(out, f);
    }
    const std::uint32_t crc = Checksum(out);
    std::string sum;
    PutU32(sum, crc);
    // Overwrites in place, so the length and every later offset stay.
    out.replace(20, 4, sum);
    return out;
}

// Answers 0 for bytes too short or without the magic; it tests neither range nor checksum, so it
// can name a version ParseGhost refuses.
std::uint32_t GhostVersionOf(std::string_view bytes) {
    if (bytes.size() < kGhostHeaderBytes || std::memcmp(bytes.data(), kMagic, 4) != 0) return 0;
    return GetU32(bytes, 4);
}

std::optional<Ghost> ParseGhost(std::string_view bytes, std::string& why) {
    if (bytes.empty()) {
        why = "the file is empty";
        return std::nullopt;
    }
    if (bytes.size() < kGhostHeaderBytes) {
        why = Cat("the file is cut short (", bytes.size(), " bytes, no whole header)");
        return std::nullopt;
    }
    if (std::memcmp(bytes.data(), kMagic, 4) != 0) {
        why = "it is not a ghost file (wrong magic number)";
        return std::nullopt;
    }
    const std::uint32_t version = GetU32(bytes, 4);
    if (version < kGhostOldestVersion || version > kGhostVersion) {
        why = Cat("it is of format version ", version, ", this game reads ", kGhostOldestVersion,
                  " to ", kGhostVersion);
        return std::nullopt;
    }
    const std::uint32_t frames = GetU32(bytes, 16);
    // The count is capped before it is used in a size or an allocation.
    if (frames > kMaxGhostFrames) {
        why = Cat("it claims ", frames, " frames, more than the ", kMaxGhostFrames,
                  " a ghost may hold");
        return std::nullopt;
    }
    // Version 1 has no gate times: its samples follow the header.
    std::uint32_t gates = 0;
    std::size_t samplesAt = kGhostHeaderBytes;
    if (version >= 2) {
        if (bytes.size() < kGhostHeaderBytes + 4) {
            why = Cat("the file is cut short (", bytes.size(), " bytes, no gate count)");
            return std::nullopt;
        }
        gates = GetU32(bytes, kGhostHeaderBytes);
        if (gates > kMaxGhostGates) {
            why = Cat("it claims ", gates, " gates, more than the ", kMaxGhostGates,
                      " a course may have");
            return std::nullopt;
        }
        samplesAt = kGhostHeaderBytes + 4 + 4 * static_cast<std::size_t>(gates);
    }
    // Two gates and 10 frames in version 2 take 24 + 4 + 8 + 360 = 396 bytes. Since the length
    // must match exactly, the reads below stay inside the data.
    const std::size_t expected = samplesAt + static_cast<std::size_t>(frames) * kGhostSampleBytes;
    if (bytes.size() != expected) {
        why = Cat("it holds ", bytes.size(), " bytes where ", frames, " frames and ", gates,
                  " gates take ", expected,
                  bytes.size() < expected ? " (cut short)" : " (trailing bytes)");
        return std::nullopt;
    }
    if (Checksum(bytes) != GetU32(bytes, 20)) {
        why = "its checksum does not match its contents";
        return std::nullopt;
    }
    Ghost ghost;
    ghost.car = static_cast<int>(GetU32(bytes, 8));
    ghost.look = GetU32(bytes, 12);
    ghost.gateMs.resize(gates);
    for (std::uint32_t i = 0; i < gates; ++i)
        ghost.gateMs[i] = GetU32(bytes, kGhostHeaderBytes + 4 + 4 * static_cast<std::size_t>(i));
    ghost.samples.resize(frames);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const std::size_t at = samplesAt + static_cast<std::size_t>(i) * kGhostSampleBytes;
        float f[9];
        for (std::size_t k = 0; k < 9; ++k) f[k] = GetF32(bytes, at + 4 * k);
        // A matching checksum shows only that the bytes are as written; a NaN or infinity could
        // have been written too.
        for (float v : f)
            if (!std::isfinite(v)) {
                why = Cat("frame ", i, " holds a value that is not a number");
                return std::nullopt;
            }
        ghost.samples[i] = {Vec3(f[0], f[1], f[2]), Quat(f[3], f[4], f[5], f[6]), f[7], f[8]};
    }
    return ghost;
}

bool SaveGhostFile(const std::filesystem::path& path, const Ghost& ghost) {
    // The same limits ParseGhost enforces, so a run it would turn away as too large is not
    // written.
    if (ghost.samples.size() > kMaxGhostFrames) {
        Log::Error(Cat("ghost ", path.string(), " not saved: ", ghost.samples.size(),
                       " frames is too long a run"));
        return false;
    }
    if (ghost.gateMs.size() > kMaxGhostGates) {
        Log::Error(Cat("ghost ", path.string(), " not saved: ", ghost.gateMs.size(),
                       " gates is too many"));
        return false;
    }
    std::string why;
    if (!WriteFileAtomically(path, EncodeGhost(ghost), why)) {
        Log::Error(Cat("ghost ", path.string(), " not saved: ", why));
        return false;
    }
    return true;
}

std::optional<Ghost> LoadGhostFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // A missing ghost is an ordinary case and only noted; a file that is there but unusable
        // gets a warning.
        Log::Info(Cat("no ghost at ", path.string()));
        return std::nullopt;
    }
    // Read no more than the largest ghost could be, plus one byte to tell it is longer.
    constexpr std::size_t kLimit =
        kGhostHeaderBytes + 4 * (1 + kMaxGhostGates) + kMaxGhostFrames * kGhostSampleBytes + 1;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    // On failure file_size returns the largest value, so ec is tested before size is used.
    if (in && !ec) {
        bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(size, kLimit)));
        // A short read sets the stream's fail state, which the test below turns into a refusal.
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (ec || !in) {
        Log::Warning(Cat("ghost ", path.string(), " ignored: it cannot be read"));
        return std::nullopt;
    }
    std::string why;
    std::optional<Ghost> ghost = ParseGhost(bytes, why);
    if (!ghost) Log::Warning(Cat("ghost ", path.string(), " ignored: ", why));
    return ghost;
}

}  // namespace rb
