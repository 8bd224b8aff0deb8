#pragma once
// Shows the main coin balance on a text of the page it sits on. The shop
// refreshes the most recent one after every purchase, so the number the
// player sees never lags behind a spend.

#include "platform/core/ClassInfo.h"
#include "platform/ui/Text.h"

class UpdateMyCoins : public engine::Component {
    ENGINE_COMPONENT(UpdateMyCoins, engine::Component)
public:
    // The most recently created one; empty once it is destroyed.
    static engine::Ref<UpdateMyCoins> Obj;

    engine::Ref<engine::Text> CoinsTxt;

    void onCreate() override;
    void onFirstRun() override;
    void UpdateCoins();
};
