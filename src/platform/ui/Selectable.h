#pragma once
// Base of the controls the player works (button, slider, drop-down, scroll
// bar). A control that is not interactable still takes the pointer where it
// lies in front, but does nothing with it.

#include "platform/core/ClassInfo.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

class Graphic;

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
    ENGINE_COMPONENT(Selectable, Component)
public:
    bool interactable = true;
    // The graphic that shows the control's state (its image, mostly).
    Ref<Graphic> targetGraphic;

    void setInteractable(bool on) { interactable = on; }
    // Interactable, enabled and on an active object.
    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    // A pointer went down on it and is not up yet.
    bool isPressed() const { return pressed_; }

    void onPointerDown(const PointerEventData& data) override;
    void onPointerUp(const PointerEventData& data) override;
    void onDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace engine
