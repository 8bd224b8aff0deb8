#pragma once
// What every pop-up of the ad hub's canvas does the same way: the slide-in,
// the close button that comes after a moment, and leaving the app.

#include "platform/core/GameObject.h"

namespace popupkit {

// The panel drops in from above (local y = 1000) to the middle of its page.
// Pop-ups may open while the game is paused (the back key, a payment that
// lands on the pause page), so the motion runs on the unscaled clock: a
// panel stuck above the screen would leave the player nothing to press.
void PlayEntrance(engine::GameObject* popUp);

// Grows the object from nothing to full size after `delay` seconds, on the
// unscaled clock for the same reason. Tweens it already had are stopped, so a
// second opening does not fight the first.
void ScaleIn(engine::GameObject* object, float time, float delay);

// The close button is offered only after a moment, so the offer gets seen.
inline void OfferCloseLater(engine::GameObject* closeBtn) { ScaleIn(closeBtn, 0.5f, 2.5f); }

// Whether the button on the object takes clicks; nothing when it has none.
void SetInteractable(engine::GameObject* object, bool on);

// Shows or hides an optional scene object.
inline void Show(engine::GameObject* object, bool on) {
    if (object) object->setActive(on);
}

// As a phone does it: the task goes behind the others, then the activity ends.
void LeaveApp(engine::World& world);

}  // namespace popupkit
