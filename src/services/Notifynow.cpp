/*
 * Schedules a series of local notifications, one for each text that has a delay at the same index.
 * onCreate loops over the texts, loads text and delay into the public fields and calls
 * CheckNotificationsnow, which schedules from those fields and moves the index stored in Prefs.
 * The loop reads that index back on each pass, so the two methods advance only together. Once the
 * last text is reached a stop marker is stored, and later launches return at once.
 */
#include "services/Notifynow.h"

#include <chrono>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "platform/device/LocalNotifications.h"
#include "platform/prefs/Prefs.h"

engine::Ref<Notifynow> Notifynow::Instance;

namespace {
ENGINE_STATIC_FIELD(Notifynow, Instance);

const bool g_settings = [] {
    engine::Settings::current().declare("game.product_name", "Longshot",
                                        "the app's name as the device shows it (the title of its notifications)");
    return true;
}();

// The package's own icon, and the device's largest identifier.
constexpr const char* kSmallIcon = "icon_heart";
constexpr const char* kLargeIcon = "app_icon";
constexpr int kMaxIdentifier = 2147483647;

}  // namespace

ENGINE_CLASS_TABLE(Notifynow, b.field("content", &Notifynow::content)
                                  .field("Allnotificaiontexts", &Notifynow::Allnotificaiontexts)
                                  .field("AllTimervalueinhrs", &Notifynow::AllTimervalueinhrs)
                                  .field("Timervalueinhrs", &Notifynow::Timervalueinhrs)
                                  .field("Notificationindexvalue", &Notifynow::Notificationindexvalue)
                                  .op("CheckNotificationsnow", &Notifynow::CheckNotificationsnow))

void Notifynow::onCreate() {
    Instance = this;
    (void)g_settings;
    // This test must stay ahead of cancelAll: once the series is complete, a launch has to leave
    // the waiting notifications in place.
    if (engine::Prefs::getInt(kStopKey) == 1) return;
    world().service<engine::LocalNotifications>().cancelAll();
    // An empty list returns without storing the stop marker, so texts added later still get their
    // turn.
    if (Allnotificaiontexts.empty()) return;

    const size_t texts = Allnotificaiontexts.size();
    // With three texts and the default delays, the passes schedule index 0 after 3 hours, 1 after
    // 24 and 2 after 48, all counted from this launch and not from one another.
    for (size_t pass = 0; pass < texts; ++pass) {
        const int index = engine::Prefs::getInt(kIndexKey, 0);
        Notificationindexvalue = index;
        // With more texts than delays the index stops at the last delay:
        // the texts past it are never scheduled.
        if (index < 0 || size_t(index) >= texts || size_t(index) >= AllTimervalueinhrs.size()) continue;
        Timervalueinhrs = AllTimervalueinhrs[size_t(index)];
        content = Allnotificaiontexts[size_t(index)];
        CheckNotificationsnow();
    }
}

void Notifynow::CheckNotificationsnow() {
    engine::LocalNotification n;
    n.id = engine::Random::range(0, kMaxIdentifier);
    n.delay = std::chrono::hours(Timervalueinhrs);
    n.title = engine::Settings::current().getString("game.product_name");
    n.message = " " + content;
    n.sound = true;
    n.vibrate = true;
    n.lights = true;
    n.smallIcon = kSmallIcon;
    n.ticker = "Ticker";
    n.smallIconColor = {0, 0.5f, 0, 1};
    n.largeIcon = kLargeIcon;
    if (!world().service<engine::LocalNotifications>().schedule(n))
        engine::Log::warning("Notifynow: notification {} not scheduled", Notificationindexvalue);

    const int next = Notificationindexvalue + 1;
    // The index moves on even when scheduling failed, so one refused notification does not hold up
    // those after it.
    engine::Prefs::setInt(kIndexKey, next);
    // With three texts, the call for index 2 makes next 3, which ends the series.
    if (size_t(next) >= Allnotificaiontexts.size()) engine::Prefs::setInt(kStopKey, 1);
}
