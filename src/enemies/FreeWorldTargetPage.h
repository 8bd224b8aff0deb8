#pragma once
// The free-world set-up page: the player picks how many enemies he fights
// (3 to 20, with the slider or the plus and minus buttons) and how hard they
// are, reads the mission the page's variant makes of it, and continues into
// the map. The choice is kept for the rest of the run, so the page reopens
// where he left it.

#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

namespace engine {
class Dropdown;
class Image;
class Slider;
class Text;
}  // namespace engine

class FreeWorldTargetPage : public engine::Component {
    ENGINE_COMPONENT(FreeWorldTargetPage, engine::Component)
public:
    static constexpr int kFewestEnemies = 3;
    static constexpr int kMostEnemies = 20;

    engine::Ref<engine::Text> TargetAICount;
    engine::Ref<engine::Text> TargetText;
    engine::Ref<engine::Slider> AISlider;
    // Enemies the player chose to fight.
    static int AITargetVal;
    // Difficulty the player chose: 0, 1 or 2.
    static int AIDificulty;
    engine::Ref<engine::Dropdown> DificultyType;
    // The variant numbers that make a kill-in-order, a do-not-kill and a
    // kill-within-time mission.
    std::vector<int> isSerialAiTarget{5, 10, 15};
    std::vector<int> isAiNotToKill{4, 8, 16};
    std::vector<int> isKillAiWithinTime{3, 6, 9};
    // The difficulty buttons, and their two looks: [0] normal, [1] selected.
    std::vector<engine::Ref<engine::Image>> AllButtons;
    std::vector<std::string> ButtonSprite;
    // Chooses the mission variant.
    int temp = 0;

    void onFirstRun() override;

    // ---- operations (the page's controls) ---------------------------------------
    void SetAITarget();
    void NextIndex();
    void PrevIndex();
    void SelectAIDificulty(int index);
    void Continue();
    void SetAiDificultyType();

private:
    void showTarget();
    void showDifficulty(int index);
};
