// `longshot autoplay` through the real program: its usage errors, a locked
// level or mode, the transcript of career level 1 on a fresh save, the same
// run twice, the whole career and an armed bonus level.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/Process.h"

using testsupport::outputLines;
using testsupport::runLongshot;
using testsupport::TempDir;

namespace {

// Each test gets a fresh data directory, and so a fresh save, while several runs within one test
// build on the same save.
struct AutoplayCli : ::testing::Test {
    TempDir data;
    // The data directory option goes before the subcommand, and the by-value parameter leaves the
    // caller's list as it was.
    std::vector<std::string> with(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data-dir", data.path().string()});
        return args;
    }
    bool has(const std::string& out, const std::string& text) { return out.find(text) != std::string::npos; }
};

}  // namespace

TEST_F(AutoplayCli, BadUsageExitsTwoWithOneLine) {
    // Covers levels outside 1 to 20, text where a number belongs, reversed or incomplete ranges,
    // options that exclude each other, and options out of range for their mode. The last argument
    // of each row serves as its label when a check fails.
    for (auto args : std::vector<std::vector<std::string>>{{"autoplay", "--level", "0"},
                                                           {"autoplay", "--level", "21"},
                                                           {"autoplay", "--level", "x"},
                                                           {"autoplay", "--levels", "5-2"},
                                                           {"autoplay", "--levels", "3"},
                                                           {"autoplay", "--levels", "1-21"},
                                                           {"autoplay", "--level", "1", "--levels", "1-2"},
                                                           {"autoplay", "--mode", "arcade"},
                                                           {"autoplay", "--mode", "team", "--level", "2"},
                                                           {"autoplay", "--mode", "freeworld", "--enemies", "21"},
                                                           {"autoplay", "--mode", "freeworld", "--difficulty", "3"},
                                                           {"autoplay", "--mode", "team", "--matches", "0"},
                                                           {"autoplay", "--seed", "many"}}) {
        auto r = runLongshot(with(args));
        // Status 2 stands for a malformed command line. A well-formed request that the save does
        // not allow yet ends with 1, as the next test shows.
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.out, "") << args.back();
    }
}

TEST_F(AutoplayCli, ALockedLevelIsRefusedUntilTheSaveOpensIt) {
    auto r = runLongshot(with({"autoplay", "--level", "5"}));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "longshot: career level 5 is locked (LEVELSUNLOCK is 1; raise it with: longshot prefs set LEVELSUNLOCK 5)\n");
    // Nothing was played: the save holds no unlock counter yet.
    EXPECT_EQ(runLongshot(with({"prefs", "get", "LEVELSUNLOCK"})).status, 1);

    ASSERT_EQ(runLongshot(with({"prefs", "set", "LEVELSUNLOCK", "5"})).status, 0);
    auto opened = runLongshot(with({"autoplay", "--level", "5"}));
    // Checks only that the level was started. Whether the bot won it is left open here, so the
    // run's status is not tested.
    EXPECT_TRUE(has(opened.out, "level 5: scene \"Theme_1\", mission Level5")) << opened.out << opened.err;
}

