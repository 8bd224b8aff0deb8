#include "menus/GameModePage.h"

#include "platform/core/StaticRegistry.h"

engine::Ref<GameModePage> GameModePage::Obj;

namespace {
ENGINE_STATIC_FIELD(GameModePage, Obj);
}  // namespace

ENGINE_CLASS_TABLE(GameModePage, b.field("GameMode", &GameModePage::GameMode)
    .field("ChallengeLock", &GameModePage::ChallengeLock)
    .field("FreeWorldLock", &GameModePage::FreeWorldLock)
    .field("TeamModeLock", &GameModePage::TeamModeLock)
    .field("isChallengeUnlcok", &GameModePage::isChallengeUnlcok)
    .field("isFreeworldUnlock", &GameModePage::isFreeworldUnlock)
    .field("isTeamModeUnlock", &GameModePage::isTeamModeUnlock)
    .op("Open", &GameModePage::Open)
    .op("Close", &GameModePage::Close)
    .op("SelectGameMode", &GameModePage::SelectGameMode))

void GameModePage::onCreate() {}
void GameModePage::Open() {}
void GameModePage::Close() {}
void GameModePage::SelectGameMode(int /*Index*/) {}
