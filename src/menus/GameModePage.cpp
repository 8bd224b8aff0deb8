/*
 * Lets the player pick career, challenge, free world or team mode and starts the choice. Open
 * clears the static mode flags and works out from the saved progress which modes are unlocked;
 * SelectGameMode checks those unlocks, sets the flags for the chosen mode and moves on. Career and
 * challenge go to level selection, while free world and team mode load a scene directly.
 * SelectGameMode only ever raises the mode flags, so it counts on Open having cleared them.
 */
#include "menus/GameModePage.h"

#include "menus/Menupage.h"
#include "menus/UIManager.h"
#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/prefs/Prefs.h"
#include "state/Loadinganim.h"
#include "state/StoreManager.h"

engine::Ref<GameModePage> GameModePage::Obj;

namespace {
ENGINE_STATIC_FIELD(GameModePage, Obj);
// Free world and team matches are fought on the first theme's map.
constexpr const char* kOpenWorldScene = "Theme_1";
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

void GameModePage::onCreate() { Obj = this; }

void GameModePage::Open() {
    gameObject().setActive(true);
    UIcontrol::isCareerMode = false;
    UIcontrol::isChallengeMode = false;
    UIcontrol::isFreeWorldMode = false;
    // Solo is the starting state; only the team mode choice turns it off.
    Menupage::IsSolomode = true;
    isChallengeUnlcok = false;
    isFreeworldUnlock = false;
    isTeamModeUnlock = true;
    if (TeamModeLock) TeamModeLock->setActive(false);
    const int a = engine::Prefs::getInt(StoreManager::LEVELS_UNLOCK);
    const int b = engine::Prefs::getInt(StoreManager::LEVELS_CHALLENGING);
    // Career 6 or challenge 3 won opens the free world with the challenges;
    // career 3 won opens the challenges alone.
    if (a > 6 || b > 3) {
        if (FreeWorldLock) FreeWorldLock->setActive(false);
        if (ChallengeLock) ChallengeLock->setActive(false);
        isChallengeUnlcok = true;
        isFreeworldUnlock = true;
    } else if (a > 3) {
        if (ChallengeLock) ChallengeLock->setActive(false);
        isChallengeUnlcok = true;
    }
}

void GameModePage::Close() { gameObject().setActive(false); }

void GameModePage::SelectGameMode(int Index) {
    switch (Index) {
        case 0:
            GameMode = GamemodeType::career;
            UIcontrol::isCareerMode = true;
            Menupage::IsSolomode = true;
            openLevelSelection();
            break;
        case 1:
            // A locked mode returns before anything is changed, so the page stays as Open left it.
            if (!isChallengeUnlcok) return;
            GameMode = GamemodeType::challenge;
            UIcontrol::isChallengeMode = true;
            Menupage::IsSolomode = true;
            openLevelSelection();
            break;
        case 2:
            if (!isFreeworldUnlock) return;
            GameMode = GamemodeType::freeworld;
            UIcontrol::isFreeWorldMode = true;
            Menupage::IsSolomode = true;
            loadOpenWorld();
            break;
        case 3:
            if (!isTeamModeUnlock) return;
            GameMode = GamemodeType::teammode;
            // Teammodehandler reads this when it is created and switches itself off in solo play,
            // so it must be false before the scene loads. None of the three UIcontrol flags is set
            // for team mode.
            Menupage::IsSolomode = false;
            loadOpenWorld();
            break;
        default:
            engine::Log::warning("GameModePage: no game mode {}", Index);
            break;
    }
}

void GameModePage::openLevelSelection() {
    if (UIManager::Obj) UIManager::Obj->ShowLevelSelectionPage();
}

void GameModePage::loadOpenWorld() {
    // The name is set only after the loading page shows, so its enabling
    // loads nothing before the mode is known.
    Loadinganim::Levelname = "";
    if (UIManager::Obj) UIManager::Obj->ShowLoadingPage();
    Loadinganim::Levelname = kOpenWorldScene;
    // With the scene name now in place, loading is started explicitly.
    if (Loadinganim::Obj) Loadinganim::Obj->StarLoading();
}
