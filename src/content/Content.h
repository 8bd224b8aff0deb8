#pragma once
// Everything a level designer would have built in an editor: the scenes and
// templates of the game, registered by name before any world loads them.

namespace content {

// Idempotent: registering twice replaces the builders with themselves.
void registerAll();

// The boot scene at build index 0.
inline constexpr const char* kBootScene = "Boot";
inline constexpr const char* kMenuScene = "Menu";
// The training yard of the controls tutorial; loaded by name only.
inline constexpr const char* kHelpScene = "Help";
inline constexpr int kHelpBuildIndex = 5;
// Loaded only by name, from the ad hub; its index only keeps it apart.
inline constexpr const char* kPushControllerScene = "PushController";
inline constexpr int kPushControllerBuildIndex = 7;
// The level scene of the older menu's missions.
inline constexpr const char* kIngameScene = "Ingame";
inline constexpr int kIngameBuildIndex = 6;

void registerBootScene();
void registerMenuScene();
void registerHelpScene();
// "Theme_1", "Theme_2", "Theme_3": the missions of the three themes.
void registerLevelScenes();
void registerPushControllerScene();
void registerIngameScene();

}  // namespace content
