#include "support/LayeringCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <string_view>

namespace testsupport {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 6> kGameFolders = {"state", "mission", "player", "enemies", "menus", "services"};
constexpr std::array<std::string_view, 9> kSourceFolders = {"platform", "state",   "mission", "player", "enemies",
                                                            "menus",    "services", "content", "app"};

// Headers of plain constants the whole game shares (layer numbers, tags, the
// names later classes must answer to). A constant cannot be forward-declared,
// and giving every game folder its own copy is what they replaced.
constexpr std::array<std::string_view, 2> kSharedFactHeaders = {"state/LayersAndTags.h", "state/NameContract.h"};

bool isSharedFact(std::string_view include) {
    return std::find(kSharedFactHeaders.begin(), kSharedFactHeaders.end(), include) != kSharedFactHeaders.end();
}

bool isGame(std::string_view folder) {
    return std::find(kGameFolders.begin(), kGameFolders.end(), folder) != kGameFolders.end();
}

bool isSourceFolder(std::string_view folder) {
    return std::find(kSourceFolders.begin(), kSourceFolders.end(), folder) != kSourceFolders.end();
}

std::string firstComponent(const fs::path& relative) {
    return relative.empty() ? std::string() : relative.begin()->string();
}

bool isHeader(const fs::path& p) { return p.extension() == ".h" || p.extension() == ".hpp"; }

// The top folder an include lands in, or "" for a header from outside the
// tree (a library). A path that starts with a folder of the tree is taken as
// written; anything else is looked up beside the including file first, as
// the compiler does with a quoted include.
std::string targetFolder(const fs::path& root, const fs::path& includer, const std::string& include, bool quoted) {
    const fs::path written(include);
    const std::string first = firstComponent(written);
    if (isSourceFolder(first)) return first;
    if (!quoted) return "";
    const fs::path beside = (includer.parent_path() / written).lexically_normal();
    std::error_code ec;
    if (!fs::exists(beside, ec)) return "";
    const fs::path relative = beside.lexically_relative(root);
    const std::string top = firstComponent(relative);
    return top == ".." ? "" : top;
}

// Empty when the include is allowed.
std::string brokenRule(const std::string& from, bool fromHeader, const std::string& to, std::string_view include) {
    if (to.empty() || to == from) return "";
    if (from == "platform") return "the engine layer includes nothing outside platform/";
    if (isGame(from) && (to == "content" || to == "app")) return "game code does not include " + to + "/";
    if (from == "content" && to == "app") return "content does not include app/";
    if (isGame(from) && fromHeader && isGame(to) && !isSharedFact(include))
        return "a game header forward-declares what it needs from " + to + "/ and includes it in the .cpp";
    return "";
}

}  // namespace

std::string IncludeViolation::describe() const { return fmt::format("{}:{}: includes \"{}\": {}", file, line, include, rule); }

std::vector<IncludeViolation> checkLayering(const fs::path& srcRoot) {
    static const std::regex includeLine(R"(^\s*#\s*include\s*(["<])([^">]+)[">])");
    const fs::path root = fs::weakly_canonical(srcRoot);
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& p = entry.path();
        if (entry.is_regular_file() && (isHeader(p) || p.extension() == ".cpp")) files.push_back(p);
    }
    std::sort(files.begin(), files.end());
    std::vector<IncludeViolation> out;
    for (const fs::path& file : files) {
        const fs::path relative = file.lexically_relative(root);
        const std::string from = firstComponent(relative);
        if (!isSourceFolder(from)) continue;
        std::ifstream in(file);
        int number = 0;
        for (std::string text; std::getline(in, text);) {
            ++number;
            std::smatch m;
            if (!std::regex_search(text, m, includeLine)) continue;
            const std::string include = m[2];
            const bool quoted = m[1] == "\"";
            const std::string rule = brokenRule(from, isHeader(file), targetFolder(root, file, include, quoted), include);
            if (!rule.empty()) out.push_back({relative.generic_string(), number, include, rule});
        }
    }
    return out;
}

}  // namespace testsupport
