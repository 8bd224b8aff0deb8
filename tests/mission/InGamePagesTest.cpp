/*
 * Checks the pages a player meets inside a level and the manager that opens them: level complete,
 * level fail, loading and pause. The fixture hangs the pages, switched off, below one canvas and
 * hands them to the manager, so an opened page shows by its own switch. Leaving a level runs from
 * a page's Next through the loading page to the "Menu" scene, which is reached a frame later. The
 * tests also follow state that outlives a page: the unlock counter, the clock's scale and the
 * in-game mark.
 */
#include <gtest/gtest.h>

#include "menus/LevelselectionPage.h"
#include "mission/InGameUIManager.h"
#include "mission/LevelCompletePage.h"
#include "mission/LevelFailPage.h"
#include "mission/PausePage.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "state/LoadingPage.h"
#include "support/GameFixture.h"
#include "support/ScopedScene.h"

using engine::GameObject;

namespace {

struct InGamePages : testsupport::GameFixture {
    // Registers a small scene under the name the pages load, so that leaving the level has
    // somewhere to arrive.
    testsupport::ScopedScene menu{"Menu", [](engine::World& w) { w.createObject("MenuRoot"); }};
    InGameUIManager* manager = nullptr;
    LevelCompletePage* complete = nullptr;
    LevelFailPage* fail = nullptr;
    LoadingPage* loading = nullptr;
    PausePage* pause = nullptr;

    // Creates the page's object switched off before adding the component, so the page is not
    // created until something opens it.
    template <class Page>
    Page* page(GameObject& canvas, const char* name) {
        GameObject& o = world.createObject(name, &canvas);
        o.setActive(false);
        return o.addComponent<Page>();
    }

    InGamePages() {
        GameObject& canvas = world.createObject("Canvas");
        manager = canvas.addComponent<InGameUIManager>();
        manager->_levelcompletepage = complete = page<LevelCompletePage>(canvas, "LevelCompletePage");
        manager->_levelfailpage = fail = page<LevelFailPage>(canvas, "LevelFailPage");
        manager->_loadingpage = loading = page<LoadingPage>(canvas, "LoadingPage");
        manager->_pausepage = pause = page<PausePage>(canvas, "PausePage");
        // Gives the manager one frame to start before a test uses it.
        driver.advanceFrames(1);
    }
};

}  // namespace

TEST_F(InGamePages, ManagerMarksThatThePlayerIsInALevel) {
    EXPECT_EQ(InGameUIManager::Obj.get(), manager);
    EXPECT_TRUE(InGameUIManager::isFromIngame);
}

