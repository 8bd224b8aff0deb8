#pragma once
// The bit of HUD a tutorial test needs: controls as plain images on a
// canvas, the hint objects, and what a player sees of them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace tutorialtest {

struct TutorialHud {
    std::vector<engine::Image*> controls;
    std::vector<engine::Ref<engine::GameObject>> hints;

    // Bit i set: control i is shown (its object active).
    unsigned shown() const {
        unsigned mask = 0;
        for (size_t i = 0; i < controls.size(); ++i)
            if (controls[i]->gameObject().activeSelf()) mask |= 1u << i;
        return mask;
    }
    // Bit i set: control i takes touches.
    unsigned touchable() const {
        unsigned mask = 0;
        for (size_t i = 0; i < controls.size(); ++i)
            if (controls[i]->raycastTarget) mask |= 1u << i;
        return mask;
    }
    // The one hint on screen, -1 for none.
    int shownHint() const {
        int shown = -1;
        for (size_t i = 0; i < hints.size(); ++i)
            if (hints[i]->activeSelf()) {
                EXPECT_EQ(shown, -1) << "two hints at once";
                shown = int(i);
            }
        return shown;
    }
};

inline TutorialHud buildTutorialHud(engine::World& world, int controls, int hints = 9) {
    engine::GameObject& canvas = world.createObject("HUD");
    canvas.addComponent<engine::Canvas>();
    TutorialHud hud;
    for (int i = 0; i < controls; ++i) {
        engine::GameObject& o = world.createObject("Control" + std::to_string(i), &canvas);
        engine::RectTransform::of(o);
        hud.controls.push_back(o.addComponent<engine::Image>());
    }
    for (int i = 0; i < hints; ++i) hud.hints.emplace_back(&world.createObject("Hint" + std::to_string(i), &canvas));
    return hud;
}

}  // namespace tutorialtest
