#pragma once
// The five follow buttons differ only in which of the hub's social actions
// their click runs; each pays its own RewardCoins.

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "services/AdManager.h"

namespace followbutton {

template <class Handler>
void Bind(Handler& handler, void (AdManager::*action)(int rewardCoins)) {
    auto* button = handler.template getComponent<engine::Button>();
    if (!button) {
        engine::Log::warning("{} on \"{}\" has no button to follow from", handler.classInfo().name(),
                             handler.gameObject().name());
        return;
    }
    engine::Ref<Handler> self = &handler;
    button->onClick.addListener([self, action] {
        engine::Log::info("--- Show Leaderboards click");
        Handler* h = self.get();
        AdManager* hub = AdManager::instance.get();
        // The coins are read at the click: the scene may change them.
        if (h && hub) (hub->*action)(h->RewardCoins);
    });
}

}  // namespace followbutton
