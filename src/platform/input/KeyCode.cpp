/*
 * Translates between key codes and text. The position in kNames is the numeric value of the code,
 * so naming a key is an array look-up, while parsing tries single characters, then the full names,
 * then the aliases. Both sides of a comparison are in lower case, so letter case does not matter.
 */
#include "platform/input/KeyCode.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

// The order must match the enum exactly. A name left out shifts those behind it and leaves a null
// pointer at the end, which lower cannot take.
constexpr std::array<const char*, kKeyCodeCount> kNames{
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Backspace", "Tab",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Mouse0", "Mouse1", "Mouse2",
};

struct Alias {
    const char* name;
    KeyCode key;
};
// The names must be written in lower case, because they are compared as they stand with the
// lowered input.
constexpr Alias kAliases[] = {
    {"enter", KeyCode::Return},     {"esc", KeyCode::Escape},         {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},   {"left", KeyCode::LeftArrow},     {"right", KeyCode::RightArrow},
    {"shift", KeyCode::LeftShift},  {"ctrl", KeyCode::LeftControl},   {"control", KeyCode::LeftControl},
    {"alt", KeyCode::LeftAlt},
};

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

}  // namespace

const char* keyCodeName(KeyCode key) {
    const int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCodeCount ? kNames[static_cast<size_t>(i)] : "None";
}

std::optional<KeyCode> parseKeyCode(std::string_view name) {
    const std::string l = lower(name);
    if (l.empty() || l == "none") return std::nullopt;
    if (l.size() == 1) {
        const char c = l[0];
        // Relies on the letters being consecutive codes: 'c' is A + 2, which is C. The digits work
        // the same way, '7' being Alpha0 + 7.
        if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
        if (c == ' ') return KeyCode::Space;
        return std::nullopt;
    }
    // Starts at 1 to leave out None, which is not a key one can ask for.
    for (int i = 1; i < kKeyCodeCount; ++i)
        if (l == lower(kNames[static_cast<size_t>(i)])) return static_cast<KeyCode>(i);
    for (const Alias& a : kAliases)
        if (l == a.name) return a.key;
    return std::nullopt;
}

}  // namespace engine
