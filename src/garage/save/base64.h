#pragma once
// Standard Base64 (A-Z a-z 0-9 + /, "=" padding, no line breaks), the text form of a
// save file's JSON bytes.

#include <optional>
#include <string>
#include <string_view>

namespace rb {

std::string Base64Encode(std::string_view bytes);

// Strict: only the standard alphabet, a length that is a multiple of 4, padding only
// at the end and zero bits under it. Anything else is not ours and yields nothing.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace rb
