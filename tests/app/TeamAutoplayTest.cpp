// `longshot autoplay --mode team` through the real program: the bot closes
// the target pop-up, fights with its team until the match is won, reports
// the score as it changes, the clock and the stored team level, and leaves
// through the result page; the next match plays the next team level.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "support/Process.h"

using testsupport::outputLines;
using testsupport::runLongshot;
using testsupport::TempDir;

namespace {

struct TeamAutoplay : ::testing::Test {
    TempDir data;
    std::vector<std::string> with(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data-dir", data.path().string()});
        return args;
    }
    static int countOf(const std::vector<std::string>& lines, const std::regex& pattern) {
        int n = 0;
        for (const std::string& l : lines) n += std::regex_search(l, pattern);
        return n;
    }
};

TEST_F(TeamAutoplay, TheBotWinsTwoMatchesInARowAndTheTeamLevelRises) {
    auto r = runLongshot(with({"autoplay", "--mode", "team", "--matches", "2", "--seed", "1"}));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> lines = outputLines(r.out);
    ASSERT_GE(lines.size(), 10u) << r.out;
    EXPECT_EQ(lines[0], "longshot autoplay: team, 2 missions, seed 1");
    // After boot, the menus and the tutorial of a first run.
    const auto header = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& l) { return l.starts_with("team mission 1: "); });
    ASSERT_NE(header, lines.end()) << r.out;
    const size_t at = size_t(header - lines.begin());
    ASSERT_GE(lines.size(), at + 4) << r.out;
    EXPECT_TRUE(std::regex_match(lines[at], std::regex(R"(team mission 1: scene "Theme_1", mission TeamArena_\w+)")))
        << lines[at];
    EXPECT_EQ(lines[at + 1], R"(  target pop-up: "TEAM WITH 5 KILLS WIN", " UP TO 6 PLAYERS", "2 MINUTES TIME LEFT")");
    EXPECT_EQ(lines[at + 2], "  team level 1, 3 a side, health 120 (ours) / 80 (theirs)");
    EXPECT_EQ(countOf(lines, std::regex(R"(target pop-up closed)")), 2);
    // The score climbs one kill at a time to the target.
    for (int kills = 1; kills <= 5; ++kills)
        EXPECT_GE(countOf(lines, std::regex("score: our team " + std::to_string(kills) + " / 5, enemy team \\d / 5")), 1)
            << kills;
    EXPECT_GE(countOf(lines, std::regex(R"(\] clock 0[0-2]:\d\d$)")), 2);
    EXPECT_EQ(countOf(lines, std::regex(R"(victory: our team 5, enemy team [0-4]$)")), 2);
    EXPECT_EQ(countOf(lines, std::regex(R"(^  statistics: YOU \d+ kills \d+ deaths)")), 2);
    EXPECT_EQ(countOf(lines, std::regex(R"(result page "NEXT", stored team level 2$)")), 1);
    EXPECT_EQ(countOf(lines, std::regex(R"(result page "NEXT", stored team level 3$)")), 1);
    EXPECT_EQ(countOf(lines, std::regex(R"(left for the menu)")), 2);
    EXPECT_EQ(countOf(lines, std::regex(R"(^  result: won in )")), 2);
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex(R"(autoplay: 2 of 2 missions won, [\d.]+ s of simulated time)")))
        << lines.back();

    auto stored = runLongshot(with({"prefs", "get", "Storeteammodelevel"}));
    EXPECT_EQ(stored.status, 0) << stored.err;
    EXPECT_EQ(stored.out, "3\n");

    // The same seed plays the same matches.
    TempDir again;
    auto twice = runLongshot({"--data-dir", again.path().string(), "autoplay", "--mode", "team", "--matches", "2",
                              "--seed", "1"});
    EXPECT_EQ(twice.out, r.out);
}

}  // namespace
