#pragma once
// What the older menu and its level scene share with whoever walks through
// them (the bot, the tests): the number of missions on the list and in
// "Ingame", and the names of the buttons a player presses on the way.

namespace content {

// The older mission list and the "Ingame" scene hold the same missions:
// mission n is played on the layout of career level n, so each one is
// paid from the same reward table.
inline constexpr int kClassicMissions = 20;

// The older pages, by object name.
inline constexpr const char* kClassicMainPage = "Menupage";
inline constexpr const char* kClassicModePage = "Modeselectionpage";
inline constexpr const char* kClassicDayNightPage = "Daynightmodeselection";
inline constexpr const char* kClassicMissionPage = "Missionselectionpage";
inline constexpr const char* kClassicGunPage = "Upgradepage";
inline constexpr const char* kClassicSettingsPage = "Settingspage";

// Their buttons, each a child of its page.
inline constexpr const char* kClassicPlayButton = "PlayButton";          // main page: the mode page
inline constexpr const char* kClassicUpgradeButton = "UpgradeButton";    // main page: the gun page
inline constexpr const char* kClassicSettingsButton = "SettingsButton";  // main page: the settings pop-up
inline constexpr const char* kClassicMissionsButton = "MissionsButton";  // mode page: the mission list
inline constexpr const char* kClassicBuyButton = "Buytbutton";           // gun page
inline constexpr const char* kClassicGunPlayButton = "Playbutton";       // gun page: on to "Ingame"
// Mission n (1-based) on the list is the button "Mission" + n.
inline constexpr const char* kClassicMissionButtonPrefix = "Mission";

}  // namespace content
