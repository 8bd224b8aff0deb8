#pragma once
// The level selection page of the menu. Its static carries the chosen level
// into the level scene, and choosing a career level whose briefing speaks of
// an order, a secret agent or a ten-second alarm switches that rule on.

#include <array>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class LevelselectionPage : public engine::Component {
    ENGINE_COMPONENT(LevelselectionPage, engine::Component)
public:
    // The career levels of each mission variant, as their briefings tell them.
    static constexpr std::array<int, 4> kSerialNumberAiKillLevels = {5, 8, 12, 15};
    static constexpr std::array<int, 3> kNotToKillAiLevels = {7, 13, 17};
    static constexpr std::array<int, 4> kTimerKillAiLevels = {6, 10, 14, 18};

    // Level being played in the current mode (1 to 20), or 100 / 200 for the bonus levels.
    static int CurrentLevel;
    // Open levels of the current mode; a fresh install has the first.
    static int unlokedlevelcount;

    std::vector<int> SerialNumberAiKillLevels{kSerialNumberAiKillLevels.begin(), kSerialNumberAiKillLevels.end()};
    std::vector<int> NotToKillAiLevels{kNotToKillAiLevels.begin(), kNotToKillAiLevels.end()};
    std::vector<int> TimerKillAiLevels{kTimerKillAiLevels.begin(), kTimerKillAiLevels.end()};

    // The mission variant of career level `level`: the flag its briefing
    // describes is set and the other two cleared; a level of no variant
    // clears all three. Called wherever a career level is chosen (the page's
    // buttons, the bot), so what the briefing says is what the rules do.
    static void ApplyMissionVariant(int level);

    // A level button, 1-based: an open level becomes the current one (with
    // its variant, in career mode); a locked one changes nothing.
    void SelectLevel(int Index);
};
