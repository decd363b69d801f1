#pragma once
// Test helpers for files and processes: a fresh folder per test, whole-file reads and
// writes, the error lines a call logged, and a forked child to kill.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rb::test {

// A new empty folder under $RB_TEST_TMP (or the system temp folder), removed again
// with everything in it, even what a test made read-only.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};
using TempDir = TempFolder;

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
// Names in the folder, sorted.
std::vector<std::string> ListFolder(const std::filesystem::path& folder);

// The error lines logged since the last call (drains the capture).
std::vector<std::string> TakeErrorLines();

// Runs body in a forked child. body returns an exit code (0 = fine) or ends the
// child itself (raise(SIGKILL)). The result is the waitpid status.
int RunInChild(const std::function<int()>& body);

}  // namespace rb::test
