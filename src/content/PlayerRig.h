#pragma once
// The player's rig in a level scene: body, cameras, guns, resolver, kill
// camera, effect pool and the HUD controls that drive them.

namespace engine {
class GameObject;
class World;
}  // namespace engine
class AssaultLoadout;
class UIcontrol;

namespace content {

// The templates the rig spawns (decals, impacts, blood, casings, flashes,
// pooled effects). Idempotent.
void registerPlayerTemplates();

// Needs the HUD built first: the buttons, joystick and resume page go into it.
// The body itself shows the snow of "Theme_3".
void buildPlayerRig(engine::World& world, UIcontrol& controller);

// Makes `mission` (a mission object of a level scene) one that is played
// with the rig's assault rifle instead of the menu's gun. Idempotent.
AssaultLoadout& armWithAssaultRifle(engine::GameObject& mission);

}  // namespace content
