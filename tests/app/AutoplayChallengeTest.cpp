// `longshot autoplay --mode challenge` through the real program: a level of
// two waves fought to the last man, each wave's kills counted from zero, the
// banner between them, and the challenge unlock raised on the save; a mode
// the game-mode page keeps locked is refused, and once the career has opened
// the challenges their levels open one after the other.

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

// GoogleTest builds a new fixture for each test, so every test starts with its own empty data
// directory. Runs inside one test share that directory, which is how a counter set by one process
// reaches the next.
struct AutoplayChallenge : ::testing::Test {
    TempDir data;
    // Takes the arguments by value because it puts the data directory option in front of them,
    // ahead of the subcommand.
    std::vector<std::string> with(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data-dir", data.path().string()});
        return args;
    }
};

}  // namespace

TEST_F(AutoplayChallenge, TheBotFightsBothWavesOfLevelThreeAndWins) {
    // Career level 3 won opens the challenges on the game-mode page.
    ASSERT_EQ(runLongshot(with({"prefs", "set", "LEVELSUNLOCK", "4"})).status, 0);
    // A second gate behind the mode's own: the counter must have reached the level to be played,
    // here 3.
    ASSERT_EQ(runLongshot(with({"prefs", "set", "LEVELS_CHALLENGING", "3"})).status, 0);
    auto r = runLongshot(with({"autoplay", "--mode", "challenge", "--level", "3", "--seed", "5"}));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> lines = outputLines(r.out);
    ASSERT_GE(lines.size(), 2u) << r.out;
    EXPECT_EQ(lines[0], "longshot autoplay: challenge, levels 3-3, seed 5");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "challenge level 3: scene \"Theme_2\", mission Chall3"), lines.end())
        << r.out;

    // What happened, in order: each wave coming out with its target, its
    // kills counted from 1 up to that target, its end; then the kill camera.
    const std::regex opened(R"(  \[ *[0-9.]+ s\] wave (\d) of 2( \("Next Wave\.\.\."\))?: target 0 / (\d+))");
    // Group 1 is the running count and group 2 the wave's target, as in "kill 2 / 2, soldier 4".
    // The pattern must match the whole line, so the head-shot ending is spelled out as optional.
    const std::regex kill(R"(  \[ *[0-9.]+ s\] kill (\d+) / (\d+), soldier \d+(, head-shot)?)");
    const std::regex cleared(R"(  \[ *[0-9.]+ s\] wave (\d) of 2 cleared: (\d+) kills)");
    // Wave 0 means that no wave has opened yet, so the first opening line must say 1 and carry no
    // banner.
    int wave = 0, target = 0, kills = 0, killsInAll = 0;
    bool camera = false, complete = false;
    for (const std::string& line : lines) {
        std::smatch m;
        if (std::regex_match(line, m, opened)) {
            EXPECT_EQ(std::stoi(m[1]), wave + 1) << line;
            EXPECT_EQ(m[2].matched, wave > 0) << "the banner is up between two waves: " << line;
            if (wave > 0) {
                EXPECT_EQ(kills, target) << "the wave before was fought to its last man";
            }
            // Updated only after the checks above, which still need the number and target of the
            // wave before.
            wave = std::stoi(m[1]);
            target = std::stoi(m[3]);
            EXPECT_GE(target, 1);
            // The count restarts with each wave while killsInAll runs on, so a second wave that
            // went on counting from the first would fail at its first kill.
            kills = 0;
        } else if (std::regex_match(line, m, kill)) {
            EXPECT_EQ(std::stoi(m[1]), kills + 1) << line;
            EXPECT_EQ(std::stoi(m[2]), target) << line;
            ++kills;
            ++killsInAll;
        } else if (std::regex_match(line, m, cleared)) {
            EXPECT_EQ(std::stoi(m[1]), wave) << line;
            // Compares with the target announced at the opening, so the three kinds of line must
            // agree on one number.
            EXPECT_EQ(std::stoi(m[2]), target) << line;
        } else if (line.find("] kill camera") != std::string::npos) {
            EXPECT_EQ(wave, 2) << "the kill camera waits for the last wave";
            EXPECT_EQ(kills, target);
            camera = true;
        } else if (line.find("] level complete") != std::string::npos) {
            // The flag is set by an earlier line only, which makes this a check of order as well
            // as presence.
            EXPECT_TRUE(camera);
            complete = true;
        }
    }
    // Lines that match no pattern are skipped in the loop, so these closing checks are what fails
    // if the waves or the ending never showed up.
    EXPECT_EQ(wave, 2) << r.out;
    EXPECT_TRUE(complete) << r.out;
    EXPECT_EQ(killsInAll, 4) << "two waves of two";
    // The line break closes the number, so 40 would not pass for 4. Winning level 3 moves the
    // counter from 3 to 4.
    EXPECT_NE(r.out.find("  unlock counter LEVELS_CHALLENGING: 4\n"), std::string::npos) << r.out;
    // Searching backwards from position 0 can only match at the start, which makes this a
    // starts-with test.
    EXPECT_EQ(lines.back().rfind("autoplay: 1 of 1 levels won, ", 0), 0u) << lines.back();
    // Read by a separate process, so the new value must have reached the save and not just the
    // transcript.
    EXPECT_EQ(runLongshot(with({"prefs", "get", "LEVELS_CHALLENGING"})).out, "4\n");
}

TEST_F(AutoplayChallenge, ALockedModeIsRefusedUntilTheCareerOpensIt) {
    const struct {
        const char* mode;
        const char* err;
    } cases[] = {
        {"challenge",
         "longshot: challenge mode is locked (LEVELSUNLOCK is 1; career level 3 opens it; raise it with: longshot prefs "
         "set LEVELSUNLOCK 4)\n"},
        {"freeworld",
         "longshot: freeworld mode is locked (LEVELSUNLOCK is 1; career level 6 opens it; raise it with: longshot prefs "
         "set LEVELSUNLOCK 7)\n"},
    };
    // Both modes are tried on the same save. The second message still reports a counter of 1, so
    // the first refusal must not have raised it.
    for (const auto& c : cases) {
        auto r = runLongshot(with({"autoplay", "--mode", c.mode}));
        EXPECT_EQ(r.status, 1) << c.mode;
        EXPECT_EQ(r.out, "") << "refused before the game starts";
        EXPECT_EQ(r.err, c.err);
    }
}

TEST_F(AutoplayChallenge, OnceOpenEachWonLevelOpensTheNext) {
    ASSERT_EQ(runLongshot(with({"prefs", "set", "LEVELSUNLOCK", "4"})).status, 0);
    // The mode is open now, but the challenge counter still reads 1, so the refusal comes from the
    // level's gate and names the other counter.
    auto locked = runLongshot(with({"autoplay", "--mode", "challenge", "--level", "2"}));
    EXPECT_EQ(locked.status, 1);
    EXPECT_EQ(locked.err,
              "longshot: challenge level 2 is locked (LEVELS_CHALLENGING is 1; raise it with: longshot prefs set "
              "LEVELS_CHALLENGING 2)\n");

    // Level 2 is still locked when this run starts. Winning level 1 raises the counter to 2 in the
    // middle of the run, and winning level 2 raises it to 3.
    auto r = runLongshot(with({"autoplay", "--mode", "challenge", "--levels", "1-2", "--seed", "2"}));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("  unlock counter LEVELS_CHALLENGING: 2\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  unlock counter LEVELS_CHALLENGING: 3\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("autoplay: 2 of 2 levels won"), std::string::npos) << r.out;
}
