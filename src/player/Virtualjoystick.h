#pragma once
// The on-screen movement stick. Its background takes the pointer; the knob
// follows the finger inside the rim and the body reads the two axes every
// physics step. With no touch on it the keyboard axes steer (editor play).

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/ui/PointerEvents.h"

namespace engine {
class Image;
}  // namespace engine
class Controlstutorial;
class Tutorial;

class Virtualjoystick : public engine::Component,
                        public engine::PointerDownHandler,
                        public engine::DragHandler,
                        public engine::PointerUpHandler {
    ENGINE_COMPONENT(Virtualjoystick, engine::Component)
public:
    // The joystick of the loaded level.
    static engine::Ref<Virtualjoystick> Obj;

    engine::Ref<engine::Image> Bgimage;  // the pad; its pivot sits at its lower-right corner
    engine::Ref<engine::Image> Joystickimage;  // the knob
    // x right, z forward, each in -1..1, never longer than 1.
    engine::Vector3 inputvector{0};
    // The older tutorial and the controls tutorial; picked up from their
    // statics when the scene leaves these empty.
    engine::Ref<Tutorial> _Tutorialref;
    engine::Ref<Controlstutorial> _Controlsref;

    void onCreate() override;

    void onPointerDown(const engine::PointerEventData& data) override;
    void onDrag(const engine::PointerEventData& data) override;
    void onPointerUp(const engine::PointerEventData& data) override;

    float Horizontal() const;
    float Vertical() const;

private:
    Tutorial* tutorial() const;
    Controlstutorial* controlsTutorial() const;
    void centre();
};
