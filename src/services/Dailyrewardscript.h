#pragma once
// The daily reward: one reward panel per opening, the next one each time,
// across launches; its claim buttons come after a moment.

#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class Dailyrewardscript : public engine::Component {
    ENGINE_COMPONENT(Dailyrewardscript, engine::Component)
public:
    static engine::Ref<Dailyrewardscript> Obj;

    int Sessioncount = 0;
    int Popuptype = 0;  // the panel shown next
    std::vector<engine::Ref<engine::GameObject>> Rewardpopuptypes;
    std::vector<engine::Ref<engine::GameObject>> Allclaimsbuttons;
    bool Popupopened = false;  // true while enabled
    float timervalue = 0;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onLateFrame() override;

    void EnableDailyrewardpopup();
    void Open();
    void EnableAllcalimsbuttons();
    void ClaimRewardbuttonfunction();
    void Watchvideorewardbuttonfunction();
};
