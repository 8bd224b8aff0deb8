#pragma once
// A control that runs its click listeners when the player presses and
// releases it (down and up on the same button), while it is interactable.

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
    ENGINE_COMPONENT(Button, Selectable)
public:
    UiEvent<> onClick;

    // A click from code (the automation driver, a keyboard shortcut): the same
    // rules as a pointer click.
    void press();
    void onPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
