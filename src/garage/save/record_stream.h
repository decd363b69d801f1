#pragma once
// The save file's container: a published binary serialization stream cut down to the
// three records a save needs — the stream header, one string record (the root object)
// and the message end. Integers are little-endian; the string's byte count is a
// variable-length integer of 7 bits per byte, low group first.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rb {

// Longer strings are refused by the reader, so the writer refuses them too: a save
// must never be written that the game cannot load.
inline constexpr std::size_t kMaxStreamStringBytes = 16u * 1024u * 1024u;

// Appends n in the 7-bit variable-length form (1 to 5 bytes).
void AppendVarLength(std::string& out, std::uint32_t n);

// The whole stream for one root string; nothing when text is over the limit.
std::optional<std::string> WriteStringStream(std::string_view text);

// The root string of a stream, or nothing with the reason in why. The stream must be
// exactly the three records with nothing after them.
std::optional<std::string> ReadStringStream(std::string_view bytes, std::string& why);

}  // namespace rb
