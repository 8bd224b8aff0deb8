#pragma once
// Reports what players do to the analytics service: the launch itself, and
// the mission page events (start, completion and failure of a level) with
// the once-per-level markers that keep a replayed level from being counted
// as a new start or a new completion.

#include <string>

#include "platform/core/ClassInfo.h"
#include "services/AdTypes.h"

namespace engine {
class Analytics;
}

class FlurryHandler : public engine::Component {
    ENGINE_COMPONENT(FlurryHandler, engine::Component)
public:
    static engine::Ref<FlurryHandler> Instance;

    // The app version the agent reports.
    static constexpr const char* kAppVersion = "1.0";
    static constexpr const char* kCloseAppEvent = "CloseApp";

    void onCreate() override;
    void onFirstRun() override;

    // `score` is not reported.
    void SetGameAnalyticsEvent(PageType page, int level, int score);
    void SetCloseAppEvent();
    // Ads are not reported.
    void SetGameAnalyticsAdEvent(const std::string& adType);

private:
    // The agent is built once per launch, at the first run; a page event
    // that comes earlier starts it then.
    engine::Analytics& agent();
    void send(const std::string& name);
    bool started_ = false;
};
