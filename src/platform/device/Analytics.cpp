/*
 * Records the game's analytics events in memory and, when a file is set, as one JSON line each. A
 * Builder has to start the agent before events are accepted; logEvent and endTimedEvent then
 * validate the request, stamp it with the unscaled game time and hand it to record. Timed events
 * also leave their start in running_, where the matching end finds it to work out a duration. Text
 * is escaped on its way into the line, so odd names or values cannot break the one-object-per-line
 * format.
 */
#include "platform/device/Analytics.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"

namespace engine {
namespace {

// The simulator's own versions: what a query of the real agent would report.
constexpr const char* kAgentVersion = "100";
constexpr const char* kReleaseVersion = "1.0.0";

// Length of the UTF-8 sequence starting at `s[i]`, or 0 when it is not a
// well-formed one (overlong forms, surrogates and values past U+10FFFF too).
size_t utf8Length(std::string_view s, size_t i) {
    // Plain char may be signed, and bytes from 0x80 up would then compare as negative numbers.
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    size_t n;
    unsigned lo = 0x80, hi = 0xBF;
    // Lead bytes C0 and C1 are left out because they could only encode values that fit in one
    // byte.
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        // The second byte carries the limits that the lead byte alone cannot: E0 followed by less
        // than A0 would be overlong, and ED followed by A0 or more would be a surrogate, from
        // U+D800.
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        // F0 followed by less than 90 would be overlong, and F4 followed by 90 or more would pass
        // U+10FFFF.
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else
        return 0;
    // A sequence cut off by the end of the text counts as malformed; this test also keeps the
    // reads below in bounds.
    if (i + n > s.size()) return 0;
    if (b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
    return n;
}

const char* kindName(AnalyticsEvent::Kind kind) {
    switch (kind) {
        case AnalyticsEvent::Kind::event: return "event";
        case AnalyticsEvent::Kind::timedEvent: return "timed_event";
        case AnalyticsEvent::Kind::timedEventEnd: return "timed_event_end";
    }
    return "event";
}

// No store, or a store without a path, gives no file, and events then stay in memory. The store
// has to be current before the service is constructed, because the constructor asks just once.
std::optional<std::filesystem::path> defaultFile() {
    const PreferenceStore* store = PreferenceStore::current();
    if (!store || store->path().empty()) return std::nullopt;
    return store->path().parent_path() / Analytics::kFileName;
}

}  // namespace

std::string_view analyticsStatusName(AnalyticsStatus status) {
    switch (status) {
        case AnalyticsStatus::recorded: return "recorded";
        case AnalyticsStatus::notStarted: return "not started";
        case AnalyticsStatus::invalidName: return "invalid name";
        case AnalyticsStatus::tooManyParameters: return "too many parameters";
        case AnalyticsStatus::invalidParameter: return "invalid parameter";
        case AnalyticsStatus::notTimed: return "not a running timed event";
        case AnalyticsStatus::writeFailed: return "write failed";
    }
    return "unknown";
}

std::string jsonEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (c < 0x20 || c == 0x7F) out += fmt::format("\\u{:04x}", c);
                    else out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        const size_t n = utf8Length(text, i);
        // Skips a single byte, so good text after a bad byte survives: C3 followed by "A" gives
        // one replacement and then the "A". A three-byte sequence cut to two bytes gives two
        // replacements.
        if (n == 0) {
            out += "\\ufffd";
            ++i;
            continue;
        }
        // U+2028 and U+2029 are valid JSON but end a line in some readers.
        const std::string_view seq = text.substr(i, n);
        if (seq == "\xE2\x80\xA8") out += "\\u2028";
        else if (seq == "\xE2\x80\xA9") out += "\\u2029";
        else out += seq;
        i += n;
    }
    return out;
}

Analytics::Analytics(World& world) : world_(world), file_(defaultFile()) {}

// A refused build changes nothing, so after an empty key a later build with a real one can still
// succeed. The options reach the service only here; setting them on the builder afterwards has no
// effect.
bool Analytics::Builder::build(std::string_view apiKey) {
    Analytics& a = service_;
    if (a.started_) {
        Log::warning("analytics: the agent is already built for this launch; the second build is ignored");
        return false;
    }
    if (apiKey.empty()) {
        Log::error("analytics: no key given; the agent is not built and events are not recorded");
        return false;
    }
    a.started_ = true;
    a.crashReporting_ = crashReporting_;
    a.logEnabled_ = logEnabled_;
    a.logLevel_ = logLevel_;
    a.appVersion_ = version_;
    // The key is the publisher's account: only the fact that one was given is told.
    Log::info("analytics: agent built for app version {} (crash reporting {}, log {})", version_,
              crashReporting_ ? "on" : "off", logEnabled_ ? "on" : "off");
    return true;
}

std::string Analytics::agentVersion() const { return kAgentVersion; }
std::string Analytics::releaseVersion() const { return kReleaseVersion; }

