#pragma once
// The persistent data folder: where the settings file, the car save files and the
// log live. $XDG_DATA_HOME/ridgeback, else ~/.local/share/ridgeback; the app's
// --data-dir flag (and the Android shell, with the app's own files folder) overrides it.

#include <filesystem>
#include <string_view>

namespace rb {

class DataFolder {
  public:
    // Replaces the folder for the rest of the run; an empty path clears the override.
    // A relative path is taken from the working folder at the time of the call.
    static void SetOverride(const std::filesystem::path& folder);
    static std::filesystem::path Path();
    // Creates the folder and its parents when missing. False (with the reason logged)
    // when it cannot be created or is not a folder.
    static bool Ensure();
    // A file in the folder: File("settings.db").
    static std::filesystem::path File(std::string_view name);

    static constexpr std::string_view kFolderName = "ridgeback";
};

}  // namespace rb
