#pragma once
// The level selection page of the menu. Its static carries the chosen level
// into the level scene, and choosing a career level whose briefing speaks of
// an order, a secret agent or a ten-second alarm switches that rule on.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Scrollbar.h"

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
    static engine::Ref<LevelselectionPage> instance;

    // Where the list starts and ends its slide in, as left padding.
    static constexpr int kSlideFrom = 2000;
    static constexpr int kSlideTo = 60;
    static constexpr float kSlideTime = 0.5f;
    // A locked level's button shows faded.
    static constexpr float kLockedAlpha = 0.3f;

    // One level button per level, in level order, with the children
    // "LevelNo", "Lock", "IMG" and "Select".
    std::vector<engine::Ref<engine::GameObject>> AllLevels;
    engine::Ref<engine::HorizontalLayoutGroup> ContentGroup;
    engine::Ref<engine::Scrollbar> Harizontalbar;
    engine::Ref<engine::GameObject> WarningPopup;

    // Career level n is played in "Theme_" + Themes[n - 1].
    std::vector<int> Themes{1, 2, 3, 1, 1, 2, 3, 1, 1, 2, 3, 1, 1, 2, 3, 1, 1, 2, 3, 1};
    std::vector<int> ChallengeLevelForTheme1{1, 2, 5, 7, 9, 11, 13, 15, 17, 19};
    std::vector<int> ChallengeLevelForTheme2{3, 4, 6, 8, 10, 12, 14, 16, 18, 20};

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

    void Open();
    void Close();
    void Continue();
    void ShowUpgradePage();
    void ShowMenu();
    // Starts the scene of `CurrentLevel` in the current mode at once.
    void Delay();
    void tweenOnUpdateCallBack(int newValue);
    void AssignLocks();
    // The settings holding the store pages of the two promoted games; the
    // level pages of the missions promote the same two.
    static constexpr const char* kPromotedGame1 = "links.promoted_game_1";
    static constexpr const char* kPromotedGame2 = "links.promoted_game_2";
    void DownloadGame_1();
    void DownloadGame_2();

    // The scene a level of the current mode is played in; nothing for a
    // number no table lists, or outside career and challenge.
    std::optional<std::string> SceneForLevel(int level) const;
    // The same rule over any page's copy of the tables (the gun shop keeps
    // its own).
    static std::optional<std::string> SceneForLevel(int level, const std::vector<int>& themes,
                                                    const std::vector<int>& challengeTheme1,
                                                    const std::vector<int>& challengeTheme2);
    // Where the list's scroll bar rests with `openLevels` open.
    static float ScrollValueFor(int openLevels);
};
