/*
 * Creates a uniquely named directory on construction and deletes it with its contents on
 * destruction, so the object must outlive every use of its paths. Copying is deleted because two
 * owners would remove the same folder.
 */
#pragma once
// A fresh folder per test, under $RB_TEST_TMP when the test runner sets it.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace rb::test {

class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("RB_TEST_TMP");
        std::filesystem::path root = base ? base : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(root);
        std::string pattern = (root / "rb-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so pattern then holds the real name.
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace rb::test
