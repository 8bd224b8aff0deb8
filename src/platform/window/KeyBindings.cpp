#include "platform/window/KeyBindings.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace engine {

namespace {

constexpr const char* kFullScreenSetting = "keys.fullscreen";

// Declared with the window code, so any program that can open a window
// accepts a [keys] table, and a headless run of it reads the same file
// without warnings.
const bool g_declared = [] {
    KeyBindings::declareSettings(Settings::current());
    return true;
}();

}  // namespace

const std::vector<KeyBindings::Action>& KeyBindings::actions() {
    static const std::vector<Action> list{
        {"forward", KeyCode::W, "walk forward"},
        {"backward", KeyCode::S, "walk backward"},
        {"left", KeyCode::A, "step left"},
        {"right", KeyCode::D, "step right"},
        {"jump", KeyCode::Space, "jump"},
        {"crouch", KeyCode::C, "crouch or stand up"},
        {"fire", KeyCode::F, "fire while held"},
        {"reload", KeyCode::R, "reload"},
        {"aim", KeyCode::Z, "aim while held"},
        {"back", KeyCode::Escape, "the back key"},
    };
    return list;
}

void KeyBindings::declareSettings(Settings& settings) {
    (void)g_declared;
    for (const Action& a : actions())
        settings.declare(std::string("keys.") + a.name, keyCodeName(a.gameKey), std::string("desktop key to ") + a.purpose);
    settings.declare(kFullScreenSetting, "F11", "desktop key that switches the window to full screen and back");
}

KeyBindings KeyBindings::fromSettings(const Settings& settings) {
    KeyBindings b;
    for (int k = 0; k < kKeyCodeCount; ++k) b.map_[size_t(k)] = static_cast<KeyCode>(k);
    // A key belongs to one action: every default is taken from the start,
    // so a value can move an action only onto a key nothing else uses.
    std::array<const char*, kKeyCodeCount> takenBy{};
    for (const Action& a : actions()) takenBy[size_t(a.gameKey)] = a.name;
    takenBy[size_t(KeyCode::F11)] = "fullscreen";
    auto read = [&](const std::string& setting, const char* action, KeyCode fallback) {
        const std::string text = settings.getString(setting);
        std::optional<KeyCode> key = parseKeyCode(text);
        if (!key || *key == KeyCode::Mouse0 || *key == KeyCode::Mouse1 || *key == KeyCode::Mouse2) {
            Log::warning("{} = \"{}\" is not a keyboard key; {} is kept", setting, text, keyCodeName(fallback));
            return fallback;
        }
        if (const char* other = takenBy[size_t(*key)]; other && std::string_view(other) != action) {
            Log::warning("{} = \"{}\": that key is already the {} key; {} is kept", setting, text, other,
                         keyCodeName(fallback));
            return fallback;
        }
        takenBy[size_t(*key)] = action;
        return *key;
    };
    for (const Action& a : actions()) {
        const KeyCode key = read(std::string("keys.") + a.name, a.name, a.gameKey);
        if (key != a.gameKey) {
            b.map_[size_t(key)] = a.gameKey;
            // The game key itself no longer does the action: it would be a
            // second, hidden binding.
            b.map_[size_t(a.gameKey)] = KeyCode::None;
        }
    }
    b.fullScreen_ = read(kFullScreenSetting, "fullscreen", KeyCode::F11);
    return b;
}

KeyCode KeyBindings::keyOf(KeyCode gameKey) const {
    for (int k = 1; k < kKeyCodeCount; ++k)
        if (map_[size_t(k)] == gameKey) return static_cast<KeyCode>(k);
    return KeyCode::None;
}

}  // namespace engine
