#pragma once
// The bot's walk to a pick-up, as a player makes it between two fights: to
// first aid when hurt, to ammunition when short of cartridges, and (if asked)
// once a mission to something useful lying close by. A pick-up it cannot
// reach in a while is left where it lies.

#include <vector>

#include "platform/core/Ref.h"

class CollectObject;

namespace engine {
class GameObject;
}

namespace app {

class MissionBot;

class PickupErrand {
public:
    // `cheapWalk`: also one walk a mission to a near pick-up that helps.
    PickupErrand(MissionBot& bot, bool cheapWalk) : bot_(&bot), cheapWalk_(cheapWalk) {}

    // Walks to a pick-up under `area` that is worth it; true while walking
    // (the bot holds its fire meanwhile).
    bool run(const engine::GameObject* area, double now);

    // Below this share of the health bar, or this many cartridges, a
    // pick-up of that kind is worth a walk from anywhere on the map.
    static constexpr float kHurt = 0.6f;
    static constexpr int kLowCartridges = 10;
    // Any pick-up this close is worth one walk a mission.
    static constexpr float kCheapWalk = 20;

private:
    engine::Ref<CollectObject> choose(const engine::GameObject& area) const;
    bool skipped(const CollectObject* p) const;
    void stop();

    MissionBot* bot_;
    bool cheapWalk_;
    bool walking_ = false;
    engine::Ref<CollectObject> walkingTo_;
    double walkStartedAt_ = 0;
    bool walkedOnce_ = false;
    // Pick-ups it set out for and never reached.
    std::vector<const CollectObject*> givenUp_;
};

}  // namespace app
