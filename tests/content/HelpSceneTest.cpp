// The training yard of "Help": its tutorial is wired to the real HUD, and a
// first-time player who presses the controls in the order the hints ask
// finishes it and is sent to the menu.

#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "menus/LevelselectionPage.h"
#include "mission/Controlstutorial.h"
#include "mission/UIcontrol.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

namespace {

// Plays the training yard with a scripted finger and checks that the tutorial moves on one step
// for each control used. The tutorial's Count is the step reached and shownHint() the hint on
// screen; the long test compares both after each action. Its actions depend on each other, because
// a control appears only when its step comes, so they cannot be reordered. The saved "Help" value
// decides whether the yard has a tutorial at all.
struct HelpScene : testsupport::GameFixture {
    HelpScene() {
        content::registerAll();
        engine::Canvas::setScreenSize({1280, 720});
        // What a first start leaves: the first career level, no tutorial done.
        LevelselectionPage::CurrentLevel = 1;
        UIcontrol::isCareerMode = true;
    }

    // Returns a reference, so the ASSERT macros cannot be used here. A missing tutorial throws
    // instead, which ends the test before anything uses it.
    Controlstutorial& load() {
        EXPECT_TRUE(world.scenes().load(content::kHelpScene));
        driver.advanceFrames(2);
        EXPECT_EQ(world.scenes().activeSceneName(), "Help");
        Controlstutorial* tutorial = Controlstutorial::Obj.get();
        if (!tutorial) throw std::runtime_error("the yard has no controls tutorial");
        return *tutorial;
    }

    engine::ScriptedInput& finger() { return world.service<engine::InputSystem>().script(); }
    static engine::Vector2 centreOf(const engine::Image* control) {
        return engine::RectTransform::of(control->gameObject()).screenCenter();
    }
    // The finger stays down for two frames and two more run after it lifts, so that both the press
    // and the release are seen by the game.
    void tap(engine::Vector2 at) {
        finger().touchBegin(0, at);
        driver.advanceFrames(2);
        finger().touchEnd(0);
        driver.advanceFrames(2);
    }
    // Gives the index of the first hint on screen, or -1 when none is. Hints count from 0, so the
    // ninth is 8.
    int shownHint(const Controlstutorial& t) const {
        for (size_t i = 0; i < t.Alltexts.size(); ++i)
            if (t.Alltexts[i] && t.Alltexts[i]->activeInHierarchy()) return int(i);
        return -1;
    }
};

TEST_F(HelpScene, TheTutorialHoldsTheRealControlsAndItsNineHints) {
    Controlstutorial& t = load();
    ASSERT_TRUE(UIcontrol::Obj);
    EXPECT_EQ(UIcontrol::Obj->Controlstutorialref.get(), &t) << "the mission controller reports to it";
    ASSERT_EQ(t.Alltexts.size(), 9u);
    for (const auto& hint : t.Alltexts) {
        ASSERT_TRUE(hint);
        const auto* text = hint->getComponent<engine::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->text.empty());
    }
    // The controls must exist from the start but be switched off; the tutorial brings each one in
    // later.
    for (const engine::Image* control : {t.Joystick.get(), t.Jumpbtn.get(), t.Zoombtn.get(), t.Crouch.get(), t.Shootbtn.get()}) {
        ASSERT_NE(control, nullptr);
        EXPECT_FALSE(control->gameObject().activeSelf()) << control->gameObject().name() << " waits for its step";
    }
    driver.advanceSeconds(1.1);
    EXPECT_EQ(shownHint(t), 0);
}

// Loads the scene directly, because load() throws when there is no tutorial, and that is the very
// outcome wanted here.
TEST_F(HelpScene, WithTheTutorialDoneTheYardTeachesNothing) {
    engine::Prefs::setInt("Help", 1);
    ASSERT_TRUE(world.scenes().load(content::kHelpScene));
    driver.advanceFrames(2);
    EXPECT_FALSE(Controlstutorial::Obj);
}

