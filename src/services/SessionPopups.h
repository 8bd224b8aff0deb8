#pragma once
// Which once-a-visit pop-up greets the player in the menu. Nothing else opens
// the menu ad, the daily reward or the follow-us panel, so this sits on the
// ad hub and watches the menu arrive: the first time in a launch it offers
// the menu ad (when one has been downloaded) or else, from the second launch
// on, the daily reward; every later return from a level, the follow-us panel
// while a service is left to follow. One pop-up per arrival, a moment after
// the menu is up, so the player sees where they are first.

#include "platform/core/ClassInfo.h"

class SessionPopups : public engine::Component {
    ENGINE_COMPONENT(SessionPopups, engine::Component)
public:
    static constexpr const char* kMenuScene = "Menu";

    float ArrivalDelay = 1.5f;  // s after the menu has loaded
    int MenuArrivals = 0;       // this launch

    void onEnable() override;
    void onDisable() override;

    // The menu has been up for ArrivalDelay seconds: pick this arrival's pop-up.
    void OpenArrivalPopup();

private:
    int handler_ = 0;
};
