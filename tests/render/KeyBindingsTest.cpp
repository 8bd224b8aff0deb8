/*
 * Checks how the settings' [keys] table turns into a mapping from the key pressed to the key the
 * game reads. Each test passes a piece of TOML through bindingsFrom and asks the resulting
 * bindings. The game-side keys stay fixed; only the keys that stand for them change.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/window/KeyBindings.h"

namespace {

using engine::KeyBindings;
using engine::KeyCode;

// The settings have to be declared before the text is loaded. Loading is expected to succeed even
// for a value that names no usable key.
KeyBindings bindingsFrom(std::string_view toml) {
    engine::Settings s;
    KeyBindings::declareSettings(s);
    EXPECT_TRUE(s.loadString(toml, "settings.toml"));
    return KeyBindings::fromSettings(s);
}

TEST(KeyBindings, DefaultsAreTheKeysTheGameReads) {
    const KeyBindings b = bindingsFrom("");
    for (const KeyBindings::Action& a : KeyBindings::actions()) EXPECT_EQ(b.gameKeyFor(a.gameKey), a.gameKey) << a.name;
    EXPECT_EQ(b.gameKeyFor(KeyCode::UpArrow), KeyCode::UpArrow);
    EXPECT_EQ(b.fullScreenKey(), KeyCode::F11);
}

TEST(KeyBindings, AnActionMovesToAFreeKeyAndLeavesItsOldOne) {
    // The lower-case "return" is accepted as a key name too.
    const KeyBindings b = bindingsFrom("[keys]\nfire = \"G\"\njump = \"return\"\nfullscreen = \"F10\"\n");
    EXPECT_EQ(b.gameKeyFor(KeyCode::G), KeyCode::F);
    EXPECT_EQ(b.gameKeyFor(KeyCode::F), KeyCode::None) << "F no longer fires";
    EXPECT_EQ(b.gameKeyFor(KeyCode::Return), KeyCode::Space);
    // keyOf asks the other way round: from the game's key to the one that now plays it.
    EXPECT_EQ(b.keyOf(KeyCode::Space), KeyCode::Return);
    EXPECT_EQ(b.fullScreenKey(), KeyCode::F10);
}

// A value that names no key, a mouse button, or a key another action has:
// one warning naming the setting, and the default stands.
TEST(KeyBindings, UnusableValuesKeepTheDefaultWithAWarning) {
    struct Case {
        const char* toml;
        const char* setting;
    };
    for (const Case& c : {Case{"[keys]\nfire = \"Banana\"\n", "keys.fire"}, Case{"[keys]\naim = \"Mouse1\"\n", "keys.aim"},
                          Case{"[keys]\nfire = \"W\"\n", "keys.fire"}, Case{"[keys]\nreload = \"F11\"\n", "keys.reload"}}) {
        // Set up before the bindings are read, and anew for each case, so the warning found
        // belongs to this value.
        engine::LogCapture log;
        const KeyBindings b = bindingsFrom(c.toml);
        // Goes through every action, so a refused "W" must leave its present owner untouched as
        // well as fire.
        for (const KeyBindings::Action& a : KeyBindings::actions())
            EXPECT_EQ(b.gameKeyFor(a.gameKey), a.gameKey) << c.toml << a.name;
        EXPECT_TRUE(log.contains(engine::LogLevel::Warning, c.setting)) << c.toml;
    }
}

}  // namespace
