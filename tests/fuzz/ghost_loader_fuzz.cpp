// Feeds arbitrary bytes to the ghost-file reader. Whatever the bytes, reading must end
// in a ghost or in a refusal with a reason, never in a crash; and a ghost that reads
// must write back to exactly the bytes it came from (a file of an older version, to
// bytes of the current one that read back as the same ghost).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gameplay/ghost/ghost_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    auto ghost = rb::ParseGhost(bytes, why);
    if (!ghost) {
        if (why.empty()) __builtin_trap();
        return 0;
    }
    const std::string written = rb::EncodeGhost(*ghost);
    if (rb::GhostVersionOf(bytes) == rb::kGhostVersion) {
        if (written != bytes) __builtin_trap();
    } else {
        const auto again = rb::ParseGhost(written, why);
        if (!again || !(*again == *ghost)) __builtin_trap();
    }
    // Any moment of it is a finite pose.
    const rb::GhostSample s = ghost->PoseAt(ghost->duration() * 0.37f);
    if (!(s.position.x == s.position.x) || !(s.steer == s.steer)) __builtin_trap();
    return 0;
}
