#pragma once
// Shared by the store tests: a direct look at the SQLite file (the file and process
// helpers are in support/files.h).

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/files.h"

struct sqlite3;

namespace rb::test {

// Runs one SQL statement on file (created when missing) with a connection of its own and returns
// the first column of each row as text ("NULL" for null); empty on error, with the error in why.
std::vector<std::string> QueryFile(const std::filesystem::path& file, const std::string& sql,
                                   std::string* why = nullptr);

// Another program holding the settings file's lock: its own connection runs the given
// statements and keeps what they took until Release() (or the destructor).
class HeldLock {
  public:
    HeldLock(const std::filesystem::path& file, const std::vector<std::string>& statements);
    ~HeldLock() { Release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    bool held() const { return db_ != nullptr; }
    void Release();

  private:
    ::sqlite3* db_ = nullptr;
};

}  // namespace rb::test
