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

// A stored layout past the ones there are now (or a damaged one) starts
// the round again.
int Wrapped(int index, size_t count) { return index >= 0 && static_cast<size_t>(index) < count ? index : 0; }
}  // namespace

void Watchvideoupgradescript::onCreate() {
    Obj = this;
    Popuptype = Wrapped(engine::Prefs::getInt(kLayoutKey, 0), Rewardpopuptypes.size());
    for (const auto& layout : Rewardpopuptypes) popupkit::Show(layout.get(), false);
    gameObject().setActive(false);
}

void Watchvideoupgradescript::onEnable() { Popupopened = true; }
void Watchvideoupgradescript::onDisable() { Popupopened = false; }

// The menu ad has the screen first; the claim buttons wait until it is gone.
void Watchvideoupgradescript::onLateFrame() {
    if (AdManager* hub = AdManager::instance.get(); hub && hub->IsMenuadloaded) return;
    timervalue += static_cast<float>(world().unscaledDeltaTime());
    if (timervalue >= kClaimButtonsAfter) {
        EnableAllcalimsbuttons();
        timervalue = 0;
    }
}

void Watchvideoupgradescript::EnableWatchvideoupgradepopup() { Open(Watchvideopopuptype::Sessionbased); }

void Watchvideoupgradescript::Open(Watchvideopopuptype /*type*/) {
    gameObject().setActive(true);
    Popuptype = Wrapped(Popuptype, Rewardpopuptypes.size());
    for (size_t i = 0; i < Rewardpopuptypes.size(); ++i)
        popupkit::Show(Rewardpopuptypes[i].get(), static_cast<int>(i) == Popuptype);
    if (!Rewardpopuptypes.empty()) popupkit::PlayEntrance(Rewardpopuptypes[static_cast<size_t>(Popuptype)].get());
    for (const auto& button : Allclaimsbuttons) {
        popupkit::Show(button.get(), false);
        if (button) button->transform().setLocalScale({1, 1, 1});
    }
    // Each opening counts from zero, so the buttons always come a moment late.
    timervalue = 0;
    Popuptype = Wrapped(Popuptype + 1, Rewardpopuptypes.size());
    engine::Prefs::setInt(kLayoutKey, Popuptype);
    if (AdManager* hub = AdManager::instance.get()) hub->Sessionpopupopened = true;
}

void Watchvideoupgradescript::EnableAllcalimsbuttons() {
    for (const auto& ref : Allclaimsbuttons) {
        engine::GameObject* button = ref.get();
        if (!button || button->activeSelf()) continue;
        button->setActive(true);
        popupkit::ScaleIn(button, kClaimButtonGrowSeconds, 0);
    }
}

// A video that pays closes the offer; one that fails leaves it open for
// another try or the close button.
void Watchvideoupgradescript::WatchvideoUpgradebuttonfunction() {
    AdManager* hub = AdManager::instance.get();
    if (!hub) return;
    engine::Ref<Watchvideoupgradescript> self = this;
    hub->ShowRewardVideoWithCallback([self](bool rewarded) {
        if (Watchvideoupgradescript* page = self.get(); page && rewarded) page->Closebuttonfunction();
    });
}

void Watchvideoupgradescript::Closebuttonfunction() {
    gameObject().setActive(false);
    if (AdManager* hub = AdManager::instance.get()) hub->UpgradeUnlockPopupCheckDone();
}
