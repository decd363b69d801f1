#include "garage/save/atomic_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/core/log.h"
#include "platform/store/data_folder_sync.h"

namespace rb {
namespace {

BeforeRenameHook& Hook() {
    static BeforeRenameHook hook = nullptr;
    return hook;
}

std::string ErrnoText(int error) {
    return std::strerror(error);
}

bool WriteAll(int fd, std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes the rename itself durable. Filesystems that cannot flush a folder say so
// with EINVAL; there is nothing more to do on those.
bool FlushFolder(const std::filesystem::path& folder, std::string& why) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        why = Cat("cannot open folder ", folder.string(), " to flush it: ", ErrnoText(errno));
        return false;
    }
    bool ok = true;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
        why = Cat("cannot flush folder ", folder.string(), ": ", ErrnoText(errno));
        ok = false;
    }
    ::close(fd);
    return ok;
}

}  // namespace

std::string TemporaryPrefixFor(const std::filesystem::path& path) {
    return path.string() + ".tmp-";
}

int RemoveAbandonedTemporaries(const std::filesystem::path& folder, std::string_view suffix) {
    const std::string marker = std::string(suffix) + ".tmp-";
    constexpr std::size_t kRandomPart = 6;  // the XXXXXX of mkostemp
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return 0;
    int removed = 0;
    for (const std::filesystem::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        const std::size_t at = name.rfind(marker);
        if (at == std::string::npos || at == 0 || name.size() != at + marker.size() + kRandomPart)
            continue;
        if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        // A writer holds its temporary's lock until it is renamed into place.
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(entry.path().c_str()) == 0) ++removed;
        ::close(fd);
    }
    return removed;
}

void SetBeforeRenameHookForTests(BeforeRenameHook hook) {
    Hook() = hook;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string& why) {
    std::string pattern = TemporaryPrefixFor(path) + "XXXXXX";
    // mkstemp creates the file exclusively, so nothing is ever written through a
    // link planted at that name.
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        why = Cat("cannot create a temporary file beside ", path.string(), ": ", ErrnoText(errno));
        return false;
    }
    const std::filesystem::path temporary = pattern;
    // Tells a clean-up at start-up that this temporary is still being written.
    ::flock(fd, LOCK_EX | LOCK_NB);
    auto fail = [&](std::string reason) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        why = std::move(reason);
        return false;
    };

    int error = 0;
    if (!WriteAll(fd, bytes, error)) {
        return fail(Cat("cannot write ", temporary.string(), ": ", ErrnoText(error)));
    }
    if (::fsync(fd) != 0) {
        return fail(Cat("cannot flush ", temporary.string(), ": ", ErrnoText(errno)));
    }
    if (BeforeRenameHook hook = Hook()) hook(temporary);
    // Still open (and locked) across the rename, so no clean-up takes it meanwhile.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail(Cat("cannot rename ", temporary.string(), " to ", path.string(), ": ",
                        ErrnoText(errno)));
    }
    ::close(fd);
    fd = -1;
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    const bool flushed = FlushFolder(folder, why);
    DataFolderSync::Changed();
    return flushed;
}

}  // namespace rb
