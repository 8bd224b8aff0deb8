/*
 * Drags a slider knob with the first finger or the mouse and turns its height into whole zoom
 * steps for the camera controller. It works only while Touch_Enable is set; this code clears that
 * flag on release, and whatever starts a drag has to set it. Pointer positions are divided by the
 * screen size so that they compare directly with the knob's travel.
 */
#include "player/ZoomScript.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "player/CameraController.h"

engine::Ref<ZoomScript> ZoomScript::myScript;

namespace {
ENGINE_STATIC_FIELD(ZoomScript, myScript);
}  // namespace

ENGINE_CLASS_TABLE(ZoomScript,
                   b.field("SliderObj", &ZoomScript::SliderObj)
                       .field("Height_Min", &ZoomScript::Height_Min)
                       .field("Height_Max", &ZoomScript::Height_Max)
                       .field("Height_Total", &ZoomScript::Height_Total)
                       .field("Touch_Enable", &ZoomScript::Touch_Enable)
                       .field("Pos_Touch", &ZoomScript::Pos_Touch)
                       .field("ZoomValue", &ZoomScript::ZoomValue))

void ZoomScript::onCreate() { myScript = this; }

void ZoomScript::onFirstRun() {
    engine::Input::setMultiTouchEnabled(true);
    // Replaces any value the scene stored, and is worked out only once, so later changes to the
    // limits do not reach it.
    Height_Total = Height_Max - Height_Min;
}

CameraController* ZoomScript::controller() {
    // The search repeats on each call until a controller is found.
    if (!controller_) controller_ = world().findObjectOfType<CameraController>();
    return controller_.get();
}

void ZoomScript::onFrame() {
    if (!Touch_Enable) return;
    // The slider's finger is the first one down; without fingers, the mouse.
    const bool touching = engine::Input::touchCount() > 0;
    const engine::Touch touch = touching ? engine::Input::getTouch(0) : engine::Touch{};
    const engine::Vector2 pixels = touching ? touch.position : engine::Input::mousePosition();
    const engine::Vector2 p{pixels.x / float(engine::Screen::width), pixels.y / float(engine::Screen::height)};
    Pos_Touch = p;

    if (Height_Min <= p.y && p.y <= Height_Max) {
        if (!(Height_Total > 0) || !std::isfinite(Height_Total)) {
            // A travel of no height would turn every knob position into an endless zoom.
            if (!warnedTravel_)
                engine::Log::warning("ZoomScript on \"{}\": the slider's travel {}..{} has no height; the zoom stays",
                                     gameObject().name(), Height_Min, Height_Max);
            warnedTravel_ = true;
        } else if (engine::GameObject* knob = SliderObj.get()) {
            const engine::Vector3 at = knob->transform().position();
            // Uses the knob's height before this frame's move. With travel 0.2 to 0.8, a knob at
            // 0.55 gives 0.35 / 0.6 * 0.8 * 20 = 9.33, cut to 9; the top gives about 16.
            ZoomValue = int((at.y - Height_Min) / Height_Total * Height_Max * 20);
            if (CameraController* c = controller()) c->ExtraZoom();
            knob->transform().setPosition({at.x, p.y, 10});
        }
    }

    const bool released = touching ? (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)
                                   : engine::Input::getMouseButtonUp(0);
    // Tested last, so the release frame still moves the knob.
    if (released) Touch_Enable = false;
}
