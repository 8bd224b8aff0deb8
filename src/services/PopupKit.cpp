#include "services/PopupKit.h"

#include "platform/core/World.h"
#include "platform/device/Activity.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"

namespace popupkit {

namespace {
constexpr float kEntranceHeight = 1000;
constexpr float kEntranceSeconds = 0.4f;
}  // namespace

void PlayEntrance(engine::GameObject* popUp) {
    if (!popUp) return;
    popUp->transform().setLocalPosition({0, 0, 0});
    engine::Tween::moveFrom(*popUp, {0, kEntranceHeight, 0},
                            {.time = kEntranceSeconds, .easeType = engine::EaseType::spring, .isLocal = true,
                             .ignoreTimeScale = true, .axes = engine::Axes::Y});
}

void ScaleIn(engine::GameObject* object, float time, float delay) {
    if (!object) return;
    engine::Tween::stop(*object);
    object->transform().setLocalScale({1, 1, 1});
    engine::Tween::scaleFrom(*object, {0, 0, 1},
                             {.time = time, .delay = delay, .easeType = engine::EaseType::spring,
                              .ignoreTimeScale = true, .axes = engine::Axes::XY});
}

void SetInteractable(engine::GameObject* object, bool on) {
    if (!object) return;
    if (auto* button = object->getComponent<engine::Button>()) button->setInteractable(on);
}

void LeaveApp(engine::World& world) {
    auto& activity = world.service<engine::Activity>();
    activity.moveTaskToBack();
    activity.finish();
}

}  // namespace popupkit