TEST_F(HelpScene, AFirstTimePlayerFinishesTheTutorialAndGoesToTheMenu) {
    Controlstutorial& t = load();
    UIcontrol& ui = *UIcontrol::Obj;
    driver.advanceSeconds(1.1);

    // Look round: a quick swipe over open ground.
    finger().drag(engine::Vector2{400, 420}, engine::Vector2{800, 420}, 0.2);
    driver.advanceSeconds(0.4);
    ASSERT_EQ(t.Count, 1);
    EXPECT_EQ(shownHint(t), 1);
    ASSERT_TRUE(t.Joystick->gameObject().activeInHierarchy());

    // Walk: hold the joystick; the crouch button comes 2 s after the press.
    finger().touchBegin(0, centreOf(t.Joystick.get()));
    // Just over the 2 s the step takes, with the finger still down. The crouch button's centre is
    // looked up only after this, once the button is on screen.
    driver.advanceSeconds(2.1);
    finger().touchEnd(0);
    driver.advanceFrames(2);
    ASSERT_EQ(t.Count, 2);
    EXPECT_EQ(shownHint(t), 2);
    EXPECT_TRUE(t.Disablejoystick);

    tap(centreOf(t.Crouch.get()));
    ASSERT_EQ(t.Count, 3) << "crouched";
    EXPECT_TRUE(UIcontrol::CheckCrouch);
    // The same button both crouches and stands up, and each of the two counts as a step of its
    // own, from 2 to 3 and from 3 to 4.
    tap(centreOf(t.Crouch.get()));
    ASSERT_EQ(t.Count, 4) << "stood up";
    EXPECT_FALSE(UIcontrol::CheckCrouch);

    // The crouch button is done teaching: a tap on it goes nowhere now.
    tap(centreOf(t.Crouch.get()));
    // The player is standing, so a tap that got through would crouch him and turn this true.
    EXPECT_FALSE(UIcontrol::CheckCrouch);
    EXPECT_EQ(t.Count, 4);

    tap(centreOf(t.Jumpbtn.get()));
    ASSERT_EQ(t.Count, 5) << "jumped";
    tap(centreOf(t.Zoombtn.get()));
    ASSERT_EQ(t.Count, 6) << "zoomed in";
    EXPECT_TRUE(UIcontrol::Enablezoom);
    ASSERT_TRUE(t.Shootbtn->gameObject().activeInHierarchy());

    // The shot hides the hints at once but the step follows later: Count reaches 7 only after the
    // 2 s wait below.
    tap(centreOf(t.Shootbtn.get()));
    EXPECT_EQ(shownHint(t), -1) << "the first shot clears the hints";
    driver.advanceSeconds(2.1);
    ASSERT_EQ(t.Count, 7);
    EXPECT_EQ(shownHint(t), 7);

    tap(centreOf(t.Zoombtn.get()));
    // Zooming out is the last step. It shows hint 8, the last of the nine, and saves the value
    // that keeps the tutorial away next time.
    ASSERT_EQ(t.Count, Controlstutorial::kFinished) << "zoomed out";
    EXPECT_EQ(shownHint(t), 8);
    EXPECT_EQ(engine::Prefs::getInt("Help"), 1);

    driver.advanceSeconds(3.1);
    // The end of the yard is announced on the level-failed panel, with its own text.
    ASSERT_TRUE(ui.LevelFailMessage && ui.LevelFailMessage->activeInHierarchy());
    EXPECT_EQ(ui.LevelFailMessagetext->text, "Help Completed...");
    // Waits for the scene change frame by frame, 600 at most, so a menu that never comes fails the
    // check below instead of hanging the test. The references t and ui belong to the yard and are
    // not used after this.
    for (int i = 0; i < 600 && world.scenes().activeSceneName() != content::kMenuScene; ++i) driver.advanceFrames(1);
    EXPECT_EQ(world.scenes().activeSceneName(), content::kMenuScene);
}

}  // namespace
