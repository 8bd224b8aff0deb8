#pragma once
// The bot's trigger finger for the assault rifle. The long-range rifle gets
// one press per aimed shot; the assault rifle is held: the fire button stays
// down while the crosshair rests on the target and the line is clear, and
// comes up the moment it is not. The rifle's own states pace the shots (one
// every tenth of a second) and reload it when the magazine runs dry, so a
// burst lasts as long as the aim holds and no longer.

#include "app/BotHand.h"
#include "app/BotSight.h"

namespace app {

class AssaultTrigger {
public:
    AssaultTrigger(BotSight& sight, BotHand& hand) : sight_(sight), hand_(hand) {}

    // The mission is played with the assault rifle.
    static bool rifleInHand();

    // This frame's decision: hold fire (true) or let go. True while the
    // button is down.
    bool hold(bool onTarget);
    // After each frame: a trigger nobody asked to hold this frame comes up,
    // so a target that fell or went out of reach takes no more rounds.
    void afterFrame();
    void reset();

    // Bursts begun (presses of the button).
    int bursts() const { return bursts_; }

private:
    BotSight& sight_;
    BotHand& hand_;
    bool held_ = false;
    bool heldThisFrame_ = false;
    int bursts_ = 0;
};

}  // namespace app
