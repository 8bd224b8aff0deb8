#pragma once
// The ad scheduler's enumerations, shared by everything that shows ads, pays
// rewards or reads the remote configuration. The values are stored and
// compared as numbers, so they never move.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/core/FieldTraits.h"

enum class PageType : int32_t {
    Menu = 0,
    LvlSelection = 1,
    Upgrade = 2,
    InGame = 3,
    LC = 4,  // level complete
    LF = 5,  // level fail
    PreLF = 6,  // the offer before a fail
    PLFToLF = 7,
    PLFToGame = 8,
    PauseReset = 9,
    LCPage = 10,
    LFPage = 11,
};

// What a watched video or a claim pays; it decides whether the coins-claim
// pop-up opens.
enum class RewardType : int32_t { WelcomeGift = 0, Coins = 1, DoubleCoins = 2, Resume = 3, WatchVideoAgain = 4, fullNitro = 5 };

// Which thank-you text the coins-claim pop-up shows.
enum class RewardDescType : int32_t { WelcomeGift = 0, WatchVideo = 1, Sharing = 2, Rating = 3, Notification = 4, Other = 5 };

// Picks the menu-ad configuration file.
enum class GameCategory : int32_t { Driving = 0, Simulation = 1, Action = 2, Racing = 3, Casual = 4, Tapping = 5, Match3 = 6, Other = 7 };

// Picks the menu-ad image set.
enum class GameResolution : int32_t { LandScape = 0, Portrait = 1 };

// The codes of the two rotation lists. Any other value has no network.
namespace adnetwork {
inline constexpr int kOff = 0;
inline constexpr int kAdMob = 2;
inline constexpr int kEngineAds = 3;
inline constexpr int kAudienceNetwork = 4;
}  // namespace adnetwork

// One outcome of one rewarded video.
using RewardVideoCallback = std::function<void(bool rewarded)>;
// The rate offer is over (shown and closed, or not shown).
using RatePopupCallback = std::function<void()>;
// The watch-video upgrade offer is over.
using UpgradeUnlockCallback = std::function<void()>;

namespace engine {
template <>
struct EnumNames<PageType> {
    static constexpr std::array<std::string_view, 12> names{"Menu",    "LvlSelection", "Upgrade",   "InGame",
                                                            "LC",      "LF",           "PreLF",     "PLFToLF",
                                                            "PLFToGame", "PauseReset", "LCPage",    "LFPage"};
};
template <>
struct EnumNames<RewardType> {
    static constexpr std::array<std::string_view, 6> names{"WelcomeGift", "Coins",           "DoubleCoins",
                                                           "Resume",      "WatchVideoAgain", "fullNitro"};
};
template <>
struct EnumNames<RewardDescType> {
    static constexpr std::array<std::string_view, 6> names{"WelcomeGift", "WatchVideo",   "Sharing",
                                                           "Rating",      "Notification", "Other"};
};
template <>
struct EnumNames<GameCategory> {
    static constexpr std::array<std::string_view, 8> names{"Driving", "Simulation", "Action", "Racing",
                                                           "Casual",  "Tapping",    "Match3", "Other"};
};
template <>
struct EnumNames<GameResolution> {
    static constexpr std::array<std::string_view, 2> names{"LandScape", "Portrait"};
};
}  // namespace engine
