/*
 * Renames a file and its companions to a shared, time-stamped name. MoveAside looks for a name
 * that is free for the whole set, moves the main file first and then the companions.
 */
#include "platform/store/move_aside.h"

#include <array>
#include <ctime>
#include <system_error>

#include "platform/core/log.h"

namespace rb {
namespace {

constexpr int kMaxAttempts = 100;

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Looks at the link itself, so a dangling symlink also counts as taken. Companion names are
// checked too, because a POSIX rename would replace an existing file.
bool Taken(const std::filesystem::path& path, std::span<const char* const> companions) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return true;
    for (const char* suffix : companions) {
        std::filesystem::path companion = path;
        companion += suffix;
        if (std::filesystem::exists(std::filesystem::symlink_status(companion, ec))) return true;
    }
    return false;
}

}  // namespace

std::filesystem::path MoveAside(const std::filesystem::path& file,
                                std::span<const char* const> companions, std::string& why) {
    const std::string base = file.string() + ".corrupt-" + TimeStamp();
    std::filesystem::path aside;
    // Tries the bare name, then "-2" up to "-100", as several moves can fall within the same
    // second.
    for (int n = 1; n <= kMaxAttempts && aside.empty(); ++n) {
        std::filesystem::path candidate = n == 1 ? base : Cat(base, "-", n);
        if (!Taken(candidate, companions)) aside = std::move(candidate);
    }
    if (aside.empty()) {
        why = Cat("no free name beside ", file.string());
        return {};
    }

    std::error_code ec;
    // If this fails, the companions have not been touched.
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        why = Cat("cannot rename ", file.string(), " to ", aside.string(), ": ", ec.message());
        return {};
    }
    for (const char* suffix : companions) {
        std::filesystem::path from = file;
        from += suffix;
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
        std::filesystem::path to = aside;
        to += suffix;
        std::filesystem::rename(from, to, ec);
        if (!ec) continue;
        // Losing the companion is better than having it replayed into the new file.
        std::error_code removeError;
        std::filesystem::remove(from, removeError);
        if (removeError) {
            why = Cat("moved ", file.string(), " to ", aside.string(),
                      " but cannot move or remove ", from.string(), ": ", ec.message());
            // Here an empty result does not mean that nothing happened: the main file already has
            // its new name, as the reason says.
            return {};
        }
    }
    return aside;
}

}  // namespace rb
