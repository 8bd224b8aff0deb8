#pragma once
// Keyboard keys and mouse buttons. Mouse buttons are keys too, so a named
// button ("Fire1") can be bound to a key and a mouse button alike.

#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Mouse0, Mouse1, Mouse2,  // left, right, middle
};
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Mouse2) + 1;

inline KeyCode mouseButtonKey(int button) {
    return button >= 0 && button <= 2 ? static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)
                                      : KeyCode::None;
}

// "A", "Alpha5", "Space", "LeftArrow", "Mouse0" …
const char* keyCodeName(KeyCode key);
// The names above in any letter case, plus what people type: a single
// letter or digit ("z", "5"), "enter", "esc", "up"/"down"/"left"/"right",
// "shift", "ctrl", "alt" (the left ones). Empty for anything else.
std::optional<KeyCode> parseKeyCode(std::string_view name);

}  // namespace engine
