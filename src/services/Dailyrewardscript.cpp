#include "services/Dailyrewardscript.h"

#include "platform/core/StaticRegistry.h"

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

void Dailyrewardscript::onCreate() {}
void Dailyrewardscript::onEnable() {}
void Dailyrewardscript::onDisable() {}
void Dailyrewardscript::onLateFrame() {}
void Dailyrewardscript::EnableDailyrewardpopup() {}
void Dailyrewardscript::Open() {}
void Dailyrewardscript::EnableAllcalimsbuttons() {}
void Dailyrewardscript::ClaimRewardbuttonfunction() {}
void Dailyrewardscript::Watchvideorewardbuttonfunction() {}
