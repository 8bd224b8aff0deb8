#pragma once
// The bot's free-world play beside the hunt: on the set-up page it presses
// plus or minus until the page shows the number of enemies asked for, the
// difficulty button asked for, then continue; in the map it walks to a
// pick-up when that is worth the walk (hurt, short of cartridges) and to a
// near one at least once a mission, then goes back to the hunt.

#include <vector>

#include "app/MissionBot.h"
#include "platform/core/Ref.h"

class CollectObject;

namespace app {

class FreeWorldBot : public BotModePlay {
public:
    FreeWorldBot(MissionBot& bot, int enemies, int difficulty);

    bool setUp(double now) override;
    bool errand(double now) override;

    // Below this share of the health bar, or this many cartridges, a
    // pick-up of that kind is worth a walk from anywhere on the map.
    static constexpr float kHurt = 0.6f;
    static constexpr int kLowCartridges = 10;
    // Any pick-up this close is worth one walk a mission.
    static constexpr float kCheapWalk = 20;

private:
    engine::Ref<CollectObject> choosePickup() const;
    bool skipped(const CollectObject* p) const;
    void stopWalking();

    MissionBot* bot_;
    int enemies_;
    int difficulty_;
    double pageSeenAt_ = -1;
    double lastTap_ = -1e9;
    int taps_ = 0;
    bool walking_ = false;
    engine::Ref<CollectObject> walkingTo_;
    double walkStartedAt_ = 0;
    bool walkedOnce_ = false;
    // Pick-ups it set out for and never reached.
    std::vector<const CollectObject*> givenUp_;
};

}  // namespace app
