/*
 * Fills a panel with downloaded game pictures and shows one entry per opening. CreateMGList puts
 * the hub's pictures on the entries and notes how many games there are; Open hides all entries and
 * lets SetMGList show the next one. The position is stored in Prefs, which is how the rotation
 * carries on after a restart. MGBtnClick is separate from it: the button passes its own index into
 * the hub's list of links.
 */
#include "services/MoreGamesHandler.h"

#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "platform/device/UrlOpener.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "services/AdManager.h"
#include "services/PopupKit.h"

engine::Ref<MoreGamesHandler> MoreGamesHandler::instance;

namespace {
ENGINE_STATIC_FIELD(MoreGamesHandler, instance);
}  // namespace

ENGINE_CLASS_TABLE(MoreGamesHandler, b.field("MGList", &MoreGamesHandler::MGList)
    .field("IsCreatedMGList", &MoreGamesHandler::IsCreatedMGList)
    .field("MgListCount", &MoreGamesHandler::MgListCount)
    .op("CreateMGList", &MoreGamesHandler::CreateMGList)
    .op("Open", &MoreGamesHandler::Open)
    .op("SetMGList", &MoreGamesHandler::SetMGList)
    .op("Close", &MoreGamesHandler::Close)
    .op("MGBtnClick", &MoreGamesHandler::MGBtnClick))

void MoreGamesHandler::onCreate() {
    instance = this;
    IsCreatedMGList = false;
    gameObject().setActive(false);
}

void MoreGamesHandler::CreateMGList(int count) {
    // The count and the flag are stored before the hub is looked up, so they are set even when no
    // pictures can be placed.
    MgListCount = count;
    IsCreatedMGList = true;
    AdManager* hub = AdManager::instance.get();
    if (!hub) return;
    // Picture i belongs to entry i, and the shorter list ends the loop. A null entry is skipped
    // but keeps its place, so later pictures do not shift.
    for (size_t i = 0; i < hub->MgImgList.size() && i < MGList.size(); ++i) {
        engine::GameObject* entry = MGList[i].get();
        if (!entry) continue;
        if (auto* image = entry->getComponentInChildren<engine::Image>(true)) image->setSprite(hub->MgImgList[i]);
    }
}

void MoreGamesHandler::Open() {
    AdManager* hub = AdManager::instance.get();
    // Without pictures the panel stays closed and the rotation does not move.
    if (!hub || hub->MgImgList.empty()) return;
    gameObject().setActive(true);
    for (const auto& entry : MGList) popupkit::Show(entry.get(), false);
    SetMGList();
}

// One game per opening, the next each time. The count the downloads gave may
// be more than the entries the panel has, and a stored index may be from an
// older list: both are kept inside the panel.
void MoreGamesHandler::SetMGList() {
    if (MGList.empty()) return;
    const int entries = static_cast<int>(MGList.size());
    // With five entries, a count of 3 gives 3 games, while a count of 0 or 8 gives 5.
    const int games = MgListCount > 0 && MgListCount < entries ? MgListCount : entries;
    int next = engine::Prefs::getInt("LastShownMGIndex", -1) + 1;
    // With three games a stored 2 becomes 3 and wraps to 0. On a fresh installation the default of
    // -1 leads to 0 as well.
    if (next < 0 || next >= games) next = 0;
    popupkit::Show(MGList[next].get(), true);
    engine::Prefs::setInt("LastShownMGIndex", next);
}

void MoreGamesHandler::Close() { gameObject().setActive(false); }

void MoreGamesHandler::MGBtnClick(int index) {
    AdManager* hub = AdManager::instance.get();
    if (!hub || index < 0 || static_cast<size_t>(index) >= hub->MgLinkToList.size()) {
        engine::Log::warning("more-games entry {} has no link to open", index);
        return;
    }
    world().service<engine::UrlOpener>().open(hub->MgLinkToList[index]);
}