AnalyticsStatus Analytics::logEvent(std::string_view name) { return logEvent(name, {}, false); }

// The checks run in order and the first failure is returned, with nothing recorded and no timer
// touched. Lengths are counted in bytes, so a name of 128 two-byte characters is 256 long and
// refused. A parameter needs a non-empty key, but its value may be empty.
AnalyticsStatus Analytics::logEvent(std::string_view name,
                                    const std::vector<std::pair<std::string, std::string>>& parameters, bool timed) {
    if (!started_) return AnalyticsStatus::notStarted;
    if (name.empty() || name.size() > kMaxNameLength) return AnalyticsStatus::invalidName;
    if (parameters.size() > kMaxParameters) return AnalyticsStatus::tooManyParameters;
    for (const auto& [key, value] : parameters)
        if (key.empty() || key.size() > kMaxParameterLength || value.size() > kMaxParameterLength)
            return AnalyticsStatus::invalidParameter;
    AnalyticsEvent e;
    e.kind = timed ? AnalyticsEvent::Kind::timedEvent : AnalyticsEvent::Kind::event;
    e.name = std::string(name);
    e.parameters = parameters;
    e.sessionSeconds = world_.unscaledTime();
    if (timed) {
        // A timed event started again restarts its clock, as a second start
        // on the device replaces the first.
        std::erase_if(running_, [&](const auto& r) { return r.first == name; });
        // Together with the erase above this keeps at most one entry per name. The timer starts
        // before the write, so it runs even if record reports writeFailed.
        running_.emplace_back(e.name, e.sessionSeconds);
    }
    return record(std::move(e));
}

AnalyticsStatus Analytics::endTimedEvent(std::string_view name) {
    if (!started_) return AnalyticsStatus::notStarted;
    auto it = std::find_if(running_.begin(), running_.end(), [&](const auto& r) { return r.first == name; });
    if (it == running_.end()) return AnalyticsStatus::notTimed;
    AnalyticsEvent e;
    e.kind = AnalyticsEvent::Kind::timedEventEnd;
    e.name = std::string(name);
    e.sessionSeconds = world_.unscaledTime();
    // A start at 12.5 and an end at 20 give 7.5 seconds. This has to be read before the erase,
    // which invalidates `it`.
    e.durationSeconds = e.sessionSeconds - it->second;
    // Removed whatever the outcome of the write, so a second end of the same name answers
    // notTimed.
    running_.erase(it);
    return record(std::move(e));
}

// Starts and plain events carry a parameters object, empty if there are none, while an end carries
// duration_seconds in its place. The doubled braces in the format strings are how fmt writes a
// literal brace. An untimed event "a" at 1.5 seconds begins
// {"type":"event","name":"a","parameters":{} and goes on with "session_seconds":1.500.
std::string Analytics::toJsonLine(const AnalyticsEvent& e, std::string_view appVersion, bool location) {
    std::string line = fmt::format("{{\"type\":\"{}\",\"name\":\"{}\"", kindName(e.kind), jsonEscape(e.name));
    if (e.kind != AnalyticsEvent::Kind::timedEventEnd) {
        line += ",\"parameters\":{";
        for (size_t i = 0; i < e.parameters.size(); ++i)
            line += fmt::format("{}\"{}\":\"{}\"", i ? "," : "", jsonEscape(e.parameters[i].first),
                                jsonEscape(e.parameters[i].second));
        line += "}";
    } else {
        line += fmt::format(",\"duration_seconds\":{:.3f}", e.durationSeconds);
    }
    line += fmt::format(",\"session_seconds\":{:.3f},\"app_version\":\"{}\",\"location\":{}}}", e.sessionSeconds,
                        jsonEscape(appVersion), location ? "true" : "false");
    return line;
}

// The line is built first because the event is then moved into sent_. That happens before the file
// is touched, so an event whose write fails is still in sent().
AnalyticsStatus Analytics::record(AnalyticsEvent event) {
    const std::string line = toJsonLine(event, appVersion_, reportLocation_);
    sent_.push_back(std::move(event));
    if (!file_) return AnalyticsStatus::recorded;
    // Opened per event: a line is whole on disk once the send returns, and
    // nothing is held open between events.
    std::ofstream out(*file_, std::ios::app | std::ios::binary);
    if (out) out << line << '\n';
    // Buffered output may fail only when it is flushed, so the stream is tested again afterwards;
    // a failed open, write or flush ends in the same branch.
    if (out) out.flush();
    if (!out) {
        if (!writeErrorTold_)
            Log::error("analytics: cannot write {}: {}; events are kept for this run only", file_->string(),
                       std::strerror(errno));
        writeErrorTold_ = true;
        return AnalyticsStatus::writeFailed;
    }
    // A success re-arms the message: a run of failures logs one error, and a new failure after a
    // good write logs again.
    writeErrorTold_ = false;
    return AnalyticsStatus::recorded;
}

}  // namespace engine
