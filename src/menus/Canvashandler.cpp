/*
 * Passes the object's enabling and disabling on to the canvas parts that sit on the same object.
 */
#include "menus/Canvashandler.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"

ENGINE_CLASS_TABLE(Canvashandler, (void)b)

void Canvashandler::onEnable() { setCanvasOn(true); }

void Canvashandler::onDisable() { setCanvasOn(false); }

void Canvashandler::setCanvasOn(bool on) {
    // Each part is looked up at every switch and may be absent; the others are still switched.
    if (auto* canvas = gameObject().getComponent<engine::Canvas>()) canvas->setEnabled(on);
    if (auto* raycaster = gameObject().getComponent<engine::GraphicRaycaster>()) raycaster->setEnabled(on);
    if (auto* scaler = gameObject().getComponent<engine::CanvasScaler>()) scaler->setEnabled(on);
}
