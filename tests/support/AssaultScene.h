#pragma once
// A real level scene whose challenge mission is furnished by the test: the
// mission object of that level is emptied (its start point kept) and handed
// to `fill` while the scene builds, everything still switched off. The level
// setup then switches it on as it does any challenge mission.

#include <algorithm>
#include <functional>
#include <string>

#include "content/Content.h"
#include "mission/Levelshandler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "support/ScopedScene.h"

namespace testsupport {

inline ScopedScene withChallengeMission(const std::string& theme, const std::string& missionName,
                                        std::function<void(engine::GameObject& mission)> fill) {
    content::registerAll();
    const engine::SceneBuilder base = engine::SceneManager::findScene(theme)->builder;
    return ScopedScene(theme, [=](engine::World& w) {
        base(w);
        engine::GameObject* missions = nullptr;
        Levelshandler* handler = nullptr;
        for (engine::GameObject* r : w.roots()) {
            if (r->name() == "Missions") missions = r;
            if (!handler) handler = r->getComponent<Levelshandler>();
        }
        engine::Transform* found = missions ? missions->transform().find(missionName) : nullptr;
        if (!found || !handler) return;  // the test fails: nothing was furnished
        engine::GameObject& real = found->gameObject();
        engine::GameObject& replacement = w.createObject(missionName, missions);
        real.transform().find("StartPoint")->setParent(&replacement.transform());
        std::erase_if(handler->ChallengeLevels, [&](const auto& m) { return m.get() == &real; });
        w.destroy(real);
        handler->ChallengeLevels.emplace_back(&replacement);
        replacement.setActive(false);
        fill(replacement);
    });
}

}  // namespace testsupport
