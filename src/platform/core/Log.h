#pragma once
// Diagnostic log at the game's three levels. The game's own lines are written
// as they stand; nothing in the game depends on them, so a failing sink never
// reaches gameplay. Tests capture lines with LogCapture.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Log, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    template <class... A>
    static void info(fmt::format_string<A...> f, A&&... a) { write(LogLevel::Log, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void warning(fmt::format_string<A...> f, A&&... a) { write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void error(fmt::format_string<A...> f, A&&... a) { write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }

    static void write(LogLevel level, std::string_view text);

    // Lowest level written to stderr ("log", "warning", "error" or "off").
    // Captures see every line regardless.
    static bool setThreshold(std::string_view level);
};

// Collects every line written while it lives (nesting is allowed).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    bool contains(LogLevel level, std::string_view fragment) const;
    size_t count(LogLevel level) const;
    void clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
};

}  // namespace engine
