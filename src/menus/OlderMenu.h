#pragma once
// What the older menu's pop-ups ask of its main page: the click sound, the
// fade overlay between pages and the background and music of the gun page.
// The main page's members are reached through its class table, so a pop-up
// works (quietly, without them) in a scene that has no older menu.

#include "platform/core/Math.h"

namespace oldermenu {

// The main page's click sound.
void PlayClick();
// Shows the fade overlay that covers the switch to the next page.
void ShowFade();
// The gun page's look: its own picture, the background image hidden, the
// background animation run with `colour`, the selection music instead of
// the menu music.
void ShowUpgradeBackground(const engine::Color& colour);
// Shows the background image again, as every other page has it.
void ShowBackgroundImage();

}  // namespace oldermenu
