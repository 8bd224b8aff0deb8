#include "mission/LevelCompletePage.h"

#include "menus/LevelselectionPage.h"
#include "mission/InGameUIManager.h"
#include "state/LevelProgress.h"
#include "state/StoreManager.h"

ENGINE_CLASS_TABLE(LevelCompletePage, b.op("Open", &LevelCompletePage::Open)
                                          .op("Close", &LevelCompletePage::Close)
                                          .op("Next", &LevelCompletePage::Next))

void LevelCompletePage::Open() {
    gameObject().setActive(true);
    // Whatever the mode, this counter is the career one.
    levelprogress::raiseUnlockCounter(StoreManager::LEVELS_UNLOCK, LevelselectionPage::CurrentLevel);
}

void LevelCompletePage::Close() { gameObject().setActive(false); }

void LevelCompletePage::Next() { InGameUIManager::leaveToMenu(world()); }
