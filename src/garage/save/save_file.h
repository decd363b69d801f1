#pragma once
// One save file, by path: compact JSON text, as UTF-8, as Base64, as the root string
// of the three-record binary stream. No logging here: callers (GameSaver, the save
// tool) report the reason their own way, once.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "garage/save/json_reader.h"

namespace rb {

// Compact, UTF-8 as is; bytes that are not UTF-8 become U+FFFD instead of throwing.
std::string DumpJsonText(const nlohmann::ordered_json& json);

// Never throws; a text that is not JSON, or that has more keys or deeper nesting than
// kSaveJsonLimits allows (json_reader.h), yields nothing, with the reason.
// With a filter, members of the top object it does not keep are dropped unbuilt.
std::optional<nlohmann::ordered_json> ParseJsonText(std::string_view text, std::string& why,
                                                    JsonKeyFilter keep = nullptr);

// The file's bytes for a JSON text; nothing if it is too long for a save.
std::optional<std::string> EncodeSaveFile(std::string_view jsonText, std::string& why);
// The JSON text held by a file's bytes.
std::optional<std::string> DecodeSaveFile(std::string_view fileBytes, std::string& why);

enum class SaveFileRead { Loaded, Missing, Failed, Unopenable };

// Loaded: json holds the file's JSON value (which may be null). Missing: no file at
// path. Failed: the file's bytes are no save (damaged). Unopenable: something is at
// path that cannot be read (no permission, a link loop, not a regular file), so
// nothing is known about what it holds. why says what is wrong.
SaveFileRead ReadSaveFile(const std::filesystem::path& path, nlohmann::ordered_json& json,
                          std::string& why, JsonKeyFilter keep = nullptr);

// Replaces the file atomically (see atomic_file.h).
bool WriteSaveFile(const std::filesystem::path& path, const nlohmann::ordered_json& json,
                   std::string& why);

}  // namespace rb
