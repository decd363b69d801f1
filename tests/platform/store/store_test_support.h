#pragma once
// Shared by the store tests: a direct look at the SQLite file (the file and process
// helpers are in support/files.h).

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/files.h"

namespace rb::test {

// Runs one SQL statement on file (created when missing) with a connection of its own and returns
// the first column of each row as text ("NULL" for null); empty on error, with the error in why.
std::vector<std::string> QueryFile(const std::filesystem::path& file, const std::string& sql,
                                   std::string* why = nullptr);

}  // namespace rb::test
