/*
 * Shows the success page and raises the stored career unlock counter as soon as the page opens, so
 * progress does not depend on how the player leaves it. Open also brings up the more-games panel,
 * and both Close and Next take it down again.
 */
#include "mission/LevelCompletePage.h"

#include "menus/LevelselectionPage.h"
#include "mission/InGameUIManager.h"
#include "services/AdManager.h"
#include "state/LevelProgress.h"
#include "state/StoreManager.h"

ENGINE_CLASS_TABLE(LevelCompletePage, b.op("Open", &LevelCompletePage::Open)
                                          .op("Close", &LevelCompletePage::Close)
                                          .op("Next", &LevelCompletePage::Next))

void LevelCompletePage::Open() {
    gameObject().setActive(true);
    if (AdManager::instance) AdManager::instance->ShowLCMoreGames();
    // Whatever the mode, this counter is the career one.
    levelprogress::raiseUnlockCounter(StoreManager::LEVELS_UNLOCK, LevelselectionPage::CurrentLevel);
}

void LevelCompletePage::Close() {
    gameObject().setActive(false);
    if (AdManager::instance) AdManager::instance->HideLCMoreGames();
}

void LevelCompletePage::Next() {
    // Next does not go through Close, so the panel needs its own hide before the scene changes.
    if (AdManager::instance) AdManager::instance->HideLCMoreGames();
    InGameUIManager::leaveToMenu(world());
}
