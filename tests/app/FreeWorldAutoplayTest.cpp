// `longshot autoplay --mode freeworld` through the real program: the bot
// sets the page to what it was asked, takes a pick-up, and wins the hunt; the
// win pays like any mission and opens no level.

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

struct FreeWorldCase {
    std::vector<std::string> choice;
    const char* seed;
    const char* setUp;
    int target;
};

class FreeWorldAutoplay : public ::testing::TestWithParam<FreeWorldCase> {};

int countMatching(const std::vector<std::string>& lines, const std::regex& pattern) {
    int n = 0;
    for (const std::string& l : lines) n += std::regex_match(l, pattern);
    return n;
}

}  // namespace

TEST_P(FreeWorldAutoplay, TheBotSetsUpTheMissionAndWinsIt) {
    const FreeWorldCase& c = GetParam();
    TempDir data;
    // Challenge level 3 won opens the free world on the game-mode page, and
    // leaves the career where a fresh save has it.
    ASSERT_EQ(runLongshot({"--data-dir", data.path().string(), "prefs", "set", "LEVELS_CHALLENGING", "4"}).status, 0);
    std::vector<std::string> args = {"--data-dir", data.path().string(), "autoplay", "--mode", "freeworld", "--seed",
                                     c.seed};
    args.insert(args.end(), c.choice.begin(), c.choice.end());
    auto r = runLongshot(args);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> lines = outputLines(r.out);
    const auto header = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& l) { return l.starts_with("freeworld mission 1: "); });
    ASSERT_NE(header, lines.end()) << r.out;
    const size_t at = size_t(header - lines.begin());
    ASSERT_GE(lines.size(), at + 5) << r.out;
    EXPECT_EQ(lines[at + 1],
              "  set-up page: \"The terrorists have taken over the cargo yard, \\n \\n Clear them out soldier.\"");
    EXPECT_TRUE(std::regex_match(lines[at + 2], std::regex(std::string(R"(  \[ *[0-9.]+ s\] set-up: )") + c.setUp)))
        << lines[at + 2];
    EXPECT_EQ(lines[at + 3], "  target: 0 / " + std::to_string(c.target));
    EXPECT_EQ(countMatching(lines, std::regex(R"(  \[ *[0-9.]+ s\] kill \d+ / \d+, soldier \d+.*)")), c.target)
        << r.out;
    EXPECT_GE(countMatching(lines, std::regex(R"(  \[ *[0-9.]+ s\] pick-up: (health|ammunition|cash), .* -> .*)")), 1)
        << r.out;
    EXPECT_NE(r.out.find("level complete"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("autoplay: 1 of 1 missions won"), std::string::npos) << r.out;

    // The last selected level's reward (level 1 on a fresh save), plus any
    // cash picked up; and no level opened.
    const int coins = std::stoi(runLongshot({"--data-dir", data.path().string(), "prefs", "get", "STORECOINS"}).out);
    const int cash = countMatching(lines, std::regex(R"(  \[ *[0-9.]+ s\] pick-up: cash, .*)"));
    EXPECT_EQ(coins, 500 + 100 * cash);
    EXPECT_EQ(runLongshot({"--data-dir", data.path().string(), "prefs", "get", "LEVELSUNLOCK"}).out, "1\n");
}

INSTANTIATE_TEST_SUITE_P(
    Choices, FreeWorldAutoplay,
    ::testing::Values(FreeWorldCase{{}, "42", R"(3 enemies, EASY \(difficulty 0\))", 3},
                      FreeWorldCase{{"--enemies", "10", "--difficulty", "1"}, "7",
                                    R"(10 enemies, MEDIUM \(difficulty 1\))", 10}));
