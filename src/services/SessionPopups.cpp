/*
 * Waits for the menu scene to load, counts the arrival and picks at most one pop-up for it after a
 * short delay. The scene call-back only counts and schedules; OpenArrivalPopup looks at the state
 * again when the delay is over and makes the choice. The count decides which branch runs, and it
 * goes up even when no pop-up follows.
 */
#include "services/SessionPopups.h"

#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "services/AdManager.h"
#include "services/Dailyrewardscript.h"
#include "services/MenuAdPageHandler.h"
#include "services/SocialBtnsController.h"

ENGINE_CLASS_TABLE(SessionPopups, b.field("ArrivalDelay", &SessionPopups::ArrivalDelay)
    .field("MenuArrivals", &SessionPopups::MenuArrivals)
    .op("OpenArrivalPopup", &SessionPopups::OpenArrivalPopup))

namespace {
// The daily reward is for coming back: not on the very first launch.
constexpr int kDailyRewardFromLaunch = 2;

// The index is checked against both ends before use: with two textures, index 2 gives false. An
// empty entry counts as not downloaded.
bool MenuAdDownloaded(const AdManager& hub) {
    const int index = hub.CurrentMenuAdIndex;
    return index >= 0 && static_cast<size_t>(index) < hub.MenuAdTextures.size() && !hub.MenuAdTextures[index].empty();
}
}  // namespace

void SessionPopups::onEnable() {
    engine::Ref<SessionPopups> self = this;
    handler_ = world().scenes().onSceneLoaded(
        [self](const std::string& name, int) {
            SessionPopups* popups = self.get();
            if (!popups || name != kMenuScene) return;
            ++popups->MenuArrivals;
            // A menu loaded again within the delay replaces the waiting call: arrivals at 0 s and
            // 1 s give one pop-up at 2.5 s, chosen for arrival 2.
            popups->cancelInvoke("OpenArrivalPopup");
            popups->invoke("OpenArrivalPopup", popups->ArrivalDelay);
        },
        this);
}

void SessionPopups::onDisable() {
    world().scenes().removeSceneLoaded(handler_);
    handler_ = 0;
}

void SessionPopups::OpenArrivalPopup() {
    AdManager* hub = AdManager::instance.get();
    // The player may have left the menu already, or a page may be up.
    if (!hub || world().scenes().activeSceneName() != kMenuScene || AdManager::Checkanyactivepopupmethod()) return;
    if (MenuArrivals == 1) {
        if (MenuAdDownloaded(*hub) && MenuAdPageHandler::instance) {
            MenuAdPageHandler::instance->Open();
        } else if (engine::Prefs::getInt("SessionCount", 0) >= kDailyRewardFromLaunch && !hub->Sessionpopupopened &&
                   Dailyrewardscript::Obj) {
            Dailyrewardscript::Obj->EnableDailyrewardpopup();
        }
        // The first arrival ends here even if nothing opened, so the follow-us panel waits for the
        // second.
        return;
    }
    if (!SocialBtnsController::AllServicesUsed()) hub->ShowSocialBtns();
}
