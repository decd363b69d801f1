/*
 * Asks a Linux system for its memory, video memory and processor count. Each probe turns failure
 * into a plain fallback (0 MB, or 1 processor) instead of throwing an error of its own, and byte
 * counts stay 64-bit until they are divided down to MB and clamped to int. The text parsing is
 * split from the file reading, so MemTotalMB works on any text handed to it.
 */
#include "platform/device/device_probe.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>

namespace rb::device_probe {
namespace {

constexpr std::uint64_t kMB = 1024 * 1024;

int ClampToInt(std::uint64_t value) {
    return value > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

std::string_view TrimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::optional<std::uint64_t> ParseUnsigned(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Trailing text after the digits is accepted, so callers that care must check it. A number too
    // large for 64 bits sets ec and yields nothing.
    if (ec != std::errc() || ptr == text.data()) return std::nullopt;
    return value;
}

std::string ReadSmallFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string text;
    // Reads a fixed amount instead of asking for the size, which procfs and sysfs files do not
    // report reliably; gcount() then trims the text to what arrived, and anything past 4096 bytes
    // is dropped.
    text.resize(4096);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

}  // namespace

std::optional<int> MemTotalMB(std::string_view meminfo) {
    constexpr std::string_view kLabel = "MemTotal:";
    std::size_t at = 0;
    while (at < meminfo.size()) {
        std::size_t end = meminfo.find('\n', at);
        if (end == std::string_view::npos) end = meminfo.size();
        const std::string_view line = meminfo.substr(at, end - at);
        at = end + 1;
        if (!line.starts_with(kLabel)) continue;
        // "MemTotal:       24680652 kB"
        const std::string_view rest = TrimSpaces(line.substr(kLabel.size()));
        // When nothing follows the digits the search gives npos, which min turns into the length;
        // the unit check then fails on the empty rest.
        const std::size_t digitsEnd = std::min(rest.find_first_not_of("0123456789"), rest.size());
        const auto digits = ParseUnsigned(rest.substr(0, digitsEnd));
        if (!digits || TrimSpaces(rest.substr(digitsEnd)) != "kB") return std::nullopt;
        // 24680652 kB becomes 24102 MB, rounded down.
        return ClampToInt(*digits / 1024);
    }
    return std::nullopt;
}

int GraphicsMemoryMB(const std::filesystem::path& drmFolder) {
    std::uint64_t best = 0;
    std::error_code ec;
    // The error_code forms keep a missing or unreadable folder from throwing; the loop ends and
    // the best value so far stands.
    for (std::filesystem::directory_iterator it(drmFolder, ec), end; !ec && it != end;
         it.increment(ec)) {
        // card0, card1, ...; their connectors (card0-DP-1) point at the same device.
        const std::string name = it->path().filename().string();
        if (!name.starts_with("card") || name.find('-') != std::string::npos) continue;
        const std::string text = ReadSmallFile(it->path() / "device" / "mem_info_vram_total");
        // With several cards the largest wins. A card without the file reads as empty text, fails
        // to parse and is passed over.
        if (const auto bytes = ParseUnsigned(TrimSpaces(text))) best = std::max(best, *bytes);
    }
    return ClampToInt(best / kMB);
}

int SystemMemoryMB() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf returns -1 for a value it cannot tell, which must not reach the unsigned product.
    // 4194304 pages of 4096 bytes give 16384 MB.
    if (pages > 0 && pageSize > 0)
        return ClampToInt(static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) /
                          kMB);
    return MemTotalMB(ReadSmallFile("/proc/meminfo")).value_or(0);
}

int ProcessorCount() {
    // hardware_concurrency() may return 0 when the count is unknown, hence the second source and
    // the final 1.
    if (const unsigned n = std::thread::hardware_concurrency(); n > 0) return ClampToInt(n);
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? ClampToInt(static_cast<std::uint64_t>(online)) : 1;
}

}  // namespace rb::device_probe
