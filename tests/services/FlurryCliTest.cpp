// `longshot analytics tail` and `longshot notifications list` through the
// real program, on what real runs of the game left in the data directory.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/Process.h"

namespace {
using testsupport::outputLines;
using testsupport::runLongshot;
using testsupport::TempDir;

// Each test owns a temporary data directory, and successive run calls in one test share it, so a
// later command reads what an earlier launch wrote.
struct FlurryCliTest : ::testing::Test {
    TempDir data;
    testsupport::ProcessResult run(std::vector<std::string> args) {
        // The global options go in front of the caller's words, so run({}) carries no subcommand
        // and starts the game itself. The fixed seed keeps the runs repeatable.
        args.insert(args.begin(), {"--data-dir", data.path().string(), "--seed", "1"});
        return runLongshot(args);
    }
};

// SQLite's json_valid judges the line, using a database held in memory. Anything but a row holding
// 1, a failed step included, counts as invalid.
bool validJson(const std::string& line) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT json_valid(?1)", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, line.c_str(), -1, SQLITE_TRANSIENT);
    const bool ok = sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int(s, 0) == 1;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return ok;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(FlurryCliTest, AFreshDataDirectoryHasNothingToShow) {
    auto tail = run({"analytics", "tail"});
    EXPECT_EQ(tail.status, 0) << tail.err;
    EXPECT_TRUE(has(tail.out, "no analytics events yet")) << tail.out;
    auto list = run({"notifications", "list"});
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out, "no notifications scheduled\n");
}

TEST_F(FlurryCliTest, ALaunchLeavesItsEventsAndItsNotificationsAndTheSecondAddsOnlyEvents) {
    auto game = run({});
    ASSERT_EQ(game.status, 0) << game.err;

    auto tail = run({"analytics", "tail"});
    ASSERT_EQ(tail.status, 0) << tail.err;
    std::vector<std::string> events = outputLines(tail.out);
    // One launch with no mission played leaves four events, oldest first, which is why the front
    // and back of the list can be checked by name.
    ASSERT_EQ(events.size(), 4u) << tail.out;
    for (const std::string& e : events) EXPECT_TRUE(validJson(e)) << e;
    EXPECT_TRUE(has(events.front(), "\"name\":\"GameLaunch\""));
    EXPECT_TRUE(has(events.back(), "\"name\":\"CloseApp\"")) << "leaving the game is the last event";

    auto list = run({"notifications", "list"});
    ASSERT_EQ(list.status, 0) << list.err;
    const std::vector<std::string> scheduled = outputLines(list.out);
    ASSERT_EQ(scheduled.size(), 5u) << list.out;
    const char* delays[] = {"3h", "24h", "48h", "72h", "120h"};
    for (size_t i = 0; i < scheduled.size(); ++i) {
        EXPECT_TRUE(has(scheduled[i], std::string(delays[i]) + "  due ")) << scheduled[i];
        EXPECT_TRUE(has(scheduled[i], "Longshot: ")) << scheduled[i];
    }

    ASSERT_EQ(run({}).status, 0);
    // The whole listing is compared, so a changed due time fails here just as an added or missing
    // line would.
    EXPECT_EQ(run({"notifications", "list"}).out, list.out) << "the second launch rescheduled";
    // A count of 2 keeps the newest two events, still oldest first, so index 1 is the second
    // launch's close. Asking for 100 then returns everything there is: two launches of four events
    // make 8.
    auto two = run({"analytics", "tail", "-n", "2"});
    ASSERT_EQ(two.status, 0) << two.err;
    ASSERT_EQ(outputLines(two.out).size(), 2u);
    EXPECT_TRUE(has(outputLines(two.out)[1], "CloseApp"));
    EXPECT_EQ(outputLines(run({"analytics", "tail", "-n", "100"}).out).size(), 8u);
}

TEST_F(FlurryCliTest, AMissionReportsItsStartAndItsEnd) {
    auto play = run({"autoplay", "--level", "1"});
    ASSERT_EQ(play.status, 0) << play.err;
    const std::string events = run({"analytics", "tail", "-n", "50"}).out;
    EXPECT_TRUE(has(events, "\"name\":\"1-Start\"")) << events;
    // Either ending will do. The test needs the mission to end and be reported, not to be won.
    EXPECT_TRUE(has(events, "\"name\":\"1-Complete\"") || has(events, "\"name\":\"1-Fail\"")) << events;
    EXPECT_TRUE(has(events, "\"name\":\"CloseApp\""));
}

TEST_F(FlurryCliTest, EveryLaunchEndsWithItsCloseEventARestartIncluded) {
    // This calls runLongshot directly because the script of commands is a second argument, which
    // run does not pass on. The data directory is the same, so run can read the events afterwards.
    auto drive = runLongshot({"--data-dir", data.path().string(), "--seed", "1", "drive"}, "wait 1\nrestart\nwait 1\nquit\n");
    ASSERT_EQ(drive.status, 0) << drive.err;
    const std::vector<std::string> events = outputLines(run({"analytics", "tail", "-n", "100"}).out);
    // The events are reduced to launches and closes, so others in between do not matter. The exact
    // sequence shows that a restart closes the first launch before the second one opens.
    std::vector<std::string> launchesAndCloses;
    for (const std::string& e : events) {
        if (has(e, "\"name\":\"GameLaunch\"")) launchesAndCloses.push_back("launch");
        if (has(e, "\"name\":\"CloseApp\"")) launchesAndCloses.push_back("close");
    }
    EXPECT_EQ(launchesAndCloses, (std::vector<std::string>{"launch", "close", "launch", "close"}));
}

TEST_F(FlurryCliTest, BadUsageIsOneLineAndStatusTwo) {
    // The cases are a missing subcommand for each of the two commands, a count of zero and a count
    // that is no number. One newline in the error text means one complete line.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"analytics"}, {"analytics", "tail", "-n", "0"}, {"analytics", "tail", "-n", "x"}, {"notifications"}}) {
        auto r = run(args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

}  // namespace
