#pragma once
// Moving a damaged settings file out of the way without destroying it, so the game
// can start fresh and the old file is still there to look at.

#include <filesystem>
#include <string>

namespace rb::store_detail {

// Renames file to "<file>.corrupt-<UTC time>" (plus "-2", "-3", ... when that name is
// taken) and its SQLite companions (-wal, -shm, -journal) to the same name plus their
// suffix: a journal left next to a fresh file would be replayed into it. Returns the
// new path, or an empty path with the reason in why.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& why);

}  // namespace rb::store_detail
