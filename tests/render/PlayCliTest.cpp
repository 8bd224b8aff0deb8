// `longshot play` refuses unusable options before any window opens.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/Process.h"

namespace {

using testsupport::runLongshot;
using testsupport::TempDir;

// Each case runs the real program and expects exit status 2, nothing on standard output and a
// single line of error that names the option or the reason.
TEST(PlayCli, UnusableOptionsAreBadUsageWithOneLine) {
    TempDir data;
    const std::string script = (data.path() / "input.txt").string(), bad = (data.path() / "bad.txt").string(),
                      tooLong = (data.path() / "long.txt").string();
    // A playable script, so that the case pairing it with --autoplay can only be refused for the
    // pairing.
    std::ofstream(script) << "5 key F\n";
    std::ofstream(bad) << "5 key F\n6 jump\n";
    std::ofstream(tooLong) << "999999999 key F\n";
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const std::vector<Case> cases{
        {{"--level", "0"}, "--level 0"},
        {{"--level", "21"}, "--level 21"},
        {{"--frames", "0"}, "--frames 0"},
        {{"--frames", "many"}, "--frames many"},
        {{"--frames", "1e9"}, "--frames 1e9"},
        {{"--screenshot", "a.png"}, "--screenshot needs --frames"},
        {{"--frames", "5", "--screenshot", (data.path() / "no" / "such" / "a.png").string()}, "no folder"},
        {{"--frames", "5", "--screenshot", data.path().string()}, "is a folder"},
        {{"--input-script", (data.path() / "none.txt").string()}, "cannot read"},
        {{"--input-script", bad}, "bad.txt, line 2: \"jump\" is not an event"},
        {{"--input-script", tooLong}, "--input-script"},
        {{"--autoplay", "--input-script", script}, "only one of them can play"},
    };
    for (const Case& c : cases) {
        // --data-dir stands before the command, and the options of each case come after it.
        std::vector<std::string> args{"--data-dir", data.path().string(), "play"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = runLongshot(args);
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_EQ(r.err.find("longshot: "), 0u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Exactly one newline: the message is one line, with no usage text after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

// Refused as the level selection refuses it, before any window opens (so
// this needs no display).
TEST(PlayCli, ALockedLevelIsRefusedBeforeTheWindowOpens) {
    // An empty data folder holds no saved progress, so level 5 has not been unlocked.
    TempDir data;
    const auto r = runLongshot({"--data-dir", data.path().string(), "play", "--level", "5", "--frames", "3"});
    // Status 1, not the 2 of bad usage: 5 is a valid level number, unlike the 0 and 21 refused
    // above, and only the player's progress stands against it.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("career level 5 is locked"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
}

}  // namespace
