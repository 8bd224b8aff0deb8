#include "app/ServiceTools.h"

#include <fmt/format.h>

#include <ctime>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/device/Analytics.h"
#include "platform/device/LocalNotifications.h"

namespace app {
namespace {

// A file written by hand (or cut short by a crash) may hold anything: no
// control character reaches the terminal as is.
std::string shown(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) out += fmt::format("\\x{:02x}", u);
        else out += c;
    }
    return out;
}

// The last `count` lines of `in`, reading back from the end in blocks, so
// a long log costs only what is printed.
std::vector<std::string> lastLines(std::ifstream& in, size_t count) {
    in.seekg(0, std::ios::end);
    std::streamoff end = in.tellg();
    std::string tail;
    constexpr std::streamoff kBlock = 64 * 1024;
    auto newlines = [&] {
        size_t n = 0;
        // A final newline ends the last line; it does not start another.
        for (size_t i = 0; i + 1 < tail.size(); ++i) n += tail[i] == '\n';
        return n;
    };
    while (end > 0 && newlines() < count) {
        const std::streamoff start = end > kBlock ? end - kBlock : 0;
        std::string block(static_cast<size_t>(end - start), '\0');
        in.seekg(start);
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        tail.insert(0, block.data(), static_cast<size_t>(in.gcount()));
        end = start;
    }
    std::vector<std::string> lines;
    size_t from = 0;
    while (from < tail.size()) {
        size_t nl = tail.find('\n', from);
        if (nl == std::string::npos) nl = tail.size();
        lines.push_back(tail.substr(from, nl - from));
        from = nl + 1;
    }
    // The first piece may be the end of a line before the ones asked for.
    if (lines.size() > count) lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(count));
    return lines;
}

std::string delayText(std::int64_t seconds) {
    if (seconds % 3600 == 0) return fmt::format("{}h", seconds / 3600);
    if (seconds % 60 == 0) return fmt::format("{}m", seconds / 60);
    return fmt::format("{}s", seconds);
}

std::string utc(std::int64_t when) {
    const std::time_t t = static_cast<std::time_t>(when);
    std::tm parts{};
    if (!gmtime_r(&t, &parts)) return "?";
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &parts);
    return text;
}

}  // namespace

int runAnalyticsTail(const std::filesystem::path& dataDir, int count, std::ostream& out, std::ostream& err) {
    const std::filesystem::path file = dataDir / engine::Analytics::kFileName;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        out << "no analytics events yet (" << file.string() << " does not exist)\n";
        return 0;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << "longshot: cannot read " << file.string() << "\n";
        return 1;
    }
    for (const std::string& line : lastLines(in, static_cast<size_t>(count))) out << shown(line) << "\n";
    return 0;
}

int runNotificationsList(const engine::PreferenceStore& store, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::vector<engine::LocalNotification> all = engine::LocalNotifications::read(store, &error);
    if (!error.empty()) {
        err << "longshot: " << error << "\n";
        return 1;
    }
    if (all.empty()) {
        out << "no notifications scheduled\n";
        return 0;
    }
    for (const engine::LocalNotification& n : all)
        out << fmt::format("{:>5}  due {}  {}:{}\n", delayText(n.delay.count()), utc(n.dueAt()), shown(n.title),
                           shown(n.message));
    return 0;
}

}  // namespace app
