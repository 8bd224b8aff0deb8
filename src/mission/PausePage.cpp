/*
 * Ties the pause page to the time scale: opening sets it to 0 and closing sets it to 1. Retry
 * closes first, so the fail page comes up on a running clock; without a page manager it simply
 * resumes play.
 */
#include "mission/PausePage.h"

#include "mission/InGameUIManager.h"
#include "platform/core/Time.h"

ENGINE_CLASS_TABLE(PausePage, b.op("Open", &PausePage::Open)
                                  .op("Close", &PausePage::Close)
                                  .op("ContinueTheGame", &PausePage::ContinueTheGame)
                                  .op("Retry", &PausePage::Retry))

void PausePage::Open() {
    gameObject().setActive(true);
    engine::Time::setTimeScale(0);
}

void PausePage::Close() {
    gameObject().setActive(false);
    engine::Time::setTimeScale(1);
}

void PausePage::ContinueTheGame() { Close(); }

void PausePage::Retry() {
    Close();
    if (InGameUIManager* manager = InGameUIManager::Obj.get()) manager->ShowLevelFailPage();
}
