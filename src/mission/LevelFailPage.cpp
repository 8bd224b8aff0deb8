/*
 * Switches the fail page's own object on and off and leaves for the menu through the page
 * manager's shared exit, touching no saved progress.
 */
#include "mission/LevelFailPage.h"

#include "mission/InGameUIManager.h"

ENGINE_CLASS_TABLE(LevelFailPage, b.op("Open", &LevelFailPage::Open)
                                      .op("Close", &LevelFailPage::Close)
                                      .op("Next", &LevelFailPage::Next))

void LevelFailPage::Open() { gameObject().setActive(true); }

void LevelFailPage::Close() { gameObject().setActive(false); }

void LevelFailPage::Next() { InGameUIManager::leaveToMenu(world()); }
