/*
 * Maps save names to files in one data folder and moves JSON records in and out of them. Saving
 * and loading both resolve the name through PathFor first; a save then asks MayReplace about the
 * file already there before it writes, while a load goes straight to ReadSaveFile. The folder and
 * the set of held-back paths are shared by both directions, so a file that a load could not open
 * also blocks later saves to it, until SetDataFolder is called again.
 */
#include "garage/save/game_saver.h"

#include <set>

#include "garage/save/atomic_file.h"
#include "garage/save/save_file.h"
#include "platform/core/log.h"
#include "platform/store/move_aside.h"

namespace rb {
namespace {

// Built on first use, so no other static's initialisation order matters. An empty path means that
// no folder has been set.
std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

// Files found present but unreadable this run: never replaced, so the player's record
// is still there once the file can be read again.
std::set<std::filesystem::path>& HeldBack() {
    static std::set<std::filesystem::path> paths;
    return paths;
}

// Names come from scene data; show control bytes so a stray NUL is visible in the log.
std::string Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char ch : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the < 0x20 test, so
        // UTF-8 names would come out escaped. A NUL is printed as \x00 and 0x1F as \x1F.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

}  // namespace

void GameSaver::SetDataFolder(std::filesystem::path folder) {
    Folder() = std::move(folder);
    HeldBack().clear();
}

void GameSaver::RemoveAbandonedSaves() {
    if (Folder().empty()) return;
    if (const int removed = RemoveAbandonedTemporaries(Folder(), ".save"))
        Log::Info(Cat("GameSaver: removed ", removed, " temporary files of unfinished saves"));
}

const std::filesystem::path& GameSaver::DataFolder() {
    return Folder();
}

bool GameSaver::IsPlainFileName(std::string_view saveName) {
    // The explicit length 3 keeps the NUL in the search set; built from the bare literal, the view
    // would end before it and hold only the two slashes.
    return !saveName.empty() && saveName != "." && saveName != ".." &&
           saveName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<std::filesystem::path> GameSaver::PathFor(std::string_view saveName) {
    if (!IsPlainFileName(saveName)) {
        Log::Error(
            Cat("GameSaver: refusing save name ", Printable(saveName), ": not a plain file name"));
        return std::nullopt;
    }
    if (Folder().empty()) {
        Log::Error(Cat("GameSaver: no data folder set, cannot use save ", Printable(saveName)));
        return std::nullopt;
    }
    // The suffix is appended to the text, not set as an extension, so dots in a name survive:
    // "car.v2" gives "car.v2.save".
    return Folder() / (std::string(saveName) + ".save");
}

void GameSaver::HoldBack(const std::filesystem::path& path, std::string_view why) {
    // insert reports false for a path already in the set, so a load and a later save that fail on
    // the same file log it once.
    if (!HeldBack().insert(path).second) return;
    Log::Error(Cat("GameSaver: cannot read ", path.string(), " (", why,
                   "); leaving it as it is and keeping the car's record in memory only this run"));
}

bool GameSaver::MayReplace(const std::filesystem::path& path, FitsRecord fits) {
    // Checked before any read, so the answer stays no even if the file has become readable since.
    // The load that failed gave the caller no record, so what would be written now may lack what
    // the file holds.
    if (HeldBack().contains(path)) return false;
    nlohmann::ordered_json existing;
    std::string why;
    // Runs on each save and parses the whole file, since no key filter is passed.
    switch (ReadSaveFile(path, existing, why)) {
        case SaveFileRead::Missing:
            return true;
        case SaveFileRead::Unopenable:
            HoldBack(path, why);
            return false;
        case SaveFileRead::Loaded:
            // A dry run of FromJson into a throwaway record. Its refusal leaves the reason in why,
            // which the log lines below report as the damage.
            if (fits(existing, why)) return true;
            break;  // a stream of the right form around a record that is not one
        case SaveFileRead::Failed:
            break;
    }
    // Both kinds of damage end up here. The move gets its own reason string so that why still says
    // what is wrong with the file.
    std::string moveWhy;
    const std::filesystem::path aside = MoveAside(path, {}, moveWhy);
    if (aside.empty()) {
        Log::Error(Cat("GameSaver: ", path.string(), " is damaged (", why,
                       ") and cannot be kept aside (", moveWhy, "); it is left as it is"));
        // The path is not held back here, so the next save tries the move again.
        return false;
    }
    Log::Error(Cat("GameSaver: ", path.string(), " is damaged (", why, "); kept it as ",
                   aside.string(), "; a fresh record goes in its place"));
    return true;
}

bool GameSaver::SaveJson(std::string_view saveName, const nlohmann::ordered_json& json,
                         FitsRecord fits) {
    const std::optional<std::filesystem::path> path = PathFor(saveName);
    if (!path) return false;
    // Must come before the write: it may rename the old file, which would otherwise be
    // overwritten.
    if (!MayReplace(*path, fits)) return false;
    std::string why;
    if (!WriteSaveFile(*path, json, why)) {
        Log::Error(Cat("GameSaver: cannot save ", path->string(), ": ", why));
        return false;
    }
    return true;
}

std::optional<nlohmann::ordered_json> GameSaver::LoadJson(
    std::string_view saveName, std::optional<std::filesystem::path>& path, JsonKeyFilter keep) {
    // Handed back through the parameter because Load needs the path for its own log line when
    // FromJson rejects the value.
    path = PathFor(saveName);
    if (!path) return std::nullopt;
    Log::Info(Cat("GameSaver: loading ", path->string()));
    nlohmann::ordered_json json;
    std::string why;
    switch (ReadSaveFile(*path, json, why, keep)) {
        case SaveFileRead::Missing:
            return std::nullopt;  // a car that never saved; the path line above says where
        // Damage is only logged here, not held back: the next save meets the same file in
        // MayReplace, which moves it aside and lets a fresh record in.
        case SaveFileRead::Failed:
            LogUnreadable(*path, why);
            return std::nullopt;
        case SaveFileRead::Unopenable:
            HoldBack(*path, why);
            return std::nullopt;
        case SaveFileRead::Loaded:
            break;
    }
    return json;
}

void GameSaver::LogUnreadable(const std::filesystem::path& path, std::string_view why) {
    Log::Error(Cat("GameSaver: cannot load ", path.string(), ": ", why));
}

}  // namespace rb
