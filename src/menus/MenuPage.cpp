#include "menus/MenuPage.h"

#include "enemies/Teammodehandler.h"
#include "mission/UIcontrol.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"

ENGINE_CLASS_TABLE(MenuPage, b.op("Open", &MenuPage::Open)
    .op("Close", &MenuPage::Close))

void MenuPage::onFirstRun() {
    // Team matches count their levels from the first.
    if (!engine::Prefs::hasKey(Teammodehandler::Storeteammodelevel))
        engine::Prefs::setInt(Teammodehandler::Storeteammodelevel, 1);
}

void MenuPage::Open() {
    gameObject().setActive(true);
    // Back on the main page no mission variant is chosen any more.
    UIcontrol::isSerialAiTarget = false;
    UIcontrol::isKillAiWithinTime = false;
    UIcontrol::isAiNotToKill = false;
}

void MenuPage::Close() { gameObject().setActive(false); }
