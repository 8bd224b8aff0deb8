#pragma once
// Switches on the mission content of a level scene. A theme scene carries
// every mission of its theme at once; this picks the one the menu chose
// (mode and level), applies the theme's fog, swaps in an armed bonus level
// and picks the friendly agent of a not-to-kill mission. The older menu's
// "Ingame" scene picks its mission by the older mission list's number.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class Levelshandler : public engine::Component {
    ENGINE_COMPONENT(Levelshandler, engine::Component)
public:
    // The level setup of the loaded level.
    static engine::Ref<Levelshandler> Obj;

    // One object per career mission, named "Level12" or "Level12_Night".
    std::vector<engine::Ref<engine::GameObject>> Alllevels;
    // One object per challenge mission, named the same way.
    std::vector<engine::Ref<engine::GameObject>> ChallengeLevels;
    // The free-world content, switched on once the player has set it up.
    engine::Ref<engine::GameObject> FreeWorld;

    void onCreate() override;
    void onFirstRun() override;

    void EnableCareeRLevel();
    void EnableChallengeLevel();
    void EnableFreeWorld();
    void AssignGreenAi();

    // The level number a mission object's name stands for: the part before
    // the first "_", from its sixth character on. Empty when the name does
    // not carry a number there.
    static std::optional<int> levelNumberOf(std::string_view name);

private:
    void enableMatching(const std::vector<engine::Ref<engine::GameObject>>& missions, int level);
};
