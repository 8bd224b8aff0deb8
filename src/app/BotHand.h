#pragma once
// The autoplay bot's hands: everything it does to the game goes through
// here, as a player's input. One finger drags the view through the scripted
// input the look controller reads; the HUD buttons (scope, fire, the
// briefing's continue button) and the joystick are pressed through the event
// system, the way the driver's `press` does.
//
// The look finger stays inside the middle of the screen, away from the
// joystick (a touch over it never turns the view) and the buttons. When a
// drag would leave that area the finger lets go and a second finger comes
// down where there is room, as a thumb re-grips on a phone.

#include "app/BotSight.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

class BotHand {
public:
    explicit BotHand(engine::World& world) : world_(&world) {}

    // Turns the view by `turn` degrees (yaw right, pitch up) with a drag of
    // the look finger, at `degreesPerPixel`. A finger moves at most
    // `kMaxPixelsPerFrame` a frame; a finger that just came down moves from
    // the next frame. Returns the turn sent, which reaches the view next frame.
    Heading drag(const Heading& turn, float degreesPerPixel);
    void liftLookFinger();
    // The look finger will be down in the next frame (1) or not (0): the
    // look gain grows with the fingers on the screen.
    int fingersOnScreen() const { return lookDown_ ? 1 : 0; }

    // A tap on a HUD element (down and up at its centre). False when the
    // element has no place on the screen or there is no event system.
    bool tap(engine::GameObject& element);
    // The fire button is held from now until `releaseFire`.
    bool holdFire(engine::GameObject& button);
    void releaseFire();
    bool firing() const { return fireHeld_; }

    // The joystick pushed forward by `amount` (0..1) from its centre, until
    // `releaseStick`.
    bool pushStick(engine::GameObject& pad, float amount) { return pushStick(pad, engine::Vector2{0, amount}); }
    // Pushed along `toward` (x right, y forward; length 0..1).
    bool pushStick(engine::GameObject& pad, engine::Vector2 toward);
    void releaseStick();
    bool stickHeld() const { return stickHeld_; }

    // Every finger and button up.
    void releaseAll();

    static constexpr float kMaxPixelsPerFrame = 60;

private:
    struct Box {
        engine::Vector2 min, max;
        bool contains(engine::Vector2 p) const {
            return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
        }
    };
    Box lookArea() const;
    // Somewhere in the look area with room to move along `direction`, and
    // nothing on the HUD under it.
    engine::Vector2 startPoint(engine::Vector2 direction) const;
    bool overLookBlocker(engine::Vector2 p) const;
    bool nothingUnder(engine::Vector2 p) const;

    engine::World* world_;
    bool lookDown_ = false;
    int lookFinger_ = 0;
    engine::Vector2 lookAt_{0};
    bool fireHeld_ = false;
    engine::Vector2 fireAt_{0};
    bool stickHeld_ = false;
    engine::Vector2 stickAt_{0};
};

}  // namespace app
