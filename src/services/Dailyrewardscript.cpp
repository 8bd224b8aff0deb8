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

// A stored index past the panels there are now (or a damaged one) starts
// the round again.
int Wrapped(int index, size_t count) { return index >= 0 && static_cast<size_t>(index) < count ? index : 0; }
}  // namespace

void Dailyrewardscript::onCreate() {
    Obj = this;
    Popuptype = Wrapped(engine::Prefs::getInt("Dailyrewardpopup", 0), Rewardpopuptypes.size());
    for (const auto& panel : Rewardpopuptypes) popupkit::Show(panel.get(), false);
    gameObject().setActive(false);
}

void Dailyrewardscript::onEnable() { Popupopened = true; }
void Dailyrewardscript::onDisable() { Popupopened = false; }

// The menu ad has the screen first; the claim buttons wait until it is gone.
void Dailyrewardscript::onLateFrame() {
    if (AdManager* hub = AdManager::instance.get(); hub && hub->IsMenuadloaded) return;
    timervalue += static_cast<float>(world().deltaTime());
    if (timervalue >= kClaimButtonsAfter) {
        EnableAllcalimsbuttons();
        timervalue = 0;
    }
}

void Dailyrewardscript::EnableDailyrewardpopup() {
    Sessioncount = engine::Prefs::getInt("SessionCount", 0);
    Open();
}

void Dailyrewardscript::Open() {
    gameObject().setActive(true);
    engine::Log::info("DailyReward popuptype={}", Popuptype);
    Popuptype = Wrapped(Popuptype, Rewardpopuptypes.size());
    // One panel at a time, even when the page opens twice in a launch.
    for (size_t i = 0; i < Rewardpopuptypes.size(); ++i)
        popupkit::Show(Rewardpopuptypes[i].get(), static_cast<int>(i) == Popuptype);
    if (!Rewardpopuptypes.empty()) popupkit::PlayEntrance(Rewardpopuptypes[Popuptype].get());
    for (const auto& button : Allclaimsbuttons) popupkit::Show(button.get(), false);
    // Each opening counts from zero, so the buttons always come a moment late.
    timervalue = 0;
    Popuptype = Wrapped(Popuptype + 1, Rewardpopuptypes.size());
    engine::Prefs::setInt("Dailyrewardpopup", Popuptype);
    if (AdManager* hub = AdManager::instance.get()) hub->Sessionpopupopened = true;
}

void Dailyrewardscript::EnableAllcalimsbuttons() {
    for (const auto& ref : Allclaimsbuttons) {
        engine::GameObject* button = ref.get();
        if (!button || button->activeSelf()) continue;
        button->setActive(true);
        popupkit::ScaleIn(button, kClaimButtonGrowSeconds, 0);
    }
}

void Dailyrewardscript::ClaimRewardbuttonfunction() { gameObject().setActive(false); }

void Dailyrewardscript::Watchvideorewardbuttonfunction() {
    AdManager* hub = AdManager::instance.get();
    if (!hub) return;
    engine::Ref<Dailyrewardscript> self = this;
    hub->ShowRewardVideoWithCallback([self](bool rewarded) {
        if (Dailyrewardscript* page = self.get(); page && rewarded) page->gameObject().setActive(false);
    });
}