TEST_F(AutoplayCli, CareerLevelOneOnAFreshSaveIsWonWithAReadableTranscript) {
    auto r = runLongshot(with({"autoplay", "--level", "1", "--seed", "3"}));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    auto lines = outputLines(r.out);
    ASSERT_GE(lines.size(), 8u) << r.out;
    EXPECT_EQ(lines[0], "longshot autoplay: career, levels 1-1, seed 3");
    // After boot, the menus and the tutorial of a first run.
    const auto header = std::find(lines.begin(), lines.end(), "level 1: scene \"Theme_1\", mission Level1");
    ASSERT_NE(header, lines.end()) << r.out;
    // Kept as an index because the following lines are checked by their distance from the header.
    const size_t at = size_t(header - lines.begin());
    ASSERT_GE(lines.size(), at + 8) << r.out;
    EXPECT_EQ(lines[at + 1], "  briefing: none") << "level 1 on a fresh save shows no target page";
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[at + 2], m, std::regex(R"(  target: 0 / (\d+))"))) << lines[at + 2];
    const int target = std::stoi(m[1]);
    // With a target of 0 the kill loop below would not run and its count would match without
    // proving anything.
    ASSERT_GT(target, 0);

    // One line per kill, counting up to the target; then the kill camera,
    // the complete set three seconds after the bullet and its texts.
    int kills = 0;
    // Skips the header, the briefing and the target line, which sit at offsets 0 to 2.
    size_t i = at + 3;
    // Lines other than kills are passed over. The index moves on once more after the last kill
    // before the loop ends, so it then points at the line right after that kill, where the kill
    // camera is expected.
    for (; i < lines.size() && kills < target; ++i) {
        const std::regex kill(R"(  \[ *[0-9.]+ s\] kill (\d+) / (\d+)(, head-shot)?)");
        if (std::regex_match(lines[i], m, kill)) {
            EXPECT_EQ(std::stoi(m[1]), kills + 1) << lines[i];
            EXPECT_EQ(std::stoi(m[2]), target);
            ++kills;
        }
    }
    EXPECT_EQ(kills, target) << r.out;
    // Keeps the reads of the next four lines inside the list, also when the loop ran to the end
    // without reaching the target.
    ASSERT_LT(i + 4, lines.size()) << r.out;
    EXPECT_TRUE(std::regex_match(lines[i], std::regex(R"(  \[ *[0-9.]+ s\] kill camera)"))) << r.out;
    EXPECT_TRUE(std::regex_match(lines[i + 1], std::regex(R"(  \[ *[0-9.]+ s\] level complete)"))) << r.out;
    // Total equals reward because the save started with no coins.
    EXPECT_EQ(lines[i + 2], "  kills: " + std::to_string(target) + ", head-shots: 0, reward: 500, total: 500") << r.out;
    EXPECT_EQ(lines[i + 3], "  unlock counter LEVELSUNLOCK: 2");
    EXPECT_TRUE(has(r.out, "  result: won in ")) << r.out;
    EXPECT_TRUE(has(r.out, "  back in the menu: level selection, levels 1-2 open\n")) << r.out;
    EXPECT_TRUE(has(lines.back(), "autoplay: 1 of 1 levels won")) << lines.back();
    EXPECT_EQ(runLongshot(with({"prefs", "get", "LEVELSUNLOCK"})).out, "2\n");
}

TEST_F(AutoplayCli, TheSameSeedGivesTheSameTranscript) {
    // The second run needs a save of its own. The first one raises the unlock counter and pays a
    // reward, so on a shared save the second transcript would show a different total even with the
    // same seed.
    TempDir other;
    auto first = runLongshot(with({"autoplay", "--level", "1", "--seed", "11"}));
    auto second = runLongshot({"--data-dir", other.path().string(), "autoplay", "--level", "1", "--seed", "11"});
    EXPECT_EQ(first.status, second.status);
    // Two empty outputs would also be equal, so this rules out a match between runs that printed
    // nothing.
    EXPECT_FALSE(first.out.empty());
    EXPECT_EQ(first.out, second.out);
}

