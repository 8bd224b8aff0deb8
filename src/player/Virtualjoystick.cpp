/*
 * Turns pointer events on the pad into a movement vector that other code polls through Horizontal
 * and Vertical. A press takes the same path as a drag, while a release or a tutorial that locks
 * the stick puts vector and knob back to the middle. Both tutorials are looked up afresh on each
 * event, so a lock set during a drag takes hold at the next drag event.
 */
#include "player/Virtualjoystick.h"

#include <string>
#include <string_view>

#include "mission/Controlstutorial.h"
#include "mission/Tutorial.h"
#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

engine::Ref<Virtualjoystick> Virtualjoystick::Obj;

namespace {
ENGINE_STATIC_FIELD(Virtualjoystick, Obj);

// The crouch step follows the first press after a moment of walking.
constexpr double kCrouchHintDelay = 2;
}  // namespace

ENGINE_CLASS_TABLE(Virtualjoystick, b.field("Bgimage", &Virtualjoystick::Bgimage)
                                        .field("Joystickimage", &Virtualjoystick::Joystickimage)
                                        .field("inputvector", &Virtualjoystick::inputvector)
                                        .field("_Tutorialref", &Virtualjoystick::_Tutorialref)
                                        .field("_Controlsref", &Virtualjoystick::_Controlsref)
                                        .op("Horizontal", &Virtualjoystick::Horizontal)
                                        .op("Vertical", &Virtualjoystick::Vertical))

void Virtualjoystick::onCreate() {
    Obj = this;
    if (!Bgimage) Bgimage = getComponent<engine::Image>();
}

// The wired reference wins over the static one. Both may be empty, so callers test the result.
Tutorial* Virtualjoystick::tutorial() const {
    if (Tutorial* c = _Tutorialref.get()) return c;
    return Tutorial::Obj.get();
}

Controlstutorial* Virtualjoystick::controlsTutorial() const {
    if (Controlstutorial* c = _Controlsref.get()) return c;
    return Controlstutorial::Obj.get();
}

void Virtualjoystick::centre() {
    inputvector = engine::Vector3{0};
    if (engine::Image* knob = Joystickimage.get())
        engine::RectTransform::of(knob->gameObject()).setAnchoredPosition({0, 0});
}

void Virtualjoystick::onDrag(const engine::PointerEventData& data) {
    const Tutorial* older = tutorial();
    const Controlstutorial* controls = controlsTutorial();
    if ((older && older->Disablejoystick) || (controls && controls->Disablejoystick)) {
        centre();
        return;
    }
    engine::Image* bg = Bgimage.get();
    if (!bg) return;
    engine::RectTransform& pad = engine::RectTransform::of(bg->gameObject());
    engine::Vector2 local;
    if (!pad.screenPointToLocalPoint(data.position, local)) return;
    const engine::Vector2 size = pad.size();
    // Guards the divisions below; a pad without size keeps the last vector.
    if (size.x <= 0 || size.y <= 0) return;
    // The pad's pivot is its lower-right corner: x runs over -width..0, y over 0..height.
    const float x = local.x / size.x;
    const float y = local.y / size.y;
    // On a 200 by 200 pad, local (-50, 150) gives x -0.25 and y 0.75, hence (0.5, 0, 0.5). The
    // upper-left corner gives (-1, 0, 1), which is longer than 1 and is cut to about (-0.71, 0,
    // 0.71).
    inputvector = {x * 2 + 1, 0, y * 2 - 1};
    if (engine::math::magnitude(inputvector) > 1) inputvector = engine::math::normalized(inputvector);
    if (engine::Image* knob = Joystickimage.get())
        engine::RectTransform::of(knob->gameObject())
            .setAnchoredPosition({inputvector.x * size.x / 2, inputvector.z * size.y / 2});
}

void Virtualjoystick::onPointerDown(const engine::PointerEventData& data) {
    // Deflects the stick on first touch, before the finger has moved.
    onDrag(data);
    if (Tutorial* t = tutorial()) t->Joystickpressed();
    // Each step is entered once: a second press within the delay must not
    // schedule it again.
    if (Controlstutorial* c = controlsTutorial(); c && c->Count == 1 && !c->isInvoking("ShowCrouchbutton"))
        c->invoke("ShowCrouchbutton", kCrouchHintDelay);
}

void Virtualjoystick::onPointerUp(const engine::PointerEventData&) { centre(); }

// Each axis falls back by itself: a component of exactly 0 reads the input axis even while the
// other one comes from the stick.
float Virtualjoystick::Horizontal() const {
    return inputvector.x != 0 ? inputvector.x : engine::Input::getAxis("Horizontal");
}

float Virtualjoystick::Vertical() const {
    return inputvector.z != 0 ? inputvector.z : engine::Input::getAxis("Vertical");
}
