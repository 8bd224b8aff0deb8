#pragma once
// Designers' tables of the level scenes.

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

// Health of a squad soldier of career level n: entry n - 1. It rises slowly
// with the levels: the first rifle's head-shot (160 after the neck box's
// worth) drops a soldier, shields and all, up to level 10; from there on the
// player needs a better gun or a second shot.
inline constexpr std::array<int, 20> kLevelHealthvalues = {100, 100, 100, 100, 105, 110, 115, 120, 130, 135,
                                                           140, 145, 150, 155, 160, 165, 170, 175, 180, 190};
// The same for challenge level n. Waves of soldiers come at the player
// there, so each one is a little tougher than its career counterpart.
inline constexpr std::array<int, 20> kChallengeLevelHealthvalues = {110, 110, 115, 120, 125, 130, 135, 140, 145, 150,
                                                                    155, 160, 165, 170, 175, 180, 185, 190, 195, 200};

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

}  // namespace content
