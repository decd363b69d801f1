#pragma once
// Reads a JSON text in one pass, in time linear in its length. The library's own parse
// into an ordered object looks every new key up from the object's first member, so a
// file padded with keys took the square of its length; here each object indexes its
// keys as they arrive. A text with more keys or deeper nesting than any save of ours
// could hold is refused as soon as it passes the limit, before it costs more.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace rb {

struct JsonLimits {
    std::size_t maxKeys = 0;   // object keys over the whole text, at every level
    std::size_t maxDepth = 0;  // objects and arrays open at once
};

// A save has 39 keys and two levels; these leave room for hand-edited files and
// whatever later versions add, and stop a padded file long before it hurts.
inline constexpr JsonLimits kSaveJsonLimits{100'000, 32};

// Which members of the text's top object to keep: true for a key to keep.
using JsonKeyFilter = bool (*)(std::string_view key);

// The value of the text, or nothing with the reason in why. Never throws. A key that
// repeats in one object keeps its last value, as the library's parser does. With a
// filter, members of the top object it does not keep are checked (well-formed, within
// the limits) and dropped as they are read, never built; without one all are kept.
std::optional<nlohmann::ordered_json> ReadJsonText(std::string_view text, const JsonLimits& limits,
                                                   std::string& why, JsonKeyFilter keep = nullptr);

}  // namespace rb
