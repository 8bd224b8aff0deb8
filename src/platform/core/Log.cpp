/*
 * Sends each log line first to every live LogCapture, then to a stderr logger that drops lines
 * below its threshold. Captures add themselves to a shared list on construction and leave it on
 * destruction, and write() walks that list. Nothing here is locked, so logging, threshold changes
 * and capture lifetimes belong on one thread.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {
namespace {

// Holds plain pointers and owns nothing; as a function-local static it is ready even for a capture
// built during static initialisation.
std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> list;
    return list;
}

spdlog::logger& logger() {
    // Synchronous and single-threaded, like the rest of the frame loop.
    static auto instance = [] {
        auto sink = std::make_shared<spdlog::sinks::stderr_sink_st>();
        auto l = std::make_shared<spdlog::logger>("longshot", sink);
        l->set_pattern("[%l] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *instance;
}

}  // namespace

void Log::write(LogLevel level, std::string_view text) {
    for (LogCapture* c : captures()) c->lines_.push_back({level, std::string(text)});
    try {
        switch (level) {
            // The text goes in as an argument, not as the format, so braces in it print as they
            // stand.
            case LogLevel::Log: logger().info("{}", text); break;
            case LogLevel::Warning: logger().warn("{}", text); break;
            case LogLevel::Error: logger().error("{}", text); break;
        }
    } catch (...) {
        // A broken stderr must not stop the game.
    }
}

// An unknown name returns false and leaves the threshold as it was.
bool Log::setThreshold(std::string_view level) {
    if (level == "log") logger().set_level(spdlog::level::info);
    else if (level == "warning") logger().set_level(spdlog::level::warn);
    else if (level == "error") logger().set_level(spdlog::level::err);
    else if (level == "off") logger().set_level(spdlog::level::off);
    else return false;
    return true;
}

LogCapture::LogCapture() { captures().push_back(this); }

LogCapture::~LogCapture() {
    auto& list = captures();
    // Removes by address, so captures may end in any order.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool LogCapture::contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

size_t LogCapture::count(LogLevel level) const {
    return static_cast<size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace engine
