#pragma once
// The in-memory side of the settings store: one value per key, an int or a string.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>

namespace rb::store_detail {

using StoredValue = std::variant<int, std::string>;

// Lets lookups take a string_view without building a std::string per read.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
        return std::hash<std::string_view>{}(key);
    }
};

// One row to write: the key and its new value.
using StoredRow = std::pair<std::string, StoredValue>;

using StoredMap = std::unordered_map<std::string, StoredValue, KeyHash, std::equal_to<>>;

}  // namespace rb::store_detail
