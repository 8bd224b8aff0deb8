#include "app/AssaultTrigger.h"

#include "player/GenericShooter_Assault.h"

namespace app {

bool AssaultTrigger::rifleInHand() { return GenericShooter_Assault::inHand() != nullptr; }

bool AssaultTrigger::hold(bool onTarget) {
    if (!onTarget) {
        if (held_) hand_.releaseFire();
        held_ = false;
        return false;
    }
    heldThisFrame_ = true;
    if (held_ && hand_.firing()) return true;
    engine::GameObject* button = sight_.hudControl("FireButton");
    if (!button || !hand_.holdFire(*button)) return false;
    held_ = true;
    ++bursts_;
    return true;
}

void AssaultTrigger::afterFrame() {
    if (held_ && !heldThisFrame_) {
        hand_.releaseFire();
        held_ = false;
    }
    // Let go elsewhere (a step aside, the briefing, the kill camera): the
    // next hold is a new burst.
    if (held_ && !hand_.firing()) held_ = false;
    heldThisFrame_ = false;
}

void AssaultTrigger::reset() {
    held_ = heldThisFrame_ = false;
    bursts_ = 0;
}

}  // namespace app
