/*
 * Runs a pop-up that is switched off at creation and brought back by Open, which shows one layout
 * and saves the index of the following one. While the pop-up is on, the late-frame step counts
 * real time and then reveals the claim buttons. A rewarded video and the close button both end in
 * Closebuttonfunction, which hides the panel and reports to the ad manager. Popuptype and
 * timervalue are the state these steps share.
 */
#include "menus/Watchvideoupgradescript.h"

#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "services/AdManager.h"
#include "services/PopupKit.h"

engine::Ref<Watchvideoupgradescript> Watchvideoupgradescript::Obj;

namespace {
ENGINE_STATIC_FIELD(Watchvideoupgradescript, Obj);
}  // namespace

ENGINE_CLASS_TABLE(Watchvideoupgradescript, b.field("Rewardpopuptypes", &Watchvideoupgradescript::Rewardpopuptypes)
    .field("Allclaimsbuttons", &Watchvideoupgradescript::Allclaimsbuttons)
    .field("Popuptype", &Watchvideoupgradescript::Popuptype)
    .field("Popupopened", &Watchvideoupgradescript::Popupopened)
    .field("timervalue", &Watchvideoupgradescript::timervalue)
    .op("EnableWatchvideoupgradepopup", &Watchvideoupgradescript::EnableWatchvideoupgradepopup)
    .op("Open", &Watchvideoupgradescript::Open)
    .op("EnableAllcalimsbuttons", &Watchvideoupgradescript::EnableAllcalimsbuttons)
    .op("WatchvideoUpgradebuttonfunction", &Watchvideoupgradescript::WatchvideoUpgradebuttonfunction)
    .op("Closebuttonfunction", &Watchvideoupgradescript::Closebuttonfunction))

namespace {
const char* const kLayoutKey = "Watchvideoupgradepopup";
constexpr float kClaimButtonsAfter = 3;  // s the offer is on show before it can be taken
constexpr float kClaimButtonGrowSeconds = 0.4f;
}  // namespace

void Watchvideoupgradescript::onCreate() {
    // Set before the object goes inactive, so other code can still reach the hidden pop-up and
    // open it.
    Obj = this;
    // The saved index may come from a run with another number of layouts, so it is wrapped against
    // the present count.
    Popuptype = popupkit::WrapIndex(engine::Prefs::getInt(kLayoutKey, 0), Rewardpopuptypes.size());
    for (const auto& layout : Rewardpopuptypes) popupkit::Show(layout.get(), false);
    gameObject().setActive(false);
}

void Watchvideoupgradescript::onEnable() { Popupopened = true; }
void Watchvideoupgradescript::onDisable() { Popupopened = false; }

// The menu ad has the screen first; the claim buttons wait until it is gone.
void Watchvideoupgradescript::onLateFrame() {
    // The count is held, not cleared, while the ad is up, and goes on from the same value
    // afterwards.
    if (AdManager* hub = AdManager::instance.get(); hub && hub->IsMenuadloaded) return;
    // Unscaled time keeps the count running even when the game's time scale is zero.
    timervalue += static_cast<float>(world().unscaledDeltaTime());
    if (timervalue >= kClaimButtonsAfter) {
        EnableAllcalimsbuttons();
        // Starting over means the reveal is asked for again about every three seconds while the
        // pop-up stays on, not on every frame.
        timervalue = 0;
    }
}

void Watchvideoupgradescript::EnableWatchvideoupgradepopup() { Open(Watchvideopopuptype::Sessionbased); }

void Watchvideoupgradescript::Open(Watchvideopopuptype /*type*/) {
    gameObject().setActive(true);
    // The index that comes back is kept because the step to the next layout starts from it.
    Popuptype = popupkit::ShowPanelAlone(Rewardpopuptypes, Popuptype, Allclaimsbuttons);
    // Each opening counts from zero, so the buttons always come a moment late.
    timervalue = 0;
    // With three layouts and index 2 on show, the sum is 3, one past the end, hence the wrap
    // before it is saved.
    Popuptype = popupkit::WrapIndex(Popuptype + 1, Rewardpopuptypes.size());
    // Saved on opening rather than on closing, so quitting with the offer up still moves on to the
    // next layout.
    engine::Prefs::setInt(kLayoutKey, Popuptype);
    if (AdManager* hub = AdManager::instance.get()) hub->Sessionpopupopened = true;
}

void Watchvideoupgradescript::EnableAllcalimsbuttons() { popupkit::RevealHidden(Allclaimsbuttons, kClaimButtonGrowSeconds); }

// A video that pays closes the offer; one that fails leaves it open for
// another try or the close button.
void Watchvideoupgradescript::WatchvideoUpgradebuttonfunction() {
    AdManager* hub = AdManager::instance.get();
    if (!hub) return;
    // The callback can run long after this call, so it holds a reference it can test instead of a
    // bare this pointer.
    engine::Ref<Watchvideoupgradescript> self = this;
    hub->ShowRewardVideoWithCallback([self](bool rewarded) {
        if (Watchvideoupgradescript* page = self.get(); page && rewarded) page->Closebuttonfunction();
    });
}

void Watchvideoupgradescript::Closebuttonfunction() {
    gameObject().setActive(false);
    // Reached after a paid video and after a plain close alike; the call carries nothing to tell
    // the two apart.
    if (AdManager* hub = AdManager::instance.get()) hub->UpgradeUnlockPopupCheckDone();
}
