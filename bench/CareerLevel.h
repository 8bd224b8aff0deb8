#pragma once
// A level scene loaded headless for a benchmark: an in-memory save, the
// game's content, the mode (and for a career level the level) set as the
// menus set them, and a second of play. `run` gets the world and its driver;
// every static goes back to its start value afterwards.

#include <fmt/format.h>

#include <string>

#include "content/Content.h"
#include "content/LevelTables.h"
#include "menus/LevelselectionPage.h"
#include "mission/UIcontrol.h"
#include "platform/core/FrameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/Prefs.h"

namespace bench {

// Any level scene: `prepare` sets what the menus would before it loads.
template <class Prepare, class Run>
void withLevelScene(const std::string& scene, Prepare&& prepare, Run&& run) {
    engine::Log::setThreshold("off");
    auto store = engine::PreferenceStore::openInMemory();
    engine::PreferenceStore::setCurrent(store.get());
    {
        engine::World world;
        world.addSubsystem(*store);
        engine::HeadlessDriver driver{world};
        content::registerAll();
        prepare();
        world.scenes().load(scene);
        driver.advanceSeconds(1);
        run(world, driver);
    }
    engine::StaticRegistry::resetAll();
    engine::PreferenceStore::setCurrent(nullptr);
}

template <class Run>
void withCareerLevel(int level, Run&& run) {
    withLevelScene(
        fmt::format("Theme_{}", content::kCareerTheme[size_t(level - 1)]),
        [level] {
            engine::Prefs::setInt("Help", 1);
            engine::Prefs::setInt("LEVELSUNLOCK", level);
            UIcontrol::isCareerMode = true;
            LevelselectionPage::CurrentLevel = level;
        },
        run);
}

}  // namespace bench