// The squad missions play their kind: kills in the order of the soldiers'
// numbers, never the agent, no clock run out.
TEST_F(AutoplayCli, TheBotWinsTheWholeCareerAndOpensEveryLevel) {
    // A single run on a fresh save: only level 1 is open at the start, and each win has to open
    // the next level in time.
    auto r = runLongshot(with({"autoplay", "--levels", "1-20", "--seed", "1"}));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::map<int, std::string> levels;
    // Matches only unindented headers. The character after the number may be a colon or a space,
    // so "level 3 (bonus level 100): ..." counts as well.
    const std::regex header(R"(^level (\d+)[: ])");
    // Zero means that no header has been seen, so what is printed before the first level is
    // dropped. Everything after a header goes to that level until the next one, which puts the
    // closing summary under level 20.
    int current = 0;
    for (const std::string& line : outputLines(r.out)) {
        std::smatch m;
        if (std::regex_search(line, m, header)) current = std::stoi(m[1]);
        if (current) levels[current] += line + "\n";
    }
    for (int level = 1; level <= 20; ++level) {
        // A level that was never played gives an empty string here, which the first check then
        // reports.
        const std::string& t = levels[level];
        EXPECT_TRUE(has(t, "level " + std::to_string(level) + ": scene")) << level;
        EXPECT_TRUE(has(t, "unlock counter LEVELSUNLOCK: " + std::to_string(level + 1))) << t;
        EXPECT_FALSE(has(t, "mission failed")) << t;
    }
    // Needs a soldier number, so a gunship's kill, which is told without one, is left out of the
    // lists built from it.
    const std::regex kill(R"(kill (\d+) / \d+, soldier (\d+))");
    // Collects the second group, the soldier's number, in the order of the transcript. The
    // iterator refers to both the text and the pattern, so both must outlive the loop.
    auto soldiersKilled = [&](const std::string& t) {
        std::vector<int> numbers;
        for (auto it = std::sregex_iterator(t.begin(), t.end(), kill); it != std::sregex_iterator(); ++it)
            numbers.push_back(std::stoi((*it)[2]));
        return numbers;
    };
    for (int level : {5, 8, 12, 15}) {
        EXPECT_TRUE(has(levels[level], "variant: in order")) << levels[level];
        const std::vector<int> order = soldiersKilled(levels[level]);
        ASSERT_FALSE(order.empty()) << levels[level];
        // The numbers must run 1, 2, 3 and so on without a gap, so a skipped soldier fails as
        // surely as a swapped pair.
        for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], int(i) + 1) << levels[level];
    }
    for (int level : {7, 13, 17}) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(levels[level], m, std::regex(R"(variant: do not kill (\d+))"))) << levels[level];
        const int agent = std::stoi(m[1]);
        const std::vector<int> killed = soldiersKilled(levels[level]);
        // Without any kills the agent's count of 0 below would hold trivially.
        EXPECT_FALSE(killed.empty()) << levels[level];
        EXPECT_EQ(std::count(killed.begin(), killed.end(), agent), 0) << levels[level];
    }
    for (int level : {6, 10, 14, 18}) EXPECT_TRUE(has(levels[level], "variant: ten seconds")) << levels[level];
    // Together with the three lists above this covers all 20 levels: 4 in order, 3 with an agent,
    // 4 timed and 9 plain.
    for (int level : {1, 2, 3, 4, 9, 11, 16, 19, 20}) EXPECT_FALSE(has(levels[level], "variant:")) << levels[level];
    EXPECT_TRUE(has(r.out, "autoplay: 20 of 20 levels won")) << r.out;
    // One past the last level, since winning level 20 raises the counter like any other win.
    EXPECT_EQ(runLongshot(with({"prefs", "get", "LEVELSUNLOCK"})).out, "21\n");
}

TEST_F(AutoplayCli, AnArmedBonusLevelEndsWithItsCountdownAndPaysItsCoins) {
    ASSERT_EQ(runLongshot(with({"prefs", "set", "LEVELSUNLOCK", "3"})).status, 0);
    // The value 1 arms the bonus for level 3, and the run leaves 2 behind once it has been played.
    ASSERT_EQ(runLongshot(with({"prefs", "set", "BonusLevel_3", "1"})).status, 0);
    auto r = runLongshot(with({"autoplay", "--level", "3"}));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "level 3 (bonus level 100): scene \"Theme_3\", mission Level100")) << r.out;
    EXPECT_TRUE(has(r.out, "bonus countdown 01:30")) << r.out;
    std::smatch m;
    // The pattern spans two lines, so the coins must be reported directly below the completion
    // line. The groups are the time, the coins and the balance.
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex(R"(\[ *(\d+\.\d\d) s\] bonus level complete\n  bonus coins: (\d+), balance: (\d+))")))
        << r.out;
    // The countdown shown as 01:30 is 90 seconds, and the small margin allows for the frame in
    // which it ends.
    EXPECT_NEAR(std::stod(m[1]), 90.0, 0.1) << "the countdown runs its 90 s";
    const int coins = std::stoi(m[2]);
    EXPECT_GT(coins, 0);
    EXPECT_EQ(std::stoi(m[3]), coins) << "a fresh save holds only the bonus";
    EXPECT_EQ(runLongshot(with({"prefs", "get", "STORECOINS"})).out, std::to_string(coins) + "\n");
    EXPECT_EQ(runLongshot(with({"prefs", "get", "BonusLevel_3"})).out, "2\n") << "the bonus is spent";
}

