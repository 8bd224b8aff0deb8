#pragma once
// What every pop-up of the ad hub's canvas does the same way: the slide-in,
// the close button that comes after a moment, and leaving the app.

#include <cstddef>
#include <vector>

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

// The pop-ups that show one of their reward panels per opening, the next one
// each time (the daily reward, the watch-video upgrade offer), with claim
// buttons that come a moment later.
using Panels = std::vector<engine::Ref<engine::GameObject>>;

// A stored panel index past the panels there are now (or a damaged one)
// starts the round again.
inline int WrapIndex(int index, size_t count) { return index >= 0 && size_t(index) < count ? index : 0; }

// Panel `index` (wrapped) alone, with its entrance; the claim buttons hidden.
// Returns the index shown.
int ShowPanelAlone(const Panels& panels, int index, const Panels& claimButtons);

// Every claim button still hidden shows, growing from nothing without delay.
void RevealHidden(const Panels& claimButtons, float growSeconds);

// As a phone does it: the task goes behind the others, then the activity ends.
void LeaveApp(engine::World& world);

}  // namespace popupkit
