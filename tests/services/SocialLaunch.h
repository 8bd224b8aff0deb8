#pragma once
// One launch of the game on a data directory, as small as the analytics,
// notification and social handlers need: the save opened there and made
// current, and a world to put the handlers in. A second launch on the same
// directory is what a restart of the game finds.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/core/FrameDriver.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"

namespace socialtest {

struct Launch {
    std::unique_ptr<engine::PreferenceStore> store;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::HeadlessDriver> driver;

    // On disk in `dataDir`, or in memory when it is empty.
    explicit Launch(const std::filesystem::path& dataDir = {})
        : store(dataDir.empty() ? engine::PreferenceStore::openInMemory() : engine::PreferenceStore::open(dataDir)) {
        engine::PreferenceStore::setCurrent(store.get());
        world = std::make_unique<engine::World>();
        world->addSubsystem(*store);
        driver = std::make_unique<engine::HeadlessDriver>(*world);
    }
    // The process ends: the world first, then every static back to its start.
    ~Launch() {
        driver.reset();
        world.reset();
        engine::StaticRegistry::resetAll();
        engine::PreferenceStore::setCurrent(nullptr);
    }

    // A component whose scene values are set before it is created, as a
    // scene builder sets them.
    template <class T>
    T& add(const std::function<void(T&)>& configure = {}) {
        engine::GameObject& o = world->createObject(T::staticClassInfo().name());
        o.setActive(false);
        T& t = *o.template addComponent<T>();
        if (configure) configure(t);
        o.setActive(true);
        return t;
    }
};

}  // namespace socialtest
