#pragma once
// Moving a damaged file (the settings database, a car's save) out of the way without
// destroying it, so the game can start fresh and the old file is still there to look at.

#include <array>
#include <filesystem>
#include <span>
#include <string>

namespace rb {

// The files SQLite keeps beside a database: a journal left next to a fresh file would
// be replayed into it, so they move with it.
inline constexpr std::array<const char*, 3> kSqliteCompanions = {"-wal", "-shm", "-journal"};

// Renames file to "<file>.corrupt-<UTC time>" (plus "-2", "-3", ... when that name is
// taken) and each companion (file + suffix) to the same name plus its suffix. Returns
// the new path, or an empty path with the reason in why.
std::filesystem::path MoveAside(const std::filesystem::path& file,
                                std::span<const char* const> companions, std::string& why);

}  // namespace rb
