#include "player/Virtualjoystick.h"

#include <string>
#include <string_view>

#include "mission/ControlstutorialContract.h"
#include "mission/TutorialContract.h"
#include "platform/core/FieldByName.h"
#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

engine::Ref<Virtualjoystick> Virtualjoystick::Obj;

namespace {
ENGINE_STATIC_FIELD(Virtualjoystick, Obj);

// The tutorials are written later; their lock and step counters are read by
// name. Both name the lock alike.
static_assert(std::string_view(tutorial::kDisablejoystick) == controlstutorial::kDisablejoystick);

bool joystickLocked(const engine::Component* tutorial) {
    return tutorial && engine::readField<bool>(*tutorial, tutorial::kDisablejoystick).value_or(false);
}

// -1 when it has no step counter, which matches no step.
int step(const engine::Component& tutorial, const char* counter) {
    return engine::readField<int>(tutorial, counter).value_or(-1);
}

// Each tutorial step is entered once: a second press within the delay must
// not schedule it again and so pull a tutorial that has moved on back a step.
void scheduleOnce(engine::Component& tutorial, const char* operation, double delay) {
    if (!tutorial.isInvoking(operation)) tutorial.invoke(operation, delay);
}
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

engine::Component* Virtualjoystick::tutorial() const {
    if (engine::Component* c = _Tutorialref.get()) return c;
    return engine::componentOfStatic(tutorial::kObj);
}

engine::Component* Virtualjoystick::controlsTutorial() const {
    if (engine::Component* c = _Controlsref.get()) return c;
    return engine::componentOfStatic(controlstutorial::kObj);
}

void Virtualjoystick::centre() {
    inputvector = engine::Vector3{0};
    if (engine::Image* knob = Joystickimage.get())
        engine::RectTransform::of(knob->gameObject()).setAnchoredPosition({0, 0});
}

void Virtualjoystick::onDrag(const engine::PointerEventData& data) {
    if (joystickLocked(tutorial()) || joystickLocked(controlsTutorial())) {
        centre();
        return;
    }
    engine::Image* bg = Bgimage.get();
    if (!bg) return;
    engine::RectTransform& pad = engine::RectTransform::of(bg->gameObject());
    engine::Vector2 local;
    if (!pad.screenPointToLocalPoint(data.position, local)) return;
    const engine::Vector2 size = pad.size();
    if (size.x <= 0 || size.y <= 0) return;
    // The pad's pivot is its lower-right corner: x runs over -width..0, y over 0..height.
    const float x = local.x / size.x;
    const float y = local.y / size.y;
    inputvector = {x * 2 + 1, 0, y * 2 - 1};
    if (engine::math::magnitude(inputvector) > 1) inputvector = engine::math::normalized(inputvector);
    if (engine::Image* knob = Joystickimage.get())
        engine::RectTransform::of(knob->gameObject())
            .setAnchoredPosition({inputvector.x * size.x / 2, inputvector.z * size.y / 2});
}

void Virtualjoystick::onPointerDown(const engine::PointerEventData& data) {
    onDrag(data);
    if (engine::Component* t = tutorial(); t && step(*t, tutorial::kCount) == 1)
        scheduleOnce(*t, tutorial::kEnableshootnow, 3);
    if (engine::Component* c = controlsTutorial(); c && step(*c, controlstutorial::kCount) == 1)
        scheduleOnce(*c, controlstutorial::kShowCrouchbutton, 2);
}

void Virtualjoystick::onPointerUp(const engine::PointerEventData&) { centre(); }

float Virtualjoystick::Horizontal() const {
    return inputvector.x != 0 ? inputvector.x : engine::Input::getAxis("Horizontal");
}

float Virtualjoystick::Vertical() const {
    return inputvector.z != 0 ? inputvector.z : engine::Input::getAxis("Vertical");
}
