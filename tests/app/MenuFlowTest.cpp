// The bot as a new player, through the real program: boot and the welcome
// page, the game-mode button that opens the tutorial on a first run, the
// tutorial step by step, career level 1 chosen in the level selection and
// won, and back in the level selection with level 2 open. The next start on
// the same save goes past both gates straight to level 2. The older menu
// leads the career to the missions of its own list.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/Process.h"

using testsupport::outputLines;
using testsupport::runLongshot;
using testsupport::TempDir;

namespace {

// The index of the first line from `from` on that matches, or -1.
int lineMatching(const std::vector<std::string>& lines, const std::string& pattern, int from = 0) {
    const std::regex re(pattern);
    for (int i = std::max(from, 0); i < int(lines.size()); ++i)
        if (std::regex_search(lines[size_t(i)], re)) return i;
    return -1;
}

int countMatching(const std::vector<std::string>& lines, const std::string& pattern) {
    const std::regex re(pattern);
    int n = 0;
    for (const std::string& l : lines) n += std::regex_search(l, re);
    return n;
}

}  // namespace

TEST(MenuFlow, AFreshInstallIsTaughtWinsCareerLevelOneAndComesBackToLevelTwoOpen) {
    TempDir data;
    const std::string dir = data.path().string();
    auto r = runLongshot({"--data-dir", dir, "autoplay", "--level", "1", "--seed", "1"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> lines = outputLines(r.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "longshot autoplay: career, levels 1-1, seed 1");

    // In the order a player meets them.
    const int boot = lineMatching(lines, R"(^boot: the menu after [0-9.]+ s, the welcome page accepted$)");
    const int firstStep = lineMatching(lines, R"(^  help: \[ *[0-9.]+ s\] step 0 ")", boot);
    const int lastStep = lineMatching(lines, R"(^  help: \[ *[0-9.]+ s\] step 8 ")", firstStep);
    const int helpDone = lineMatching(lines, R"(^  help: \[ *[0-9.]+ s\] back in the menu$)", lastStep);
    const int level = lineMatching(lines, R"(^level 1: scene "Theme_1", mission Level1$)", helpDone);
    const int complete = lineMatching(lines, R"(^  \[ *[0-9.]+ s\] level complete$)", level);
    const int won = lineMatching(lines, R"(^  result: won in )", complete);
    const int back = lineMatching(lines, R"(^  back in the menu: level selection, levels 1-2 open$)", won);
    for (int at : {boot, firstStep, lastStep, helpDone, level, complete, won, back}) ASSERT_GE(at, 0) << r.out;
    EXPECT_EQ(countMatching(lines, R"(^  help: \[ *[0-9.]+ s\] step \d )"), 9) << "each step once";
    EXPECT_EQ(lines.back().rfind("autoplay: 1 of 1 levels won, ", 0), 0u) << lines.back();

    EXPECT_EQ(runLongshot({"--data-dir", dir, "prefs", "get", "Help"}).out, "1\n");
    EXPECT_EQ(runLongshot({"--data-dir", dir, "prefs", "get", "LEVELSUNLOCK"}).out, "2\n");
    EXPECT_EQ(runLongshot({"--data-dir", dir, "prefs", "get", "IsGotWelcomeGift"}).out, "true\n");

    // A later start: neither the welcome page nor the tutorial again.
    auto next = runLongshot({"--data-dir", dir, "autoplay", "--level", "2", "--seed", "1"});
    ASSERT_EQ(next.status, 0) << next.out << next.err;
    const std::vector<std::string> later = outputLines(next.out);
    EXPECT_GE(lineMatching(later, R"(^boot: the menu after [0-9.]+ s$)"), 0) << next.out;
    EXPECT_EQ(countMatching(later, R"(^  help: )"), 0) << next.out;
    const int second = lineMatching(later, R"(^level 2: scene "Theme_2", mission Level2$)");
    ASSERT_GE(second, 0) << next.out;
    EXPECT_GE(lineMatching(later, R"(^  back in the menu: level selection, levels 1-3 open$)", second), 0) << next.out;
}

// With the older menu, the career's levels are the missions of its list in
// "Ingame": the first teaches the controls before its briefing, and each
// won mission opens the next on the list the bot goes back to.
TEST(MenuFlow, TheOlderMenuLeadsTheCareerToTheMissionsOfItsList) {
    TempDir data;
    const std::string dir = data.path().string();
    const auto settings = data.path() / "classic.toml";
    std::ofstream(settings) << "[menu]\nstyle = \"classic\"\n";
    auto r = runLongshot({"--data-dir", dir, "--settings", settings.string(), "autoplay", "--levels", "1-2", "--seed", "1"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> lines = outputLines(r.out);
    const int first = lineMatching(lines, R"(^level 1: scene "Ingame", mission Level1$)");
    const int taught = lineMatching(lines, R"(tutorial: done)", first);
    const int opened = lineMatching(lines, R"(^  unlock counter Totalmissionsunlocked: 2$)", taught);
    const int back = lineMatching(lines, R"(^  back in the menu$)", opened);
    const int second = lineMatching(lines, R"(^level 2: scene "Ingame", mission Level2$)", back);
    for (int at : {first, taught, opened, back, second}) ASSERT_GE(at, 0) << r.out;
    EXPECT_EQ(countMatching(lines, R"(^  help: )"), 0) << "the older menu has no training yard";
    EXPECT_GE(lineMatching(lines, R"(^  unlock counter Totalmissionsunlocked: 3$)", second), 0) << r.out;
    EXPECT_EQ(lines.back().rfind("autoplay: 2 of 2 levels won, ", 0), 0u) << lines.back();
}
