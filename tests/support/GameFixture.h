#pragma once
// A world with an in-memory save made current, and every static of the game
// put back to its process-start value afterwards.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/FrameDriver.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"

namespace testsupport {

struct GameFixture : ::testing::Test {
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::openInMemory();
    engine::World world;
    engine::HeadlessDriver driver{world};

    GameFixture() {
        engine::PreferenceStore::setCurrent(store.get());
        world.addSubsystem(*store);
    }
    ~GameFixture() override {
        engine::StaticRegistry::resetAll();
        engine::PreferenceStore::setCurrent(nullptr);
    }
};

}  // namespace testsupport
