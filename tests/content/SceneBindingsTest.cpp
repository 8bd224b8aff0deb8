// The controls of the level scenes call the game by name. A name that no
// longer matches an operation of its target would only write a warning the
// first time a player pressed the control; here it fails at once.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "content/Content.h"
#include "menus/LevelselectionPage.h"
#include "mission/UIcontrol.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "support/GameFixture.h"

namespace {

struct LevelSceneBindings : testsupport::GameFixture {};

std::string pathOf(const engine::GameObject& g) {
    std::string path;
    for (const engine::Transform* t = &g.transform(); t; t = t->parent()) path = "/" + t->gameObject().name() + path;
    return path;
}

template <class Control, class Event>
int checkCalls(const engine::World& world, Event Control::*event) {
    int calls = 0;
    for (engine::GameObject* root : world.roots()) {
        for (Control* control : root->getComponentsInChildren<Control>(true)) {
            for (const engine::PersistentCall& call : (control->*event).persistent) {
                SCOPED_TRACE(pathOf(control->gameObject()) + " -> " + call.operation);
                ++calls;
                auto* target = dynamic_cast<engine::Component*>(call.target.get());
                if (!target) {
                    ADD_FAILURE() << "a control wired to nothing";
                    continue;
                }
                EXPECT_NE(target->classInfo().findOperation(call.operation), nullptr)
                    << target->classInfo().name() << " has no such operation";
            }
        }
    }
    return calls;
}

}  // namespace

TEST_F(LevelSceneBindings, EveryButtonAndSliderCallsAnOperationItsTargetHas) {
    content::registerAll();
    UIcontrol::isCareerMode = true;
    for (int theme = 1; theme <= 3; ++theme) {
        SCOPED_TRACE(fmt::format("Theme_{}", theme));
        ASSERT_TRUE(world.scenes().load(fmt::format("Theme_{}", theme)));
        driver.advanceFrames(1);
        // Enough to know the walk found the result, pause and HUD controls.
        EXPECT_GE(checkCalls(world, &engine::Button::onClick), 15);
        EXPECT_EQ(checkCalls(world, &engine::Slider::onValueChanged), 2)
            << "the pause set's look speed and the free-world page's number of enemies";
    }
}

TEST_F(LevelSceneBindings, TheBootAndNotificationScenesCallOnlyOperationsTheirTargetsHave) {
    content::registerAll();
    for (const char* scene : {content::kBootScene, content::kPushControllerScene}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(world.scenes().load(scene));
        driver.advanceFrames(1);
        // The pop-ups of the ad hub stay across the load, so they are walked once.
        EXPECT_GE(checkCalls(world, &engine::Button::onClick), 1);
    }
}

TEST_F(LevelSceneBindings, TheTrainingYardCallsOnlyOperationsItsTargetsHave) {
    content::registerAll();
    LevelselectionPage::CurrentLevel = 1;
    UIcontrol::isCareerMode = true;
    ASSERT_TRUE(world.scenes().load(content::kHelpScene));
    driver.advanceFrames(1);
    // The HUD's buttons, the pause set's and the result sets' are all there.
    EXPECT_GE(checkCalls(world, &engine::Button::onClick), 15);
    EXPECT_EQ(checkCalls(world, &engine::Slider::onValueChanged), 2);
}
