#pragma once
// The small in-game page manager of a level scene: level complete, level
// fail, loading and pause. Its presence also tells the menu that the player
// comes back from a level.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class LevelCompletePage;
class LevelFailPage;
class LoadingPage;
class PausePage;

namespace engine {
class World;
}

class InGameUIManager : public engine::Component {
    ENGINE_COMPONENT(InGameUIManager, engine::Component)
public:
    // The page manager of the loaded level.
    static engine::Ref<InGameUIManager> Obj;
    // The menu was entered from a level scene.
    static bool isFromIngame;

    engine::Ref<LevelCompletePage> _levelcompletepage;
    engine::Ref<LevelFailPage> _levelfailpage;
    engine::Ref<LoadingPage> _loadingpage;
    engine::Ref<PausePage> _pausepage;

    void onFirstRun() override;

    void ShowLevelCompletePage();
    void ShowLevelFailPage();
    void ShowLoadingPage();
    void ShowPausepage();

    // The result pages' way out: the loading page, then the menu scene
    // loaded directly. `isFromIngame` stays set, so the menu reopens on the
    // mode or level choice.
    static void leaveToMenu(engine::World& world);
};
