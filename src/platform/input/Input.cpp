/*
 * Gives game code static access to the input of the current world. No system pointer is kept: a
 * call looks the InputSystem up anew, so it follows a change of world. Reads go through reader,
 * directly or by way of read, which puts in a fixed value when there is no world. Key names are
 * first turned into a KeyCode and then take the same path as the calls by code.
 */
#include "platform/input/Input.h"

#include <set>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace engine {
namespace {

// The flag is static, so the warning comes once per run of the program, not once per world or per
// call.
const InputSystem* reader() {
    const InputSystem* s = InputSystem::current();
    static bool warned = false;
    if (!s && !warned) {
        warned = true;
        Log::warning("input read while no world exists: nothing is pressed or touched");
    }
    return s;
}

// The set holds names as the caller spelled them, so "foo" and "Foo" each get a warning although
// parsing ignores letter case.
std::optional<KeyCode> namedKey(std::string_view name) {
    auto key = parseKeyCode(name);
    static std::set<std::string, std::less<>> warned;
    if (!key && warned.insert(std::string(name)).second)
        Log::warning("key \"{}\" does not exist; it reads as released", name);
    return key;
}

// The fallback has the type that f returns, so both branches of the conditional agree and auto can
// deduce one result. The lambdas return by value: touches() hands out a copy of the list, which
// stays as it was when the next frame is settled.
template <class F>
auto read(F&& f, decltype(f(std::declval<const InputSystem&>())) fallback) {
    const InputSystem* s = reader();
    return s ? f(*s) : fallback;
}

}  // namespace

int Input::touchCount() {
    return read([](const InputSystem& s) { return s.touchCount(); }, 0);
}

// The index is checked as an int before the cast, since -1 as a size_t would become a huge index.
// Unlike the other reads, a bad index warns on each call.
Touch Input::getTouch(int index) {
    const InputSystem* s = reader();
    if (s && index >= 0 && index < s->touchCount()) return s->touches()[static_cast<size_t>(index)];
    Log::warning("touch {} asked for, but {} touches are down", index, s ? s->touchCount() : 0);
    return Touch{};
}

std::vector<Touch> Input::touches() {
    return read([](const InputSystem& s) { return s.touches(); }, std::vector<Touch>{});
}

// The fallback is true because that is also the value a new InputSystem starts with.
bool Input::multiTouchEnabled() {
    return read([](const InputSystem& s) { return s.multiTouchEnabled(); }, true);
}

// This goes to current() directly, because reader gives only a const pointer and has a warning
// that speaks of reading.
void Input::setMultiTouchEnabled(bool on) {
    if (InputSystem* s = InputSystem::current()) s->setMultiTouchEnabled(on);
    else Log::warning("multi-touch switch ignored: no world exists");
}

bool Input::getKey(KeyCode k) {
    return read([&](const InputSystem& s) { return s.getKey(k); }, false);
}
bool Input::getKeyDown(KeyCode k) {
    return read([&](const InputSystem& s) { return s.getKeyDown(k); }, false);
}
bool Input::getKeyUp(KeyCode k) {
    return read([&](const InputSystem& s) { return s.getKeyUp(k); }, false);
}

// The && stops at an unknown name, so *k is read only when it holds a key.
bool Input::getKey(std::string_view name) {
    auto k = namedKey(name);
    return k && getKey(*k);
}
bool Input::getKeyDown(std::string_view name) {
    auto k = namedKey(name);
    return k && getKeyDown(*k);
}
bool Input::getKeyUp(std::string_view name) {
    auto k = namedKey(name);
    return k && getKeyUp(*k);
}

bool Input::anyKey() {
    return read([](const InputSystem& s) { return s.anyKey(); }, false);
}
bool Input::anyKeyDown() {
    return read([](const InputSystem& s) { return s.anyKeyDown(); }, false);
}

bool Input::getButton(std::string_view name) {
    return read([&](const InputSystem& s) { return s.getButton(name); }, false);
}
bool Input::getButtonDown(std::string_view name) {
    return read([&](const InputSystem& s) { return s.getButtonDown(name); }, false);
}
bool Input::getButtonUp(std::string_view name) {
    return read([&](const InputSystem& s) { return s.getButtonUp(name); }, false);
}
float Input::getAxis(std::string_view name) {
    return read([&](const InputSystem& s) { return s.getAxis(name); }, 0.0f);
}

Vector2 Input::mousePosition() {
    return read([](const InputSystem& s) { return s.mousePosition(); }, Vector2{0});
}
Vector2 Input::mouseDelta() {
    return read([](const InputSystem& s) { return s.mouseDelta(); }, Vector2{0});
}
bool Input::getMouseButton(int b) {
    return read([&](const InputSystem& s) { return s.getMouseButton(b); }, false);
}
bool Input::getMouseButtonDown(int b) {
    return read([&](const InputSystem& s) { return s.getMouseButtonDown(b); }, false);
}
bool Input::getMouseButtonUp(int b) {
    return read([&](const InputSystem& s) { return s.getMouseButtonUp(b); }, false);
}

}  // namespace engine