TEST_F(AutoplayCli, AGunshipMissionIsWonByShootingTheGunshipDown) {
    ASSERT_EQ(runLongshot(with({"prefs", "set", "LEVELSUNLOCK", "8"})).status, 0);
    auto r = runLongshot(with({"autoplay", "--level", "8", "--seed", "7"}));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The soldiers' last kill brings it; it attacks once hit; its fall is the
    // target's last kill and the page follows five seconds later.
    const size_t soldiersDone = r.out.find("kill 5 / 6, soldier ");
    const size_t arrives = r.out.find("helicopter arrives (health 100");
    const size_t attacks = r.out.find("helicopter attacks");
    // The line break right after the count tells this kill from a soldier's, which goes on with a
    // comma and a number.
    const size_t lastKill = r.out.find("kill 6 / 6\n");
    const size_t down = r.out.find("helicopter down");
    const size_t complete = r.out.find("level complete");
    // A text that is not found gives the largest possible position, which would satisfy a "comes
    // before" check as the later event. Each position is therefore confirmed before the order is
    // compared.
    ASSERT_NE(soldiersDone, std::string::npos) << r.out;
    ASSERT_NE(arrives, std::string::npos) << r.out;
    ASSERT_NE(attacks, std::string::npos) << r.out;
    ASSERT_NE(lastKill, std::string::npos) << r.out;
    ASSERT_NE(down, std::string::npos) << r.out;
    ASSERT_NE(complete, std::string::npos) << r.out;
    EXPECT_LT(soldiersDone, arrives);
    EXPECT_LT(arrives, attacks);
    EXPECT_LT(attacks, lastKill);
    EXPECT_LT(lastKill, down);
    EXPECT_LT(down, complete);
    EXPECT_FALSE(has(r.out, "kill camera")) << "the gunship's fall needs no kill camera";
    EXPECT_TRUE(has(r.out, "kills: 6,")) << r.out;
    std::smatch downAt, completeAt;
    // Takes the times from the transcript itself, so the pause is measured in the game's seconds
    // and not in how long the process ran.
    ASSERT_TRUE(std::regex_search(r.out, downAt, std::regex(R"(\[\s*([0-9.]+) s\] helicopter down)")));
    ASSERT_TRUE(std::regex_search(r.out, completeAt, std::regex(R"(\[\s*([0-9.]+) s\] level complete)")));
    EXPECT_NEAR(std::stod(completeAt[1]) - std::stod(downAt[1]), 5, 0.1);
    EXPECT_TRUE(has(r.out, "result: won")) << r.out;
}

// --buy spends the balance in the shop on the way to the level; without it
// the bot keeps its coins and the gun it owns.
TEST_F(AutoplayCli, BuyTakesTheShopsGunTheCoinsPayForAndOnlyWhenAsked) {
    // Enough coins to buy with, so the first run shows that the bot leaves them alone unless told
    // otherwise.
    ASSERT_EQ(runLongshot(with({"prefs", "set", "STORECOINS", "5000"})).status, 0);
    auto kept = runLongshot(with({"autoplay", "--level", "1"}));
    ASSERT_EQ(kept.status, 0) << kept.out << kept.err;
    EXPECT_FALSE(has(kept.out, "bought")) << kept.out;
    EXPECT_EQ(runLongshot(with({"prefs", "get", "STORECOINS"})).out, "5500\n") << "the level's reward only";

    // Runs on the same save, so it enters the shop with 5500: the 5000 set above plus the first
    // run's reward of 500.
    auto r = runLongshot(with({"autoplay", "--level", "1", "--buy"}));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex(R"(shop: bought (\S+) for \$ (\d+)\n)"))) << r.out;
    // The price is read from the transcript, so the test does not depend on which gun was chosen.
    // A price of 2000, for example, would have to leave 5500 - 2000 + 500 = 4000.
    const int price = std::stoi(m[2]);
    EXPECT_LE(price, 5500);
    // Career level 1 won again pays its reward again.
    EXPECT_EQ(runLongshot(with({"prefs", "get", "STORECOINS"})).out, std::to_string(5500 - price + 500) + "\n");
}
