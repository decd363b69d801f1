#include "platform/store/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/core/log.h"

namespace rb {
namespace {

std::filesystem::path& Override() {
    static std::filesystem::path folder;
    return folder;
}

// Unset and empty mean the same to the XDG rules; a relative value is to be ignored.
std::filesystem::path AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path HomeFolder() {
    if (std::filesystem::path home = AbsoluteEnv("HOME"); !home.empty()) return home;
    // Services and some containers run without HOME; the password entry still knows.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return {};
}

}  // namespace

void DataFolder::SetOverride(const std::filesystem::path& folder) {
    if (folder.empty()) {
        Override().clear();
        return;
    }
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    Override() = ec ? folder : absolute.lexically_normal();
}

std::filesystem::path DataFolder::Path() {
    if (!Override().empty()) return Override();
    if (std::filesystem::path xdg = AbsoluteEnv("XDG_DATA_HOME"); !xdg.empty())
        return xdg / kFolderName;
    if (std::filesystem::path home = HomeFolder(); !home.empty())
        return home / ".local" / "share" / kFolderName;
    // Nowhere better to go: the working folder at least keeps the run going.
    return std::filesystem::path(kFolderName);
}

bool DataFolder::Ensure() {
    const std::filesystem::path folder = Path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::Error(Cat("cannot create the data folder ", folder.string(), ": ", ec.message()));
        return false;
    }
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::Error(Cat("the data folder ", folder.string(), " is not a folder"));
        return false;
    }
    return true;
}

std::filesystem::path DataFolder::File(std::string_view name) {
    return Path() / name;
}

}  // namespace rb
