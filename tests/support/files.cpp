/*
 * Gives tests throwaway folders, whole-file byte access, captured error lines and forked children.
 * A folder object creates its directory when built and deletes the tree when destroyed, so paths
 * taken from it are good only during its lifetime. Failures to create, write or fork are reported
 * to gtest, while listing and cleanup collect errors in an error_code.
 */
#include "support/files.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"

namespace rb::test {

TempFolder::TempFolder() {
    std::filesystem::path base = std::filesystem::temp_directory_path();
    // An empty RB_TEST_TMP counts as unset.
    if (const char* env = std::getenv("RB_TEST_TMP"); env && *env) {
        base = env;
        std::filesystem::create_directories(base);
    }
    std::string pattern = (base / "rb-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        ADD_FAILURE() << "mkdtemp failed under " << base;
        return;
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // path_ stays empty when mkdtemp failed, so there is nothing to remove.
    if (path_.empty()) return;
    std::error_code ec;
    // Tests make folders read-only; give write access back so they can be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // The iterator opens a folder only on the next increment, so access added here comes in
        // time for the descent.
        if (it->is_directory(ec)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        }
    }
    // The walk visits only what lies below path_, so the root needs its own call.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // ASSERT_TRUE returns from this function only; the caller runs on.
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

std::vector<std::string> ListFolder(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> TakeErrorLines() {
    std::vector<std::string> errors;
    for (const LogLine& line : Log::TakeCaptured()) {
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    }
    return errors;
}

int RunInChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork failed";
        return -1;
    }
    // _exit: the child must not run the parent's atexit work (gtest output, ASan's
    // leak check of the half-finished test).
    if (pid == 0) ::_exit(body());
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    // This is the raw status, for WIFEXITED and its kin: on Linux, exit code 3 arrives as 768.
    return status;
}

}  // namespace rb::test
