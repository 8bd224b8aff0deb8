#pragma once
// Calls the player back: on the first launch of the installation every
// notification text is scheduled at its delay after that launch, and then
// never again. Later launches leave what is scheduled alone.

#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"

class Notifynow : public engine::Component {
    ENGINE_COMPONENT(Notifynow, engine::Component)
public:
    static engine::Ref<Notifynow> Instance;

    std::string content = "Open now and play game!";
    std::vector<std::string> Allnotificaiontexts;
    std::vector<int> AllTimervalueinhrs = {3, 24, 48, 72, 120, 168, 360, 528, 720};
    int Timervalueinhrs = 10;
    int Notificationindexvalue = 0;

    static constexpr const char* kIndexKey = "Notificationtimerindex";
    static constexpr const char* kStopKey = "Stopnotification";

    void onCreate() override;

    // Schedules one notification from `content` and `Timervalueinhrs`.
    void CheckNotificationsnow();
};
