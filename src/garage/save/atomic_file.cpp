#include "garage/save/atomic_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/core/log.h"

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
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0 && errno != EINTR) {
        return fail(Cat("cannot close ", temporary.string(), ": ", ErrnoText(errno)));
    }
    if (BeforeRenameHook hook = Hook()) hook(temporary);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail(Cat("cannot rename ", temporary.string(), " to ", path.string(), ": ",
                        ErrnoText(errno)));
    }
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    return FlushFolder(folder, why);
}

}  // namespace rb
