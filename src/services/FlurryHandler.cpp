/*
 * Starts the analytics agent on first need and sends named events through it. Everything goes
 * through agent(), which builds the service, sends the two launch events and from then on just
 * returns the service, so no caller has to start it first. Level events also use markers in Prefs,
 * which outlive the launch; send() does the logging of the agent's answer for them.
 */
#include "services/FlurryHandler.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "platform/device/Analytics.h"
#include "platform/prefs/Prefs.h"
#include "services/AllAdsHandler.h"

engine::Ref<FlurryHandler> FlurryHandler::Instance;

namespace {
ENGINE_STATIC_FIELD(FlurryHandler, Instance);

// Declared during static initialisation, so the two event names have their defaults before agent()
// reads them.
const bool g_settings = [] {
    engine::Settings& s = engine::Settings::current();
    s.declare("analytics.startup_event", "GameLaunch", "name of the analytics event sent at every launch");
    s.declare("analytics.startup_timed_event", "GameLaunchRegistered",
              "name of the timed analytics event sent (and ended) at every launch");
    return true;
}();

void logStatus(const std::string& what, engine::AnalyticsStatus status) {
    engine::Log::info("Analytics {}: {}", what, engine::analyticsStatusName(status));
}

}  // namespace

ENGINE_CLASS_TABLE(FlurryHandler, b.op("SetCloseAppEvent", &FlurryHandler::SetCloseAppEvent)
                                      .op("SetGameAnalyticsAdEvent", &FlurryHandler::SetGameAnalyticsAdEvent))

void FlurryHandler::onCreate() {
    Instance = this;
    (void)g_settings;
}

void FlurryHandler::onFirstRun() { agent(); }

engine::Analytics& FlurryHandler::agent() {
    engine::Analytics& analytics = world().service<engine::Analytics>();
    // The flag is raised on the first call, so the build and the launch events below run once per
    // handler, whether onFirstRun or an event came first.
    if (started_) return analytics;
    started_ = true;
    // The key lives with the network handler; alone (a level played without
    // the boot scene) the setting is the same value.
    const std::string key = AllAdsHandler::instance ? AllAdsHandler::instance->FLURRY_ANDROID_API_KEY
                                                    : engine::Settings::current().getString("analytics.api_key");
    // If the service is already running the build is skipped, but the version lines and launch
    // events below still go out.
    if (!analytics.started()) {
        analytics.builder()
            .withCaptureUncaughtExceptions(true)
            .withLogEnabled(true)
            .withLogLevel(engine::AnalyticsLogLevel::verbose)
            .withVersionName(kAppVersion)
            .build(key);
    }
    engine::Log::info("AgentVersion: {}", analytics.agentVersion());
    engine::Log::info("ReleaseVersion: {}", analytics.releaseVersion());
    analytics.setReportLocation(true);

    const engine::Settings& s = engine::Settings::current();
    const std::string startup = s.getString("analytics.startup_event");
    logStatus("event " + startup, analytics.logEvent(startup));
    const std::string timed = s.getString("analytics.startup_timed_event");
    // The last argument makes the event a timed one. It is ended straight after it starts, so the
    // time it measures is close to nothing.
    logStatus("timed event " + timed,
              analytics.logEvent(timed, {{"Author", "Flurry"}, {"Status", "Registered"}}, true));
    logStatus("end of timed event " + timed, analytics.endTimedEvent(timed));
    return analytics;
}

void FlurryHandler::send(const std::string& name) { logStatus("event " + name, agent().logEvent(name)); }

// For level 7, InGame sends "7-Start" under the marker "Level7" and LC sends "7-Complete" under
// "LC7"; a second call with the same page finds the marker and sends nothing. Other page types
// only leave the log line.
void FlurryHandler::SetGameAnalyticsEvent(PageType page, int level, int) {
    engine::Log::info("-------------- SetGameAnalyticsEvent pagetype={}", engine::FieldTraits<PageType>::toText(page));
    const std::string number = std::to_string(level);
    switch (page) {
        case PageType::InGame:
            if (engine::Prefs::hasKey("Level" + number)) return;
            send(number + "-Start");
            // Only the key's presence is tested, never its value. Renaming the key would make
            // levels already played count as new starts on existing installations.
            engine::Prefs::setInt("Level" + number, level);
            return;
        case PageType::LC:
            if (engine::Prefs::hasKey("LC" + number)) return;
            send(number + "-Complete");
            engine::Prefs::setInt("LC" + number, level);
            return;
        // Failures carry no marker, so each one is sent, however often the level is lost.
        case PageType::LF: send(number + "-Fail"); return;
        default: return;
    }
}

void FlurryHandler::SetCloseAppEvent() { send(kCloseAppEvent); }

void FlurryHandler::SetGameAnalyticsAdEvent(const std::string&) {}