TEST_F(InGamePages, LevelCompleteOpensTheNextCareerLevelOnce) {
    struct Case {
        const char* label;
        // Stands for a save that has no counter yet, which is different from a stored 0.
        int stored;  // -1: key absent
        int level;
        int after;
    };
    // The counter becomes the larger of its old value and the finished level plus one. With 5
    // stored, finishing level 4 keeps 5; with 3 stored, finishing level 7 gives 8.
    const std::vector<Case> cases = {
        {"first level of a new save", -1, 1, 2},
        {"the level at the counter", 4, 4, 5},
        {"a replay of an older level", 5, 4, 5},
        {"a level past the counter", 3, 7, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Removes the value the previous case left, so that the first-save case really starts
        // without the key.
        engine::Prefs::deleteKey("LEVELSUNLOCK");
        if (c.stored >= 0) engine::Prefs::setInt("LEVELSUNLOCK", c.stored);
        LevelselectionPage::CurrentLevel = c.level;
        ASSERT_TRUE(manager->call("ShowLevelCompletePage"));
        EXPECT_TRUE(complete->gameObject().activeSelf());
        EXPECT_EQ(engine::Prefs::getInt("LEVELSUNLOCK"), c.after);
        // Touching the finish again changes nothing more.
        manager->ShowLevelCompletePage();
        EXPECT_EQ(engine::Prefs::getInt("LEVELSUNLOCK"), c.after);
        // The page must be closed again, or the next case would find it already open and prove
        // nothing about opening it.
        complete->Close();
        EXPECT_FALSE(complete->gameObject().activeSelf());
    }
}

TEST_F(InGamePages, PauseStopsTheClockAndContinueRestartsIt) {
    ASSERT_TRUE(manager->call("ShowPausepage"));
    EXPECT_TRUE(pause->gameObject().activeSelf());
    const double before = world.time();
    driver.advanceSeconds(1);
    // The driver runs a whole second of frames, yet the world's own time must not move at all
    // while paused.
    EXPECT_EQ(world.time(), before);

    ASSERT_TRUE(pause->call("ContinueTheGame"));
    EXPECT_FALSE(pause->gameObject().activeSelf());
    EXPECT_EQ(world.timeScale(), 1);
    driver.advanceSeconds(1);
    // A little under the full second, to leave room for frame rounding.
    EXPECT_GT(world.time(), before + 0.9);

    manager->ShowPausepage();
    // Close is a second way out of the pause and has to restart the clock too, or the level would
    // stay frozen with no page to resume it.
    pause->Close();
    EXPECT_FALSE(pause->gameObject().activeSelf());
    EXPECT_EQ(world.timeScale(), 1);
}

TEST_F(InGamePages, GivingUpShowsTheFailPageAndItsNextButtonGoesBackToTheMenu) {
    manager->ShowPausepage();
    // Retry here ends in the fail page instead of a new run of the level. The clock must run again
    // by then.
    ASSERT_TRUE(pause->call("Retry"));
    EXPECT_FALSE(pause->gameObject().activeSelf());
    EXPECT_EQ(world.timeScale(), 1);
    EXPECT_TRUE(fail->gameObject().activeSelf());

    ASSERT_TRUE(fail->call("Next"));
    EXPECT_TRUE(loading->gameObject().activeSelf());
    driver.advanceFrames(1);
    EXPECT_EQ(world.scenes().activeSceneName(), "Menu");
    // The menu is to reopen on the mode or level choice.
    EXPECT_TRUE(InGameUIManager::isFromIngame);
}

TEST_F(InGamePages, CompletePageNextGoesBackToTheMenuKeepingTheInGameMark) {
    manager->ShowLevelCompletePage();
    ASSERT_TRUE(complete->call("Next"));
    EXPECT_TRUE(loading->gameObject().activeSelf());
    driver.advanceFrames(1);
    EXPECT_EQ(world.scenes().activeSceneName(), "Menu");
    EXPECT_TRUE(InGameUIManager::isFromIngame);
}

TEST_F(InGamePages, PagesMissingFromTheSceneAreSkipped) {
    // All four references are emptied, so each Show operation meets a missing page. The calls by
    // name must still succeed.
    manager->_levelcompletepage.reset();
    manager->_levelfailpage.reset();
    manager->_loadingpage.reset();
    manager->_pausepage.reset();
    engine::LogCapture log;
    for (const char* op : {"ShowLevelCompletePage", "ShowLevelFailPage", "ShowLoadingPage", "ShowPausepage"})
        EXPECT_TRUE(manager->call(op)) << op;
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "_pausepage"));
    // With no pause page to open, the clock must keep running, since there would be no button to
    // restart it.
    EXPECT_EQ(world.timeScale(), 1);

    // Without a page manager the fail page still leaves for the menu.
    world.destroy(manager->gameObject());
    driver.advanceFrames(1);
    GameObject& lone = world.createObject("LevelFailPage");
    // The page is created on an object that is already on, and Next must reach the menu with
    // neither manager nor loading page.
    lone.addComponent<LevelFailPage>()->Next();
    driver.advanceFrames(1);
    EXPECT_EQ(world.scenes().activeSceneName(), "Menu");
}
