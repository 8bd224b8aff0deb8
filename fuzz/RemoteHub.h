#pragma once
// The smallest ad hub the configuration documents can be applied to: the
// scheduler, the network handlers and the loader on one object, with an
// in-memory save. The object is put out of play once it has started, so a
// document's picture downloads and menu openings find nobody to run them:
// the fuzz targets never touch the network.

#include <memory>

#include "platform/core/FrameDriver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "services/AdManager.h"
#include "services/AllAdsHandler.h"
#include "services/FacebookAdHandler.h"
#include "services/XMLLoadHandler.h"

namespace fuzzhub {

struct RemoteHub {
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::openInMemory();
    engine::World world;
    engine::HeadlessDriver driver{world};
    AdManager* scheduler = nullptr;
    AllAdsHandler* networks = nullptr;
    XMLLoadHandler* loader = nullptr;

    RemoteHub() {
        engine::Log::setThreshold("off");
        engine::PreferenceStore::setCurrent(store.get());
        world.addSubsystem(*store);
        engine::GameObject& hub = world.createObject("AdManager");
        networks = hub.addComponent<AllAdsHandler>();
        hub.addComponent<FacebookAdHandler>();
        scheduler = hub.addComponent<AdManager>();
        loader = hub.addComponent<XMLLoadHandler>();
        driver.advanceFrames(2);
        hub.setActive(false);
    }

    // The whole run shares one: building a world per input would be most of
    // the time spent.
    static RemoteHub& get() {
        static RemoteHub hub;
        return hub;
    }
};

}  // namespace fuzzhub
