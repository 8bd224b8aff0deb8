/*
 * Checks scene loading by name, by index and in the background. Each test asks the world's scene
 * manager for a load, then advances the driver, since the swap happens at the end of a frame and
 * not inside the call. Results are read from the objects present, the active scene's name or
 * index, and a journal filled by a recorder in the second scene.
 */
#include <gtest/gtest.h>

#include "platform/core/FrameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "support/Recorder.h"

using namespace engine;
using testsupport::addRecorder;
using testsupport::Journal;

namespace {

struct Scenes : ::testing::Test {
    Journal journal;  // outlives the world: its teardown still journals
    World world;
    HeadlessDriver driver{world};

    void SetUp() override {
        SceneManager::registerScene("First", 50, [](World& w) { w.createObject("first-object"); });
        // The builder captures this fixture, so the scenes are registered anew for each test; an
        // older builder would point at a journal that is gone.
        SceneManager::registerScene("Second", 51, [this](World& w) {
            addRecorder(w.createObject("second-object"), journal, "second");
        });
    }
};

}  // namespace

TEST_F(Scenes, LoadByNameOrIndexSwitchesAtTheEndOfTheFrame) {
    std::vector<std::pair<std::string, int>> loaded;
    world.scenes().onSceneLoaded([&](const std::string& n, int i) { loaded.emplace_back(n, i); });
    EXPECT_TRUE(world.scenes().load("First"));
    driver.advanceFrames(1);
    EXPECT_EQ(world.scenes().activeSceneName(), "First");
    EXPECT_NE(world.find("first-object"), nullptr);

    GameObject& hub = world.createObject("hub");
    // Only the parent is marked as kept. Its child has to survive with it, as the path
    // "hub/hub-child" checks below.
    world.keepAcrossLoads(hub);
    world.createObject("hub-child", &hub);
    EXPECT_TRUE(world.scenes().load(51));
    driver.advanceFrames(1);
    EXPECT_EQ(world.find("first-object"), nullptr);
    EXPECT_NE(world.find("hub/hub-child"), nullptr) << "kept objects survive the load";
    EXPECT_EQ(world.scenes().activeSceneIndex(), 51);
    // The handler gets both name and index whichever one was used to load: "First" was asked for
    // by name, 51 by index.
    EXPECT_EQ(loaded, (std::vector<std::pair<std::string, int>>{{"First", 50}, {"Second", 51}}));
    // The loaded event comes after creation and before the first run.
    EXPECT_EQ(journal, (Journal{"second.create", "second.enable"}));
}

TEST_F(Scenes, AsyncLoadReportsRisingProgressThenReplacesTheScene) {
    world.scenes().load("First");
    driver.advanceFrames(1);
    auto op = world.scenes().loadAsync("Second");
    ASSERT_TRUE(op);
    std::vector<float> progress;
    // The limit of ten frames makes a load that never finishes fail the test instead of hanging
    // it.
    for (int i = 0; i < 10 && !op->isDone(); ++i) {
        driver.advanceFrames(1);
        progress.push_back(op->progress());
        // Until the operation is done the old scene must stay whole, so its object is looked up
        // after every unfinished frame.
        if (!op->isDone()) {
            EXPECT_NE(world.find("first-object"), nullptr);
        }
    }
    ASSERT_TRUE(op->isDone());
    // With fewer samples the sorted check below would say little about rising progress.
    EXPECT_GE(progress.size(), 3u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(world.find("first-object"), nullptr);
    EXPECT_EQ(world.scenes().activeSceneName(), "Second");
}

TEST_F(Scenes, UnknownSceneIsAnErrorAndChangesNothing) {
    world.scenes().load("First");
    driver.advanceFrames(1);
    LogCapture log;
    EXPECT_FALSE(world.scenes().load("Nowhere"));
    EXPECT_FALSE(world.scenes().load(999));
    EXPECT_EQ(world.scenes().loadAsync("Nowhere"), nullptr);
    driver.advanceFrames(1);
    EXPECT_EQ(world.scenes().activeSceneName(), "First");
    // One error for each refused call: two from load and one from loadAsync.
    EXPECT_EQ(log.count(LogLevel::Error), 3u);
}

TEST_F(Scenes, HandlerTiedToAComponentEndsWithIt) {
    GameObject& o = world.createObject("listener");
    // Kept across loads so that the destroy below, and not the change of scene, is what ends the
    // handler.
    world.keepAcrossLoads(o);
    auto* r = addRecorder(o, journal, "l");
    int calls = 0;
    // The last argument ties the handler to that component's life. The first load counts 1, and
    // the load after the destroy must not make it 2.
    world.scenes().onSceneLoaded([&](const std::string&, int) { ++calls; }, r);
    world.scenes().load("First");
    driver.advanceFrames(1);
    world.destroy(o);
    world.scenes().load("Second");
    driver.advanceFrames(2);
    EXPECT_EQ(calls, 1);
}
