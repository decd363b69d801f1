/*
 * Answers lookups over one constexpr table that ties each Key to its display name, console token,
 * SDL scancode and SDL keycode. Going from a Key is an array index, so the order of the rows is
 * checked at compile time; going from a name or a scancode is a linear scan. A name is first
 * folded to a common spelling, then compared with the table and after that with a short list of
 * aliases. The data is constant, so the functions share no changing state and can be called in any
 * order.
 */
#include "platform/input/key.h"

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <array>
#include <cctype>

namespace rb {

namespace {

// In the order of Key.
constexpr std::array<KeyInfo, kKeyCount> kKeys{{
    {Key::A, "A", "a", SDL_SCANCODE_A, SDLK_a},
    {Key::B, "B", "b", SDL_SCANCODE_B, SDLK_b},
    {Key::C, "C", "c", SDL_SCANCODE_C, SDLK_c},
    {Key::D, "D", "d", SDL_SCANCODE_D, SDLK_d},
    {Key::E, "E", "e", SDL_SCANCODE_E, SDLK_e},
    {Key::F, "F", "f", SDL_SCANCODE_F, SDLK_f},
    {Key::G, "G", "g", SDL_SCANCODE_G, SDLK_g},
    {Key::H, "H", "h", SDL_SCANCODE_H, SDLK_h},
    {Key::I, "I", "i", SDL_SCANCODE_I, SDLK_i},
    {Key::J, "J", "j", SDL_SCANCODE_J, SDLK_j},
    {Key::K, "K", "k", SDL_SCANCODE_K, SDLK_k},
    {Key::L, "L", "l", SDL_SCANCODE_L, SDLK_l},
    {Key::M, "M", "m", SDL_SCANCODE_M, SDLK_m},
    {Key::N, "N", "n", SDL_SCANCODE_N, SDLK_n},
    {Key::O, "O", "o", SDL_SCANCODE_O, SDLK_o},
    {Key::P, "P", "p", SDL_SCANCODE_P, SDLK_p},
    {Key::Q, "Q", "q", SDL_SCANCODE_Q, SDLK_q},
    {Key::R, "R", "r", SDL_SCANCODE_R, SDLK_r},
    {Key::S, "S", "s", SDL_SCANCODE_S, SDLK_s},
    {Key::T, "T", "t", SDL_SCANCODE_T, SDLK_t},
    {Key::U, "U", "u", SDL_SCANCODE_U, SDLK_u},
    {Key::V, "V", "v", SDL_SCANCODE_V, SDLK_v},
    {Key::W, "W", "w", SDL_SCANCODE_W, SDLK_w},
    {Key::X, "X", "x", SDL_SCANCODE_X, SDLK_x},
    {Key::Y, "Y", "y", SDL_SCANCODE_Y, SDLK_y},
    {Key::Z, "Z", "z", SDL_SCANCODE_Z, SDLK_z},
    {Key::Alpha0, "0", "0", SDL_SCANCODE_0, SDLK_0},
    {Key::Alpha1, "1", "1", SDL_SCANCODE_1, SDLK_1},
    {Key::Alpha2, "2", "2", SDL_SCANCODE_2, SDLK_2},
    {Key::Alpha3, "3", "3", SDL_SCANCODE_3, SDLK_3},
    {Key::Alpha4, "4", "4", SDL_SCANCODE_4, SDLK_4},
    {Key::Alpha5, "5", "5", SDL_SCANCODE_5, SDLK_5},
    {Key::Alpha6, "6", "6", SDL_SCANCODE_6, SDLK_6},
    {Key::Alpha7, "7", "7", SDL_SCANCODE_7, SDLK_7},
    {Key::Alpha8, "8", "8", SDL_SCANCODE_8, SDLK_8},
    {Key::Alpha9, "9", "9", SDL_SCANCODE_9, SDLK_9},
    {Key::UpArrow, "Up", "uparrow", SDL_SCANCODE_UP, SDLK_UP},
    {Key::DownArrow, "Down", "downarrow", SDL_SCANCODE_DOWN, SDLK_DOWN},
    {Key::LeftArrow, "Left", "leftarrow", SDL_SCANCODE_LEFT, SDLK_LEFT},
    {Key::RightArrow, "Right", "rightarrow", SDL_SCANCODE_RIGHT, SDLK_RIGHT},
    {Key::Space, "Space", "space", SDL_SCANCODE_SPACE, SDLK_SPACE},
    {Key::LeftShift, "Left Shift", "leftshift", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT},
    {Key::RightShift, "Right Shift", "rightshift", SDL_SCANCODE_RSHIFT, SDLK_RSHIFT},
    {Key::LeftControl, "Left Ctrl", "leftcontrol", SDL_SCANCODE_LCTRL, SDLK_LCTRL},
    {Key::Escape, "Esc", "escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE},
    {Key::Return, "Return", "return", SDL_SCANCODE_RETURN, SDLK_RETURN},
    {Key::Tab, "Tab", "tab", SDL_SCANCODE_TAB, SDLK_TAB},
    {Key::Backspace, "Backspace", "backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE},
    {Key::PageUp, "Page Up", "pageup", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP},
    {Key::PageDown, "Page Down", "pagedown", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN},
    {Key::F1, "F1", "f1", SDL_SCANCODE_F1, SDLK_F1},
    {Key::F2, "F2", "f2", SDL_SCANCODE_F2, SDLK_F2},
    {Key::F3, "F3", "f3", SDL_SCANCODE_F3, SDLK_F3},
    {Key::F4, "F4", "f4", SDL_SCANCODE_F4, SDLK_F4},
    {Key::F5, "F5", "f5", SDL_SCANCODE_F5, SDLK_F5},
    {Key::F6, "F6", "f6", SDL_SCANCODE_F6, SDLK_F6},
    {Key::F7, "F7", "f7", SDL_SCANCODE_F7, SDLK_F7},
    {Key::F8, "F8", "f8", SDL_SCANCODE_F8, SDLK_F8},
    {Key::F9, "F9", "f9", SDL_SCANCODE_F9, SDLK_F9},
    {Key::F10, "F10", "f10", SDL_SCANCODE_F10, SDLK_F10},
    {Key::F11, "F11", "f11", SDL_SCANCODE_F11, SDLK_F11},
    {Key::F12, "F12", "f12", SDL_SCANCODE_F12, SDLK_F12},
}};

// The table must follow the enum, since InfoOf indexes it.
constexpr bool TableInEnumOrder() {
    // Row i must hold the key whose value is i: A to Z take 0 to 25, so row 26 has to be Alpha0. A
    // row missing at the end is caught too, because std::array fills it with zeros and its key
    // then reads as A, not as i.
    for (int i = 0; i < kKeyCount; ++i)
        if (static_cast<int>(kKeys[static_cast<std::size_t>(i)].key) != i) return false;
    return true;
}
static_assert(TableInEnumOrder());

// The word must already be in the form Fold produces, since KeyFromName compares it as it stands:
// "page-up" here could never match.
struct Alias {
    std::string_view word;
    Key key;
};
constexpr Alias kAliases[] = {
    {"esc", Key::Escape},           {"enter", Key::Return},      {"up", Key::UpArrow},
    {"down", Key::DownArrow},       {"left", Key::LeftArrow},    {"right", Key::RightArrow},
    {"lshift", Key::LeftShift},     {"rshift", Key::RightShift}, {"ctrl", Key::LeftControl},
    {"leftctrl", Key::LeftControl},
};

// Lower case without spaces, dashes and underscores.
std::string Fold(std::string_view s) {
    // "Left_Shift" and "LEFT SHIFT" both become "leftshift"; input made only of separators becomes
    // an empty string.
    std::string out;
    for (char c : s) {
        if (c == ' ' || c == '-' || c == '_') continue;
        // The cast to unsigned char matters: std::tolower is undefined for negative values, which
        // a plain char can hold for bytes of non-ASCII text.
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace

const KeyInfo& InfoOf(Key key) {
    const int i = static_cast<int>(key);
    // A value outside the table, Key::Count included, falls back to row 0, the A key, so the
    // reference returned is to a real row in static storage.
    return kKeys[static_cast<std::size_t>(i >= 0 && i < kKeyCount ? i : 0)];
}

std::string_view KeyName(Key key) {
    return InfoOf(key).name;
}

// Tokens are compared directly, so those in the table must stay lower case without separators;
// display names are folded for each comparison, which makes "Page Up" match "page_up".
std::optional<Key> KeyFromName(std::string_view name) {
    const std::string folded = Fold(name);
    if (folded.empty()) return std::nullopt;
    for (const KeyInfo& k : kKeys)
        if (folded == k.token || folded == Fold(k.name)) return k.key;
    // "enter" gets this far because the row for that key knows only "return"; the alias then gives
    // Key::Return.
    for (const Alias& a : kAliases)
        if (folded == a.word) return a.key;
    return std::nullopt;
}

// Keys without a row, such as the right Ctrl key, give nullopt.
std::optional<Key> KeyFromScancode(std::int32_t scancode) {
    for (const KeyInfo& k : kKeys)
        if (k.scancode == scancode) return k.key;
    return std::nullopt;
}

// Written by hand, not built from kKeys, so a new key needs an entry here as well. The four arrow
// words are aliases and the rest are tokens; KeyFromName accepts both.
std::string KeyTokenList() {
    return "a-z, 0-9, up, down, left, right, space, leftshift, rightshift, leftcontrol, "
           "escape, return, tab, backspace, pageup, pagedown, f1-f12";
}

}  // namespace rb
