#pragma once
// The mission controller of a playable scene with everything it drives: its
// HUD, sounds, result sets, in-game pages, loading overlay and the player's
// rig. The level scenes add their missions to it; the training yard of
// "Help" adds its tutorial.

class UIcontrol;
namespace engine {
class EventSystem;
class World;
}  // namespace engine

namespace content {

// `theme` picks the ambience (and the snow of "Theme_3").
UIcontrol& buildMissionController(engine::World& world, engine::EventSystem& events, int theme);

}  // namespace content
