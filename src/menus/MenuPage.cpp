#include "menus/MenuPage.h"

ENGINE_CLASS_TABLE(MenuPage, b.op("Open", &MenuPage::Open)
    .op("Close", &MenuPage::Close))

void MenuPage::onFirstRun() {}
void MenuPage::Open() {}
void MenuPage::Close() {}
