#pragma once
// The autoplay bot against the enemy gunship. Once it has come, the gunship
// is a target like the soldiers: the bot aims at its hull (the biggest part
// first) and keeps on it while it moves. Its gun is a straight ray that
// follows the player, so stepping aside does nothing against it; the bot
// stands and shoots back. The transcript tells when it comes, when it
// opens fire and when it goes down.

#include <functional>
#include <string>
#include <vector>

#include "app/BotSight.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class World;
}
class Choppergun;

namespace app {

// The gunships of the level still in the air, as targets. They are made
// as scene roots, where the bot looks for them.
std::vector<Target> liveHelicopters(const engine::World& world);
// Every target left is a gunship: there is no soldier's line of fire to step out of.
bool onlyHelicopters(const std::vector<Target>& targets);

class ChopperWatch {
public:
    void begin();
    // After every frame: a line for each gunship that came, opened fire or went down.
    void observe(const engine::World& world, const std::function<void(const std::string&)>& timedLine);

private:
    struct Seen {
        engine::Ref<Choppergun> gun;
        bool attacking = false;
        bool down = false;
    };
    std::vector<Seen> seen_;
};

}  // namespace app
