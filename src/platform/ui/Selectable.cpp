/*
 * Tracks whether a press is held; going down sets the flag only while the control is interactable.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/Graphic.h"

namespace engine {

ENGINE_CLASS_TABLE(Selectable, b.field("interactable", &Selectable::interactable, &Selectable::setInteractable)
                                   .field("targetGraphic", &Selectable::targetGraphic)
                                   .op("setInteractable", &Selectable::setInteractable))

void Selectable::onPointerDown(const PointerEventData&) {
    if (isInteractable()) pressed_ = true;
}

// Clears without that check, so a control switched off mid-press is still released.
void Selectable::onPointerUp(const PointerEventData&) { pressed_ = false; }

}  // namespace engine
