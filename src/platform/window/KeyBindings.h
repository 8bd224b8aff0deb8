#pragma once
// Which desktop key does what. Each action is the key the game itself reads
// for it (F fires, Z aims, W A S D walk …); the `[keys]` table of
// settings.toml may put an action on another key:
//
//   [keys]
//   fire = "G"
//   jump = "Return"
//
// A pressed key bound to an action reaches the game as that action's key;
// every other key reaches it as itself. A value that names no key, or a key
// that two actions would share, is refused with a warning and the default
// stands.

#include <array>
#include <string>
#include <vector>

#include "platform/input/KeyCode.h"

namespace engine {

class Settings;

class KeyBindings {
public:
    struct Action {
        const char* name;     // the settings key under [keys]
        KeyCode gameKey;      // what the game reads
        const char* purpose;  // for the settings description
    };
    // Every action, in the order the README lists them.
    static const std::vector<Action>& actions();

    // Declares `keys.<action>` for each action (done once for the process
    // settings before any file is read).
    static void declareSettings(Settings& settings);

    // From the settings' values; warnings for the ones refused.
    static KeyBindings fromSettings(const Settings& settings);

    // The key the game sees for a pressed desktop key.
    KeyCode gameKeyFor(KeyCode pressed) const { return map_[size_t(pressed)]; }
    // The desktop key an action is on.
    KeyCode keyOf(KeyCode gameKey) const;
    // The key that switches full screen (F11 unless rebound); not passed on.
    KeyCode fullScreenKey() const { return fullScreen_; }

private:
    std::array<KeyCode, kKeyCodeCount> map_{};
    KeyCode fullScreen_ = KeyCode::F11;
};

}  // namespace engine
