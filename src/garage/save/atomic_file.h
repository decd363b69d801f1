#pragma once
// Replacing a file so that a crash, a kill or a full disk leaves either the old file
// or the new one, never a torn one: write a temporary file beside it, flush it to
// disk, rename it over the old file, then flush the folder so the rename lasts.

#include <filesystem>
#include <string>
#include <string_view>

namespace rb {

// Temporary files for path are named path + ".tmp-" + six random characters. Each
// write gets its own, so two writers of the same file (the game and the save tool)
// can never rename each other's half-written bytes into place. A process killed
// mid-write leaves its temporary behind; nothing ever reads it, and
// RemoveAbandonedTemporaries clears it away.
std::string TemporaryPrefixFor(const std::filesystem::path& path);

// Removes the temporaries that killed writes left in folder for files whose names end
// in suffix (".save"). A temporary that a live writer holds is left alone. Returns how
// many were removed.
int RemoveAbandonedTemporaries(const std::filesystem::path& folder, std::string_view suffix);

// False with the reason in why when any step fails; the temporary file is then
// removed and the old file is untouched (unless only the final folder flush failed,
// in which case the new file is in place but may not survive a power cut).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string& why);

// Test seam: called with the temporary path after it is written and flushed, just
// before the rename. Tests use it to kill the process at the worst moment.
using BeforeRenameHook = void (*)(const std::filesystem::path& temporary);
void SetBeforeRenameHookForTests(BeforeRenameHook hook);

}  // namespace rb
