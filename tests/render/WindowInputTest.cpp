// Desktop events into the game's input: the mouse is finger 0 with the
// window's y turned upside up, the right button is mouse button 1, keys go
// through the bindings.

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/core/Settings.h"
#include "platform/window/WindowInput.h"

namespace {

using engine::InputEvent;
using engine::KeyCode;
using Type = engine::InputEvent::Type;

// Builds the input as the program's settings would: declare the key settings, load the text over
// them, then make the bindings from the result. A test passes text only to change a binding.
engine::WindowInput input(std::string_view toml = "") {
    engine::Settings s;
    engine::KeyBindings::declareSettings(s);
    // An EXPECT, because an ASSERT returns without a value and does not compile in a function that
    // returns one.
    EXPECT_TRUE(s.loadString(toml, "settings.toml"));
    engine::WindowInput in(engine::KeyBindings::fromSettings(s));
    // Scale 1 and a height of 720 keep the sums simple: a window y of 20 becomes 720 - 20 = 700.
    in.setScale(1, 1, 720);
    return in;
}

SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
    // The braces clear the whole union, so the fields a test does not set are zero.
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    // Only the scancode, the key's place on the keyboard, is filled in; the keycode stays zero.
    // The bindings therefore have to work from the scancode.
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

std::vector<InputEvent> polled(engine::WindowInput& in) {
    std::vector<InputEvent> out;
    in.poll(0, out);
    return out;
}

// Keeps the order of the events and drops the key events, so a test can count and index the
// touches alone.
std::vector<InputEvent> touches(const std::vector<InputEvent>& events) {
    std::vector<InputEvent> out;
    for (const InputEvent& e : events)
        if (e.type == Type::TouchBegin || e.type == Type::TouchMove || e.type == Type::TouchEnd) out.push_back(e);
    return out;
}

TEST(WindowInput, TheLeftButtonIsFingerZeroFromPressToRelease) {
    engine::WindowInput in = input();
    in.handle(motion(100, 100));
    EXPECT_TRUE(touches(polled(in)).empty()) << "a mouse that is not pressed touches nothing";
    in.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 20));
    in.handle(motion(130, 40));
    in.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 130, 40));
    // Moves after the release, which must add no fourth touch.
    in.handle(motion(200, 200));
    const std::vector<InputEvent> t = touches(polled(in));
    // An ASSERT, since the lines below index three elements.
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].type, Type::TouchBegin);
    EXPECT_EQ(t[0].fingerId, 0);
    // 720 - 20 = 700, and the move to 40 gives 680: going down in the window lowers y on the
    // screen.
    EXPECT_EQ(t[0].position, engine::Vector2(100, 700)) << "the window's top is the screen's top";
    EXPECT_EQ(t[1].type, Type::TouchMove);
    EXPECT_EQ(t[1].position, engine::Vector2(130, 680));
    EXPECT_EQ(t[2].type, Type::TouchEnd);
}

TEST(WindowInput, TheRightButtonIsMouseButtonOneAndAShortcutPress) {
    engine::WindowInput in = input();
    in.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
    in.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 10));
    const std::vector<InputEvent> events = polled(in);
    EXPECT_TRUE(touches(events).empty());
    int downs = 0, ups = 0;
    for (const InputEvent& e : events) {
        // Adds 1 when both conditions hold, otherwise 0. Press and release are counted apart so
        // that a doubled or lost one shows.
        downs += e.type == Type::KeyDown && e.key == KeyCode::Mouse1;
        ups += e.type == Type::KeyUp && e.key == KeyCode::Mouse1;
    }
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    // The list holds the press once, not the release as well, and taking it empties it, as the
    // second call shows.
    EXPECT_EQ(in.takePressed(), std::vector<KeyCode>{KeyCode::Mouse1});
    EXPECT_TRUE(in.takePressed().empty());
}

TEST(WindowInput, KeysGoThroughTheBindingsAndRepeatsAreDropped) {
    // Moves fire from its default key to G. The game still receives KeyCode::F for firing,
    // whichever key is pressed.
    engine::WindowInput in = input("[keys]\nfire = \"G\"\n");
    EXPECT_TRUE(in.handle(key(SDL_KEYDOWN, SDL_SCANCODE_G)));
    // A repeat is still reported as handled, yet it adds no event.
    EXPECT_TRUE(in.handle(key(SDL_KEYDOWN, SDL_SCANCODE_G, true)));
    EXPECT_TRUE(in.handle(key(SDL_KEYUP, SDL_SCANCODE_G)));
    EXPECT_TRUE(in.handle(key(SDL_KEYDOWN, SDL_SCANCODE_F)));
    EXPECT_TRUE(in.handle(key(SDL_KEYDOWN, SDL_SCANCODE_UP)));
    // Full screen is the window's business, not the game's.
    EXPECT_FALSE(in.handle(key(SDL_KEYDOWN, SDL_SCANCODE_F11)));
    const std::vector<InputEvent> events = polled(in);
    // Five handled keys leave three events: G down, G up and the up arrow. The repeat is dropped,
    // and the physical F sends nothing because its action has moved to G.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, Type::KeyDown);
    EXPECT_EQ(events[0].key, KeyCode::F) << "G fires";
    EXPECT_EQ(events[1].type, Type::KeyUp);
    EXPECT_EQ(events[1].key, KeyCode::F);
    EXPECT_EQ(events[2].key, KeyCode::UpArrow) << "F no longer fires; other keys are themselves";
}

}  // namespace
