#pragma once
// The mission controller of a playable scene with everything it drives: its
// HUD, sounds, result sets, in-game pages, loading overlay and the player's
// rig. The level scenes add their missions to it; the training yard of
// "Help" adds its tutorial.

#include <span>
#include <vector>

#include "platform/core/Ref.h"

class UIcontrol;
namespace engine {
class EventSystem;
class GameObject;
class Image;
class World;
}  // namespace engine

namespace content {

// `theme` picks the ambience (and the snow of "Theme_3").
UIcontrol& buildMissionController(engine::World& world, engine::EventSystem& events, int theme);

// A control of the controller's HUD by name, for a tutorial to point at;
// null, with an error line, where the HUD has none.
engine::Image* hudControl(UIcontrol& controller, const char* name);

// A tutorial's hints, one hidden text each, in a set of their own over the
// HUD at height `y`, so the tutorial can hide them all at once. They never
// take a touch meant for the control under them.
std::vector<engine::Ref<engine::GameObject>> buildHints(UIcontrol& controller, std::span<const char* const> texts,
                                                        float y);

}  // namespace content
