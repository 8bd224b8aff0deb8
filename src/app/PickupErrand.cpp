/*
 * Chooses a pick-up for the bot and steers it there over many calls. Each call to run first ends a
 * walk whose target is gone, then chooses a new target if none is set, and then either gives up or
 * walks on. The walking flag, target and start time carry the walk from one call to the next, so
 * the caller has to pass a clock that moves forward.
 */
#include "app/PickupErrand.h"

#include <limits>
#include <optional>

#include "app/MissionBot.h"
#include "enemies/CollectObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace app {

namespace {
// A pick-up not reached in this long is left where it lies.
constexpr double kGiveUpWalk = 12;
}  // namespace

bool PickupErrand::skipped(const CollectObject* p) const {
    for (const CollectObject* g : givenUp_)
        if (g == p) return true;
    return false;
}

engine::Ref<CollectObject> PickupErrand::choose(const engine::GameObject& area) const {
    const std::optional<engine::Vector3> body = bot_->sight().bodyPosition();
    if (!body) return {};
    const std::optional<float> health = bot_->sight().healthShown();
    const std::optional<int> cartridges = bot_->sight().cartridgesLeft();
    // Health is compared strictly and cartridges inclusively: 0.6 of the bar is not hurt, but 10
    // cartridges is low. A missing reading counts as no need.
    const bool hurt = health && *health < kHurt;
    const bool low = cartridges && *cartridges <= kLowCartridges;
    const bool fullHealth = !health || *health >= 1;

    CollectObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (CollectObject* p : area.getComponentsInChildren<CollectObject>()) {
        if (p->gameObject().isDestroying() || skipped(p)) continue;
        const float d = engine::math::distance(p->transform().position(), *body);
        const CollectlableObject kind = p->_collectObejct;
        const bool needed = (hurt && kind == CollectlableObject::Health) || (low && kind == CollectlableObject::Ammo);
        // The once-a-mission walk goes for something that helps.
        const bool cheap = cheapWalk_ && !walkedOnce_ && d <= kCheapWalk &&
                           !(fullHealth && kind == CollectlableObject::Health);
        // Needed and cheap candidates compete on distance alone; on a tie the first found stays.
        if ((needed || cheap) && d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return engine::Ref<CollectObject>(best);
}

void PickupErrand::stop() {
    walking_ = false;
    walkingTo_ = {};
    bot_->hand().releaseStick();
}

bool PickupErrand::run(const engine::GameObject* area, double now) {
    // Taken (or gone): the walk is over, and the stick is let go.
    if (walking_ && (!walkingTo_ || walkingTo_->gameObject().isDestroying())) stop();
    if (!walking_) {
        if (!area) return false;
        walkingTo_ = choose(*area);
        if (!walkingTo_) return false;
        walking_ = true;
        walkStartedAt_ = now;
        // A walk made out of need also uses up the cheap one.
        walkedOnce_ = true;
    }
    if (now - walkStartedAt_ > kGiveUpWalk) {
        // Recorded before stop(), which clears the target; choose() then passes it over.
        givenUp_.push_back(walkingTo_.get());
        stop();
        return false;
    }
    bot_->hand().releaseFire();
    bot_->walkTo(walkingTo_->gameObject());
    return true;
}

}  // namespace app
