#pragma once
// Shared by the store tests: a fresh folder per test, file helpers, the error lines
// a call logged, a child process to kill, and a direct look at the SQLite file.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rb::test {

// A new empty folder under $RB_TEST_TMP (or the system temp folder), removed again
// with everything in it.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
// Names in the folder, sorted.
std::vector<std::string> ListFolder(const std::filesystem::path& folder);

// The error lines logged since the last call (drains the capture).
std::vector<std::string> TakeErrorLines();

// Runs body in a forked child. body returns an exit code (0 = fine) or ends the
// child itself (raise(SIGKILL)). The result is the waitpid status.
int RunInChild(const std::function<int()>& body);

// Runs one SQL statement on file (created when missing) with a connection of its own and returns
// the first column of each row as text ("NULL" for null); empty on error, with the error in why.
std::vector<std::string> QueryFile(const std::filesystem::path& file, const std::string& sql,
                                   std::string* why = nullptr);

}  // namespace rb::test
