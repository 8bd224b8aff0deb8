#pragma once
// The simulated analytics service. An agent is built once per launch with
// the publisher's key; after that every event the game sends is appended as
// one JSON object a line to `analytics.jsonl` beside the save, so a run can
// be read back (`longshot analytics tail`) or fed to any JSON tool. Each
// send answers with a status, as the service's own calls do.
//
// The key identifies the publisher's account: it never reaches the file or
// the log.
//
// Reach it through the world: world.service<Analytics>().

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Subsystem.h"

namespace engine {

class World;

enum class AnalyticsLogLevel { verbose, debug, info, warning, error };

enum class AnalyticsStatus {
    recorded,           // kept (and written, when there is a file)
    notStarted,         // no agent built yet
    invalidName,        // empty, or longer than kMaxNameLength
    tooManyParameters,  // more than kMaxParameters
    invalidParameter,   // an empty or over-long parameter name or value
    notTimed,           // the end of a timed event that is not running
    writeFailed,        // kept in memory, but the file could not be written
};

std::string_view analyticsStatusName(AnalyticsStatus status);

// One thing the service was told, as it is written to the file.
struct AnalyticsEvent {
    enum class Kind { event, timedEvent, timedEventEnd };
    Kind kind = Kind::event;
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
    double sessionSeconds = 0;  // unscaled game time of the send
    double durationSeconds = 0;  // for the end of a timed event
};

class Analytics : public Subsystem {
public:
    static constexpr size_t kMaxNameLength = 255;
    static constexpr size_t kMaxParameters = 10;
    static constexpr size_t kMaxParameterLength = 255;
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit Analytics(World& world);

    class Builder {
    public:
        Builder& withCaptureUncaughtExceptions(bool on) { crashReporting_ = on; return *this; }
        Builder& withLogEnabled(bool on) { logEnabled_ = on; return *this; }
        Builder& withLogLevel(AnalyticsLogLevel level) { logLevel_ = level; return *this; }
        Builder& withVersionName(std::string version) { version_ = std::move(version); return *this; }
        // Starts the agent of this launch. False (and an error line) for an
        // empty key; a second build in one launch is ignored with a warning.
        bool build(std::string_view apiKey);

    private:
        friend class Analytics;
        explicit Builder(Analytics& service) : service_(service) {}
        Analytics& service_;
        bool crashReporting_ = false;
        bool logEnabled_ = false;
        AnalyticsLogLevel logLevel_ = AnalyticsLogLevel::warning;
        std::string version_;
    };
    Builder builder() { return Builder(*this); }

    bool started() const { return started_; }
    // The agent's own version and the version of the release it speaks for.
    std::string agentVersion() const;
    std::string releaseVersion() const;
    void setReportLocation(bool on) { reportLocation_ = on; }
    bool reportsLocation() const { return reportLocation_; }
    bool capturesCrashes() const { return crashReporting_; }
    bool logEnabled() const { return logEnabled_; }
    AnalyticsLogLevel logLevel() const { return logLevel_; }

    AnalyticsStatus logEvent(std::string_view name);
    AnalyticsStatus logEvent(std::string_view name, const std::vector<std::pair<std::string, std::string>>& parameters,
                             bool timed);
    AnalyticsStatus endTimedEvent(std::string_view name);

    // Everything recorded this launch, in order, for tests and the driver.
    const std::vector<AnalyticsEvent>& sent() const { return sent_; }

    // Where events go: by default the data directory of the save current
    // when the service was made; nothing (memory only) when that save lives
    // in memory. A test may point it elsewhere, or nowhere.
    void setFile(std::optional<std::filesystem::path> file) { file_ = std::move(file); }
    const std::optional<std::filesystem::path>& file() const { return file_; }

    // The JSON line an event is written as (no newline).
    static std::string toJsonLine(const AnalyticsEvent& event, std::string_view appVersion, bool location);

private:
    AnalyticsStatus record(AnalyticsEvent event);

    World& world_;
    bool started_ = false;
    bool crashReporting_ = false;
    bool logEnabled_ = false;
    AnalyticsLogLevel logLevel_ = AnalyticsLogLevel::warning;
    std::string appVersion_;
    bool reportLocation_ = false;
    std::optional<std::filesystem::path> file_;
    std::vector<AnalyticsEvent> sent_;
    std::vector<std::pair<std::string, double>> running_;  // timed events and their start
    bool writeErrorTold_ = false;
};

// Writes `text` as a JSON string body (no quotes): quotes, backslashes and
// control characters escaped, bytes that are not UTF-8 replaced by U+FFFD,
// so any text makes a line every JSON reader accepts.
std::string jsonEscape(std::string_view text);

}  // namespace engine
