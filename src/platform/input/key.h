#pragma once
// The keys the game names. A Key is a physical key, named after what it shows on a
// US layout, so WASD stays under the left hand on any layout; keys outside this list
// are read by SDL keycode (Input::GetKey(SDLK_...)).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rb {

enum class Key : std::uint8_t {
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, LeftShift, RightShift, LeftControl, Escape, Return, Tab, Backspace,
    PageUp, PageDown,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // clang-format on
    Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

struct KeyInfo {
    Key key;
    std::string_view name;   // for people: "Left Shift"
    std::string_view token;  // for the console: "leftshift"
    std::int32_t scancode;   // SDL_Scancode
    std::int32_t keycode;    // SDL_Keycode on a US layout
};

const KeyInfo& InfoOf(Key key);
std::string_view KeyName(Key key);
// Accepts the token or the name in any case, with or without spaces, dashes or
// underscores ("leftshift", "Left Shift", "left_shift"), and "esc", "enter", "up",
// "down", "left", "right" as short forms.
std::optional<Key> KeyFromName(std::string_view name);
std::optional<Key> KeyFromScancode(std::int32_t scancode);
// The console tokens of every key, for error messages and help.
std::string KeyTokenList();

}  // namespace rb
