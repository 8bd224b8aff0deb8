#pragma once
// A career level loaded headless for a benchmark: an in-memory save, the
// game's content, the mode and level set as the level selection sets them,
// and a second of play. `run` gets the world and its driver; every static
// goes back to its start value afterwards.

#include <fmt/format.h>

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

template <class Run>
void withCareerLevel(int level, Run&& run) {
    engine::Log::setThreshold("off");
    auto store = engine::PreferenceStore::openInMemory();
    engine::PreferenceStore::setCurrent(store.get());
    {
        engine::World world;
        world.addSubsystem(*store);
        engine::HeadlessDriver driver{world};
        content::registerAll();
        engine::Prefs::setInt("Help", 1);
        engine::Prefs::setInt("LEVELSUNLOCK", level);
        UIcontrol::isCareerMode = true;
        LevelselectionPage::CurrentLevel = level;
        world.scenes().load(fmt::format("Theme_{}", content::kCareerTheme[size_t(level - 1)]));
        driver.advanceSeconds(1);
        run(world, driver);
    }
    engine::StaticRegistry::resetAll();
    engine::PreferenceStore::setCurrent(nullptr);
}

}  // namespace bench
