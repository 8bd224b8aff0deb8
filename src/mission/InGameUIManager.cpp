/*
 * Opens the pages of a level scene through one published manager. The manager stores itself in Obj
 * on its first run; each Show method hands its page reference and field name to openPage, which
 * opens the page or logs the gap. Result pages leave through the static leaveToMenu, so they need
 * no reference to the manager themselves.
 */
#include "mission/InGameUIManager.h"

#include "mission/LevelCompletePage.h"
#include "mission/LevelFailPage.h"
#include "mission/PausePage.h"
#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "state/LoadingPage.h"

engine::Ref<InGameUIManager> InGameUIManager::Obj;
bool InGameUIManager::isFromIngame = false;

namespace {
ENGINE_STATIC_FIELD(InGameUIManager, Obj);
ENGINE_STATIC_FIELD(InGameUIManager, isFromIngame);

// A page the scene did not wire is skipped; the line tells the designer.
template <class Page>
void openPage(const engine::Ref<Page>& page, const char* field) {
    if (Page* p = page.get()) p->Open();
    else engine::Log::warning("InGameUIManager: no {} in this scene", field);
}
}  // namespace

ENGINE_CLASS_TABLE(InGameUIManager, b.field("_levelcompletepage", &InGameUIManager::_levelcompletepage)
                                        .field("_levelfailpage", &InGameUIManager::_levelfailpage)
                                        .field("_loadingpage", &InGameUIManager::_loadingpage)
                                        .field("_pausepage", &InGameUIManager::_pausepage)
                                        .op("ShowLevelCompletePage", &InGameUIManager::ShowLevelCompletePage)
                                        .op("ShowLevelFailPage", &InGameUIManager::ShowLevelFailPage)
                                        .op("ShowLoadingPage", &InGameUIManager::ShowLoadingPage)
                                        .op("ShowPausepage", &InGameUIManager::ShowPausepage))

void InGameUIManager::onFirstRun() {
    Obj = this;
    // The flag is static and nothing in this class clears it, so it outlives the scene and can
    // still be read after the menu has loaded. UIcontrol::leaveForMenu clears it on request.
    isFromIngame = true;
}

void InGameUIManager::ShowLevelCompletePage() { openPage(_levelcompletepage, "_levelcompletepage"); }

void InGameUIManager::ShowLevelFailPage() { openPage(_levelfailpage, "_levelfailpage"); }

void InGameUIManager::ShowLoadingPage() { openPage(_loadingpage, "_loadingpage"); }

void InGameUIManager::ShowPausepage() { openPage(_pausepage, "_pausepage"); }

void InGameUIManager::leaveToMenu(engine::World& world) {
    // A manager is not required here: without one the loading page is skipped and the menu scene
    // is loaded all the same.
    if (InGameUIManager* manager = Obj.get()) manager->ShowLoadingPage();
    world.scenes().load("Menu");
}
