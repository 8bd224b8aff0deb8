#pragma once
// The input of one world, settled once per frame.
//
// Everything that happened since the last frame (from the sources and from
// `post`) is applied in `beginFrame`, before any component runs, so every
// callback of a frame (physics steps included) reads the same input. Each
// key and each finger changes at most once per frame: a key pressed and
// released between two frames is down in one frame and up in the next, a
// touch that begins and ends at once is Began in one frame and Ended in the
// next, so no press is ever lost to a fast hand or a script. An Ended or
// Canceled touch is listed for exactly that one frame.
//
// Ownership: the world owns it as a service, made on first use
// (world.service<InputSystem>()). Game code reads it through the `Input`
// facade (Input.h); tests, the driver and the bot feed `script()`.

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/input/InputSource.h"
#include "platform/input/ScriptedInput.h"

namespace engine {

class World;

class InputSystem : public Subsystem {
public:
    explicit InputSystem(World& world);
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The system of the current world (made if need be), or null when no
    // world exists.
    static InputSystem* current();

    World& world() const { return *world_; }

    // ---- feeding ---------------------------------------------------------------
    // The built-in scripted source (tests, the automation driver, the bot).
    ScriptedInput& script() { return script_; }
    // Further sources (the window front end). Not owned; remove before it dies.
    void addSource(InputSource& source);
    void removeSource(InputSource& source);
    // One event for the next frame.
    void post(const InputEvent& event);

    void beginFrame() override;
    // The same with an explicit unscaled frame time (for the sources' clocks).
    void settle(double unscaledDeltaTime);
    // Lifts every key, button and finger (Ended for one frame) and drops
    // whatever was still to come, e.g. when the window loses focus.
    void releaseAll();

    // ---- touches -------------------------------------------------------------------
    // In the order the fingers went down.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // While off, a finger that goes down while another is down is ignored
    // for as long as it stays down. On at start.
    bool multiTouchEnabled() const { return multiTouch_; }
    void setMultiTouchEnabled(bool on) { multiTouch_ = on; }

    // ---- keys, buttons, axes -------------------------------------------------------
    bool getKey(KeyCode key) const;      // held
    bool getKeyDown(KeyCode key) const;  // went down this frame
    bool getKeyUp(KeyCode key) const;    // came up this frame
    bool anyKey() const;
    bool anyKeyDown() const;

    // Named buttons: "Fire1" (left mouse button, left Ctrl), "Fire2" (right
    // mouse button, left Alt), "Fire3" (middle mouse button, left Shift),
    // "Jump" (Space), "Submit" (Return), "Cancel" (Escape). An unknown name
    // reads as released, with one warning per name.
    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;
    // "Horizontal" (A/D, left/right arrows) and "Vertical" (S/W, down/up
    // arrows): -1, 0 or 1; opposite keys together cancel out. Unknown: 0.
    float getAxis(std::string_view name) const;
    void bindButton(std::string name, std::vector<KeyCode> keys);
    void bindAxis(std::string name, std::vector<KeyCode> negative, std::vector<KeyCode> positive);

    // ---- mouse ------------------------------------------------------------------------
    Vector2 mousePosition() const { return mouse_; }
    Vector2 mouseDelta() const { return mouseDelta_; }
    // 0 left, 1 right, 2 middle; anything else reads as released.
    bool getMouseButton(int button) const { return getKey(mouseButtonKey(button)); }
    bool getMouseButtonDown(int button) const { return getKeyDown(mouseButtonKey(button)); }
    bool getMouseButtonUp(int button) const { return getKeyUp(mouseButtonKey(button)); }

private:
    struct Axis {
        std::vector<KeyCode> negative, positive;
    };
    static size_t index(KeyCode key) { return static_cast<size_t>(key); }
    static bool validKey(KeyCode key) { return key != KeyCode::None && int(key) > 0 && int(key) < kKeyCodeCount; }
    const std::vector<KeyCode>* buttonKeys(std::string_view name) const;
    Touch* findTouch(int finger);
    bool isIgnored(int finger) const;
    void applyKey(const InputEvent& e, std::set<int>& blockedKeys);
    void applyTouch(const InputEvent& e, std::set<int>& blockedFingers);

    World* world_;
    ScriptedInput script_;
    std::vector<InputSource*> sources_;
    std::vector<InputEvent> posted_;
    std::vector<InputEvent> carried_;  // held back to the next frame (one change per key or finger)

    std::array<bool, kKeyCodeCount> held_{};
    std::array<bool, kKeyCodeCount> down_{};
    std::array<bool, kKeyCodeCount> up_{};
    std::vector<Touch> touches_;
    std::unordered_map<int, Vector2> frameStart_;  // where each finger was when the frame began
    std::vector<int> ignoredFingers_;
    bool multiTouch_ = true;
    Vector2 mouse_{0};
    Vector2 mouseDelta_{0};

    std::unordered_map<std::string, std::vector<KeyCode>> buttons_;
    std::unordered_map<std::string, Axis> axes_;
    mutable std::set<std::string, std::less<>> warnedNames_;
};

}  // namespace engine
