#pragma once
// The boot scene's ad hub as a designer lays it out: the persistent object
// with the scheduler, the two network handlers, the reward payer and the
// splash player, and under it the canvas that outlives every scene with the
// pop-ups, the exit panel, the web-view bridge and the loading overlay.
// The scheduler's settings below are what the game ships with until the
// remote configuration replaces them.

#include <string>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

// Names the bot, the driver and the tests reach the hub's pieces by.
inline constexpr const char* kAdHubName = "AdManager";
inline constexpr const char* kAdHubCanvas = "AdHubCanvas";
inline constexpr const char* kWelcomePage = "WelcomePage";
inline constexpr const char* kWelcomeAcceptButton = "AcceptButton";
inline constexpr const char* kWelcomeClaimButton = "ClaimButton";
inline constexpr const char* kSplashMovie = "SplashVideo.mp4";

// Above every page of a level (the level's own loading overlay is at 20),
// below the ad pages and the toast.
inline constexpr int kAdHubCanvasOrder = 100;

// What the daily reward pays, one panel per opening, in turn.
const std::vector<int>& dailyRewardCoins();

// Builds the hub with all its children; returns the hub object.
engine::GameObject& buildAdHub(engine::World& world);

}  // namespace content
