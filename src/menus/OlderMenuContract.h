#pragma once
// The older menu's gun page and settings pop-up, as the older menu's pages
// reach them: through their statics and the operations that bring them up,
// called by name after a page has slid out. Both are written apart from
// the menu pages.

#include "state/NameContract.h"

namespace oldermenu {

inline constexpr const char* kGunPageClass = "Upgradepage";
inline constexpr const char* kGunPageObj = "Upgradepage.Obj";
inline constexpr const char* kUpgradeup = "Upgradeup";

inline constexpr const char* kSettingsClass = "Settingspage";
inline constexpr const char* kSettingsObj = "Settingspage.Obj";
inline constexpr const char* kSettingsup = "Settingsup";

inline constexpr contract::Member kGunPageMembers[] = {
    {"Obj", contract::Kind::Static, "reference"},
    {kUpgradeup, contract::Kind::Operation, nullptr, 0},
};
inline constexpr contract::Contract kGunPage{"the older gun page", kGunPageClass, contract::Status::MembersToCome,
                                             kGunPageMembers};

inline constexpr contract::Member kSettingsMembers[] = {
    {"Obj", contract::Kind::Static, "reference"},
    {kSettingsup, contract::Kind::Operation, nullptr, 0},
};
inline constexpr contract::Contract kSettings{"the older settings pop-up", kSettingsClass,
                                              contract::Status::ClassToCome, kSettingsMembers};

}  // namespace oldermenu
