#pragma once
// Small builders for the pages a level designer lays out: a canvas, a page,
// a text, an image, a button. Every element gets a rect transform; sizes and
// positions are in the 1280 × 720 reference frame of the HUD.

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace content::ui {

// A screen-space canvas with its ray caster and scaler, filling the screen;
// a root unless it is given a parent (one that outlives scene loads, say).
engine::GameObject& canvas(engine::World& world, const std::string& name, int sortingOrder = 0,
                           engine::GameObject* parent = nullptr);
// An element stretched over its parent (pages and sets are shown and hidden whole).
engine::GameObject& page(engine::GameObject& parent, const std::string& name, bool active = false);
// A plain element of the given size at an offset from the parent's centre.
engine::GameObject& element(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                            engine::Vector2 size, bool active = true);
engine::Text& text(engine::GameObject& parent, const std::string& name, const std::string& value,
                   engine::Vector2 position = {0, 0}, engine::Vector2 size = {400, 60}, int fontSize = 28);
engine::Image& image(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                     engine::Vector2 position = {0, 0}, engine::Vector2 size = {100, 100});
// A button with an image and a caption; wire its clicks with onClick.addPersistent.
engine::Button& button(engine::GameObject& parent, const std::string& name, const std::string& caption,
                       engine::Vector2 position, engine::Vector2 size = {220, 70});

// A horizontal slider over [minValue, maxValue]; wire its changes with
// onValueChanged.addPersistent.
engine::Slider& slider(engine::GameObject& parent, const std::string& name, engine::Vector2 position, float minValue,
                       float maxValue, bool wholeNumbers, engine::Vector2 size = {400, 40});

}  // namespace content::ui
