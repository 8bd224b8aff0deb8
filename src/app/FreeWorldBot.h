#pragma once
// The bot's free-world play beside the hunt: on the set-up page it presses
// plus or minus until the page shows the number of enemies asked for, the
// difficulty button asked for, then continue; in the map it walks to a
// pick-up when that is worth the walk (hurt, short of cartridges) and to a
// near one at least once a mission, then goes back to the hunt.

#include "app/MissionBot.h"
#include "app/PickupErrand.h"

namespace app {

class FreeWorldBot : public BotModePlay {
public:
    FreeWorldBot(MissionBot& bot, int enemies, int difficulty);

    bool setUp(double now) override;
    bool errand(double now) override;

private:
    MissionBot* bot_;
    int enemies_;
    int difficulty_;
    double pageSeenAt_ = -1;
    double lastTap_ = -1e9;
    int taps_ = 0;
    PickupErrand pickups_;
};

}  // namespace app
