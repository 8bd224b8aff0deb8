#pragma once
// The ad scheduler of the boot scene, as the mission controller reaches it:
// through its static, asking for an interstitial or for a rewarded video
// whose outcome it reports by calling back an operation of the mission
// controller by name. The scheduler is written later; these names are what
// it must answer to.

#include "state/NameContract.h"

namespace admanager {

inline constexpr const char* kClass = "AdManager";
inline constexpr const char* kInstanceField = "instance";
inline constexpr const char* kInstance = "AdManager.instance";

inline constexpr const char* kShowAd = "ShowAd";
// Takes the callback's name: kCallbackPrefix + one of the outcomes below.
inline constexpr const char* kShowRewardVideoWithCallback = "ShowRewardVideoWithCallback";

// The scheduler calls "UIcontrol.Obj.<outcome>" with whether the reward was earned.
inline constexpr const char* kCallbackPrefix = "UIcontrol.Obj.";
inline constexpr const char* kCallbackOwner = "UIcontrol";
inline constexpr const char* kResumeCallback = "Resumevideoresult";
inline constexpr const char* kRewardCallback = "Rewardvideoresult";
inline constexpr const char* kDoubleBonusCallback = "Doublebonusvideoresult";

inline constexpr contract::Member kSchedulerMembers[] = {
    {kInstanceField, contract::Kind::Static, "reference"},
    {kShowAd, contract::Kind::Operation, nullptr, 0},
    {kShowRewardVideoWithCallback, contract::Kind::Operation, nullptr, 1},
};
inline constexpr contract::Contract kScheduler{"the ad scheduler", kClass, contract::Status::ClassToCome, kSchedulerMembers};

inline constexpr contract::Member kCallbackMembers[] = {
    {kResumeCallback, contract::Kind::Operation, nullptr, 1},
    {kRewardCallback, contract::Kind::Operation, nullptr, 1},
    {kDoubleBonusCallback, contract::Kind::Operation, nullptr, 1},
};
inline constexpr contract::Contract kRewardCallbacks{"the rewarded-video outcomes", kCallbackOwner, contract::Status::Checked, kCallbackMembers};

}  // namespace admanager
