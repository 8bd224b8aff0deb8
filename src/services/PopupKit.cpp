/*
 * Shared movements and visibility helpers for pop-up pages. A page calls ShowPanelAlone to bring
 * up one panel with its claim buttons hidden, and RevealHidden later to let those buttons grow in.
 * The tweens ignore the time scale, so pop-ups also move while the game is paused.
 */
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
    // moveFrom ends at the object's present position, so it is put at the origin first; the panel
    // then drops from 1000 to 0 in 0.4 seconds.
    popUp->transform().setLocalPosition({0, 0, 0});
    engine::Tween::moveFrom(*popUp, {0, kEntranceHeight, 0},
                            {.time = kEntranceSeconds, .easeType = engine::EaseType::spring, .isLocal = true,
                             .ignoreTimeScale = true, .axes = engine::Axes::Y});
}

void ScaleIn(engine::GameObject* object, float time, float delay) {
    if (!object) return;
    // An older tween is stopped and the scale reset because scaleFrom grows towards the present
    // scale: a button caught at 0.3 would otherwise stop growing there.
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

int ShowPanelAlone(const Panels& panels, int index, const Panels& claimButtons) {
    index = WrapIndex(index, panels.size());
    // One panel at a time, even when the page opens twice in a launch.
    for (size_t i = 0; i < panels.size(); ++i) Show(panels[i].get(), int(i) == index);
    if (!panels.empty()) PlayEntrance(panels[size_t(index)].get());
    for (const auto& button : claimButtons) {
        Show(button.get(), false);
        // A button hidden while it was still growing comes back whole.
        if (button) button->transform().setLocalScale({1, 1, 1});
    }
    // The wrapped index goes back to the caller, as it may differ from the one passed in.
    return index;
}

void RevealHidden(const Panels& claimButtons, float growSeconds) {
    for (const auto& ref : claimButtons) {
        engine::GameObject* button = ref.get();
        // Buttons already showing are left alone, so a second call does not restart their growth.
        if (!button || button->activeSelf()) continue;
        button->setActive(true);
        ScaleIn(button, growSeconds, 0);
    }
}

void LeaveApp(engine::World& world) {
    auto& activity = world.service<engine::Activity>();
    activity.moveTaskToBack();
    activity.finish();
}

}  // namespace popupkit
