#pragma once
// Designers' tables of the level scenes.

#include <algorithm>
#include <array>
#include <vector>

namespace content {

// Career level n is played in theme kCareerTheme[n - 1].
inline constexpr std::array<int, 20> kCareerTheme = {1, 2, 3, 1, 1, 2, 3, 1, 1, 2, 3, 1, 1, 2, 3, 1, 1, 2, 3, 1};

// Challenge level n is played in "Theme_1" or "Theme_2".
inline constexpr std::array<int, 20> kChallengeTheme = {1, 1, 2, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2};

// Coins paid for completing level n: a steady climb, so a replay of a late
// level is worth more than a first run of an early one.
inline constexpr std::array<int, 20> kLevelRewardvalues = {500,  750,  1000, 1250, 1500, 1750, 2000,
                                                           2250, 2500, 2750, 3000, 3250, 3500, 3750,
                                                           4000, 4250, 4500, 4750, 5000, 5250};

// Health of a squad soldier of career level n: entry n - 1. It rises with
// the levels, so body shots need more of them later on, but never past what
// one clean head-shot of the first rifle takes off (160 with the neck box's
// worth, shields and all): a player who aims well is never outgunned.
inline constexpr std::array<int, 20> kLevelHealthvalues = {100, 100, 100, 100, 100, 105, 105, 110, 110, 115,
                                                           115, 120, 120, 120, 125, 125, 125, 130, 130, 130};
// The same for challenge level n. Waves of soldiers come at the player
// there, so each one is a little tougher than its career counterpart.
inline constexpr std::array<int, 20> kChallengeLevelHealthvalues = {105, 105, 105, 110, 110, 110, 115, 115, 115, 120,
                                                                    120, 120, 125, 125, 125, 130, 130, 130, 135, 135};

// Challenge levels played with the assault rifle instead of the menu's gun:
// the two close-quarter levels, where the waves come within a short dash.
inline constexpr std::array<int, 2> kAssaultChallengeLevels = {10, 20};

inline std::vector<int> careerLevelsOfTheme(int theme) {
    std::vector<int> out;
    for (int n = 1; n <= 20; ++n)
        if (kCareerTheme[size_t(n - 1)] == theme) out.push_back(n);
    return out;
}

inline std::vector<int> challengeLevelsOfTheme(int theme) {
    std::vector<int> out;
    for (int n = 1; n <= 20; ++n)
        if (kChallengeTheme[size_t(n - 1)] == theme) out.push_back(n);
    return out;
}

inline bool playedWithAssaultRifle(int challengeLevel) {
    return std::find(kAssaultChallengeLevels.begin(), kAssaultChallengeLevels.end(), challengeLevel) !=
           kAssaultChallengeLevels.end();
}

}  // namespace content
