#include "platform/device/Toast.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {
const std::string kNone;
}

Toast::Toast(World& world) : world_(world) {}

Text& Toast::label() {
    if (Text* t = label_.get()) return *t;
    // Made on first use, and again if a scene took it with it, so no scene
    // has to carry it.
    if (GameObject* old = canvas_.get()) world_.destroy(*old);
    GameObject& canvas = world_.createObject(kCanvasName);
    canvas.addComponent<Canvas>()->sortingOrder = kSortingOrder;
    RectTransform& frame = RectTransform::of(canvas);
    frame.anchorMin = {0, 0};
    frame.anchorMax = {1, 1};
    frame.sizeDelta = {0, 0};
    world_.keepAcrossLoads(canvas);

    GameObject& line = world_.createObject(kTextName, &canvas);
    RectTransform& place = RectTransform::of(line);
    // Low in the middle of the screen, where a phone shows it.
    place.anchorMin = place.anchorMax = {0.5f, 0.15f};
    place.sizeDelta = {900, 60};
    Text* text = line.addComponent<Text>();
    text->fontSize = 28;
    // A toast never takes a touch meant for the button under it.
    text->raycastTarget = false;
    canvas.setActive(false);
    canvas_ = &canvas;
    label_ = text;
    return *text;
}

void Toast::show(std::string_view message) { show(message, 0); }

void Toast::show(std::string_view message, double seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) seconds = Settings::current().getDouble("device.toast_seconds");
    Text& text = label();
    text.setText(std::string(message));
    canvas_->setActive(true);
    text_ = std::string(message);
    hideAt_ = world_.unscaledTime() + seconds;
    showing_ = true;
    Log::info("toast: {}", text_);
}

const std::string& Toast::text() const { return showing_ ? text_ : kNone; }

double Toast::remaining() const { return showing_ ? std::max(0.0, hideAt_ - world_.unscaledTime()) : 0.0; }

void Toast::hide() {
    showing_ = false;
    text_.clear();
    if (Text* t = label_.get()) t->setText("");
    if (GameObject* c = canvas_.get()) c->setActive(false);
}

void Toast::endFrame() {
    if (showing_ && world_.unscaledTime() >= hideAt_ - 1e-9) hide();
}

}  // namespace engine
