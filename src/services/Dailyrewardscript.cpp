/*
 * Steps through a list of reward panels, one per opening, and holds back the claim buttons for
 * three seconds without a menu ad. The index of the next panel is read from prefs at creation;
 * Open shows that panel, then advances the index and saves it. While the page is active,
 * onLateFrame counts the time and reveals the buttons. A claim or a rewarded video hides the page
 * again.
 */
#include "services/Dailyrewardscript.h"

#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "services/AdManager.h"
#include "services/PopupKit.h"

engine::Ref<Dailyrewardscript> Dailyrewardscript::Obj;

namespace {
ENGINE_STATIC_FIELD(Dailyrewardscript, Obj);
}  // namespace

ENGINE_CLASS_TABLE(Dailyrewardscript, b.field("Sessioncount", &Dailyrewardscript::Sessioncount)
    .field("Popuptype", &Dailyrewardscript::Popuptype)
    .field("Rewardpopuptypes", &Dailyrewardscript::Rewardpopuptypes)
    .field("Allclaimsbuttons", &Dailyrewardscript::Allclaimsbuttons)
    .field("Popupopened", &Dailyrewardscript::Popupopened)
    .field("timervalue", &Dailyrewardscript::timervalue)
    .op("EnableDailyrewardpopup", &Dailyrewardscript::EnableDailyrewardpopup)
    .op("Open", &Dailyrewardscript::Open)
    .op("EnableAllcalimsbuttons", &Dailyrewardscript::EnableAllcalimsbuttons)
    .op("ClaimRewardbuttonfunction", &Dailyrewardscript::ClaimRewardbuttonfunction)
    .op("Watchvideorewardbuttonfunction", &Dailyrewardscript::Watchvideorewardbuttonfunction))

namespace {
constexpr float kClaimButtonsAfter = 3;  // s the panel is on show before it can be taken
constexpr float kClaimButtonGrowSeconds = 0.4f;
}  // namespace

void Dailyrewardscript::onCreate() {
    Obj = this;
    // Wrapped because the saved index may lie outside the list once the number of panels has
    // changed.
    Popuptype = popupkit::WrapIndex(engine::Prefs::getInt("Dailyrewardpopup", 0), Rewardpopuptypes.size());
    for (const auto& panel : Rewardpopuptypes) popupkit::Show(panel.get(), false);
    gameObject().setActive(false);
}

// Tied to enabling, so hiding the page by any route clears the flag.
void Dailyrewardscript::onEnable() { Popupopened = true; }
void Dailyrewardscript::onDisable() { Popupopened = false; }

// The menu ad has the screen first; the claim buttons wait until it is gone.
void Dailyrewardscript::onLateFrame() {
    // The count pauses here and is not reset: 1.2 s counted before an ad leaves 1.8 s to wait
    // after it.
    if (AdManager* hub = AdManager::instance.get(); hub && hub->IsMenuadloaded) return;
    timervalue += static_cast<float>(world().deltaTime());
    if (timervalue >= kClaimButtonsAfter) {
        EnableAllcalimsbuttons();
        timervalue = 0;
    }
}

// Refreshes the session count first; calling Open directly leaves Sessioncount as it was.
void Dailyrewardscript::EnableDailyrewardpopup() {
    Sessioncount = engine::Prefs::getInt("SessionCount", 0);
    Open();
}

void Dailyrewardscript::Open() {
    gameObject().setActive(true);
    engine::Log::info("DailyReward popuptype={}", Popuptype);
    Popuptype = popupkit::ShowPanelAlone(Rewardpopuptypes, Popuptype, Allclaimsbuttons);
    // Each opening counts from zero, so the buttons always come a moment late.
    timervalue = 0;
    // Saved at once, so leaving the app with the page open still moves on. With seven panels,
    // showing index 6 stores 0.
    Popuptype = popupkit::WrapIndex(Popuptype + 1, Rewardpopuptypes.size());
    engine::Prefs::setInt("Dailyrewardpopup", Popuptype);
    if (AdManager* hub = AdManager::instance.get()) hub->Sessionpopupopened = true;
}

void Dailyrewardscript::EnableAllcalimsbuttons() { popupkit::RevealHidden(Allclaimsbuttons, kClaimButtonGrowSeconds); }

void Dailyrewardscript::ClaimRewardbuttonfunction() { gameObject().setActive(false); }

void Dailyrewardscript::Watchvideorewardbuttonfunction() {
    AdManager* hub = AdManager::instance.get();
    if (!hub) return;
    engine::Ref<Dailyrewardscript> self = this;
    // Without a reward the page stays up, so the player can try again or claim.
    hub->ShowRewardVideoWithCallback([self](bool rewarded) {
        if (Dailyrewardscript* page = self.get(); page && rewarded) page->gameObject().setActive(false);
    });
}
