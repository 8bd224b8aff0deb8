#include "state/GameVar.h"

#include "platform/core/StaticRegistry.h"

int GameVar::GameControlles = 3;
engine::Ref<GameVar> GameVar::myScript;

namespace {
ENGINE_STATIC_FIELD(GameVar, GameControlles);
ENGINE_STATIC_FIELD(GameVar, myScript);

// The touch scheme belongs to phones; this build runs on desktops.
constexpr bool kRunsOnAndroid = false;
}  // namespace

ENGINE_CLASS_TABLE(GameVar, b.field("Is_Test", &GameVar::Is_Test))

void GameVar::onCreate() { myScript = this; }

void GameVar::onFirstRun() { GameControlles = (kRunsOnAndroid || Is_Test) ? 3 : 1; }
