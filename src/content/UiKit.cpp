/*
 * Builds the pieces of a user interface in code, so pages need no scene data. Every builder
 * creates a named object and returns a reference to it or to its main component, which the caller
 * then wires up. Text and images start from a plain element, while buttons and sliders start from
 * an image whose object also carries the control. Images register their sprite name on first use.
 */
#include "content/UiKit.h"

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/SpriteRegistry.h"

namespace content::ui {

engine::GameObject& canvas(engine::World& world, const std::string& name, int sortingOrder, engine::GameObject* parent) {
    engine::GameObject& c = world.createObject(name, parent);
    c.addComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    c.addComponent<engine::GraphicRaycaster>();
    c.addComponent<engine::CanvasScaler>();
    engine::RectTransform& r = engine::RectTransform::of(c);
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    return c;
}

// Anchors at the parent's two opposite corners with a zero size delta make the page fill its
// parent and follow its size, so no position or size is passed.
engine::GameObject& page(engine::GameObject& parent, const std::string& name, bool active) {
    engine::GameObject& p = parent.world().createObject(name, &parent);
    engine::RectTransform& r = engine::RectTransform::of(p);
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    p.setActive(active);
    return p;
}

engine::GameObject& element(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                            engine::Vector2 size, bool active) {
    engine::GameObject& e = parent.world().createObject(name, &parent);
    engine::RectTransform& r = engine::RectTransform::of(e);
    r.sizeDelta = size;
    r.setAnchoredPosition(position);
    e.setActive(active);
    return e;
}

engine::Text& text(engine::GameObject& parent, const std::string& name, const std::string& value,
                   engine::Vector2 position, engine::Vector2 size, int fontSize) {
    engine::GameObject& e = element(parent, name, position, size);
    auto* t = e.addComponent<engine::Text>();
    t->text = value;
    t->fontSize = fontSize;
    // Labels never swallow a touch meant for the button under them.
    t->raycastTarget = false;
    return *t;
}

engine::Image& image(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                     engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& e = element(parent, name, position, size);
    // The first use of a name fixes its registered size: after a 900 by 560 backdrop, a second
    // image of that sprite at 100 by 100 leaves the entry at 900 by 560.
    if (!engine::SpriteRegistry::contains(sprite)) engine::SpriteRegistry::add(sprite, size);
    auto* i = e.addComponent<engine::Image>();
    i->sprite = sprite;
    return *i;
}

engine::Button& button(engine::GameObject& parent, const std::string& name, const std::string& caption,
                       engine::Vector2 position, engine::Vector2 size) {
    // The sprite name comes from the object name, so buttons sharing a name share one sprite
    // entry, even under different parents.
    engine::Image& background = image(parent, name, name + "_bg", position, size);
    auto* b = background.gameObject().addComponent<engine::Button>();
    b->targetGraphic = &background;
    // Keep the child's name: the team result page finds the caption by looking up "Text" under its
    // button.
    text(background.gameObject(), "Text", caption, {0, 0}, size, 26);
    return *b;
}

engine::Slider& slider(engine::GameObject& parent, const std::string& name, engine::Vector2 position, float minValue,
                       float maxValue, bool wholeNumbers, engine::Vector2 size) {
    engine::Image& track = image(parent, name, name + "_bg", position, size);
    // The handle is a square as high as the track: a 300 by 40 slider gets a 40 by 40 handle.
    engine::Image& handle = image(track.gameObject(), "Handle", name + "_handle", {0, 0}, {size.y, size.y});
    handle.raycastTarget = false;
    auto* s = track.gameObject().addComponent<engine::Slider>();
    s->targetGraphic = &track;
    s->handleRect = &engine::RectTransform::of(handle.gameObject());
    // The range first: a value set before it would be clamped into [0, 1].
    s->setMinValue(minValue);
    s->setMaxValue(maxValue);
    s->setWholeNumbers(wholeNumbers);
    return *s;
}

}  // namespace content::ui
