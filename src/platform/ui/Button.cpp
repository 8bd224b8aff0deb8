/*
 * Pointer clicks and clicks from code share one path, which does nothing while the button is not
 * interactable.
 */
#include "platform/ui/Button.h"

namespace engine {

ENGINE_CLASS_TABLE(Button, b.field("onClick", &Button::onClick).op("press", &Button::press))

void Button::press() {
    if (!isInteractable()) return;
    onClick.invoke();
}

void Button::onPointerClick(const PointerEventData&) { press(); }

}  // namespace engine
