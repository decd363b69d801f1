#pragma once
// GameSaver: the per-car save files, one per JasonName, in the data folder. Save and
// Load never throw; every failure is logged once and returned to the caller, which
// keeps the record it has. A file is replaced only when it could be read or was found
// damaged, and a damaged one is first kept aside as NAME.save.corrupt-<time>; a file
// that cannot be read at all (no permission, a link loop) is left as it is for the
// rest of the run, and the car's record lives in memory only.

#include <concepts>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "garage/save/car_pref_data.h"

namespace rb {

// A record type GameSaver can store: ToJson/FromJson found next to it (CarPrefData's
// are in car_pref_data.h), the filter of its keys (a file's other keys are dropped as
// they are read), and a default value to load into.
template <typename T>
concept SaveRecord = std::default_initializable<T> &&
    requires(const T& r, T& out, const nlohmann::ordered_json& j, std::string& why) {
    { ToJson(r) } -> std::convertible_to<nlohmann::ordered_json>;
    { FromJson(j, out, why) } -> std::same_as<bool>;
    { KeyFilter(r) } -> std::same_as<JsonKeyFilter>;
};

class GameSaver {
  public:
    GameSaver() = delete;

    // Set once at start-up to the persistent data folder (which starts a new run: no
    // file is held back any more). Until then every Save and Load fails with a logged
    // error rather than writing somewhere unexpected.
    static void SetDataFolder(std::filesystem::path folder);
    // Clears away the temporary files that saves killed halfway left in the folder.
    static void RemoveAbandonedSaves();
    static const std::filesystem::path& DataFolder();

    // A name is a plain file name: not empty, not "." or "..", no '/', '\\' or NUL.
    static bool IsPlainFileName(std::string_view saveName);
    // data folder / (saveName + ".save"); nothing (and a logged error) for a bad name
    // or an unset folder.
    static std::optional<std::filesystem::path> PathFor(std::string_view saveName);

    // Replaces the save file for saveName. False (logged) when nothing was written;
    // the previous file is then intact.
    template <SaveRecord T>
    static bool Save(std::string_view saveName, const T& saveData) {
        return SaveJson(saveName, ToJson(saveData), &Fits<T>);
    }

    // The record in the save file for saveName: missing keys keep T's constructor
    // values. Nothing when there is no file (the path is logged) or it cannot be read
    // (one more logged line says why).
    template <SaveRecord T>
    static std::optional<T> Load(std::string_view saveName) {
        std::optional<std::filesystem::path> path;
        T record{};
        std::optional<nlohmann::ordered_json> json = LoadJson(saveName, path, KeyFilter(record));
        if (!json) return std::nullopt;
        std::string why;
        if (!FromJson(*json, record, why)) {
            LogUnreadable(*path, why);
            return std::nullopt;
        }
        return record;
    }

  private:
    using FitsRecord = bool (*)(const nlohmann::ordered_json& json, std::string& why);
    template <SaveRecord T>
    static bool Fits(const nlohmann::ordered_json& json, std::string& why) {
        T record{};
        return FromJson(json, record, why);
    }
    static bool SaveJson(std::string_view saveName, const nlohmann::ordered_json& json,
                         FitsRecord fits);
    // Whether the file at path may be replaced: it holds a record, or nothing is there,
    // or it was damaged and is now kept aside.
    static bool MayReplace(const std::filesystem::path& path, FitsRecord fits);
    static void HoldBack(const std::filesystem::path& path, std::string_view why);
    static std::optional<nlohmann::ordered_json> LoadJson(
        std::string_view saveName, std::optional<std::filesystem::path>& path, JsonKeyFilter keep);
    static void LogUnreadable(const std::filesystem::path& path, std::string_view why);
};

}  // namespace rb
