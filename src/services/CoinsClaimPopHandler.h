#pragma once
// Confirms a coin payment (the coins are already in the balance when it
// opens) and offers another video for a bonus.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "services/AdTypes.h"

class CoinsClaimPopHandler : public engine::Component {
    ENGINE_COMPONENT(CoinsClaimPopHandler, engine::Component)
public:
    static engine::Ref<CoinsClaimPopHandler> instance;

    engine::Ref<engine::GameObject> PopUp;
    engine::Ref<engine::GameObject> CloseBtn;
    engine::Ref<engine::Text> Desc;
    engine::Ref<engine::Text> RewardDesc;

    void onCreate() override;

    void Open(int coins, RewardDescType desc);
    void Close();
    void WatchVideoClick();
};
