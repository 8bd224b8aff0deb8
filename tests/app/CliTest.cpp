/*
 * Runs the longshot program as a separate process and checks its exit status, output and error
 * text. Status 0 is success, 1 a request that could not be met, such as a missing key, and 2 bad
 * usage told in a single line. The tests built on with() share one data directory between their
 * runs, so a save or settings file left by one run is what the next one reads; the order of runs
 * within a test therefore matters.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/Process.h"

using testsupport::runLongshot;
using testsupport::TempDir;

namespace {

// Holds one data directory per test, so no test sees another's save.
struct Cli : ::testing::Test {
    TempDir data;
    // Puts the data directory ahead of the given arguments, where the global options stand before
    // a subcommand such as prefs. The argument list is taken by value, so the caller's copy stays
    // as it was.
    std::vector<std::string> with(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data-dir", data.path().string()});
        return args;
    }
};

}  // namespace

TEST_F(Cli, VersionAndHelp) {
    auto v = runLongshot({"--version"});
    EXPECT_EQ(v.status, 0);
    // The version is a string macro joined to its neighbours at compile time, so the test needs
    // the same definition as the program.
    EXPECT_EQ(v.out, "longshot " LONGSHOT_VERSION "\n");
    auto h = runLongshot({"--help"});
    EXPECT_EQ(h.status, 0);
    EXPECT_NE(h.out.find("prefs"), std::string::npos);
}

TEST_F(Cli, BadUsageExitsTwoWithOneLine) {
    // Covers an unknown option, a subcommand without its action, a value that is no number, one
    // too large for a 32-bit integer, a seed that is no number, and a settings file that does not
    // exist.
    for (auto args : std::vector<std::vector<std::string>>{{"--bogus"},
                                                           {"prefs"},
                                                           {"prefs", "set", "STORECOINS", "lots"},
                                                           {"prefs", "set", "STORECOINS", "99999999999"},
                                                           {"--seed", "abc"},
                                                           {"--settings", "/nonexistent/settings.toml"}}) {
        auto r = runLongshot(with(args));
        EXPECT_EQ(r.status, 2) << args.back();
        // Exactly one newline means one line of error, with no usage text after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(Cli, MainJobPrintsTheProgressOfANewInstallTheSameWayTwice) {
    auto first = runLongshot(with({"--seed", "7"}));
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.out.find("coins (STORECOINS): 0"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("career levels open (LEVELSUNLOCK): 1"), std::string::npos);
    EXPECT_NE(first.out.find("guns owned: 1 of 20 in the shop, 1 of 33 in the older menu"), std::string::npos);
    // The second run meets the save the first one left, so equal output also shows that merely
    // starting the game changes no progress.
    auto second = runLongshot(with({"--seed", "7"}));
    EXPECT_EQ(second.out, first.out);
}

TEST_F(Cli, PrefsToolSharesTheGamesSave) {
    // The game has to run once first: it writes the defaults that the list below expects to find.
    ASSERT_EQ(runLongshot(with({})).status, 0);
    auto list = runLongshot(with({"prefs", "list"}));
    ASSERT_EQ(list.status, 0);
    // Text values are listed in quotes and integers bare, so the two kinds can be told apart.
    EXPECT_NE(list.out.find("Gun1=\"Unlock\"\n"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("LEVELSUNLOCK=1\n"), std::string::npos);
    EXPECT_LT(list.out.find("Gun1="), list.out.find("LEVELSUNLOCK=")) << "sorted by key";

    EXPECT_EQ(runLongshot(with({"prefs", "set", "STORECOINS", "1500"})).status, 0);
    EXPECT_EQ(runLongshot(with({"prefs", "get", "STORECOINS"})).out, "1500\n");
    auto game = runLongshot(with({}));
    EXPECT_NE(game.out.find("coins (STORECOINS): 1500"), std::string::npos) << "the game reads what the tool wrote";

    // A key with quotes and a line break in it. The list must escape both, so that an entry stays
    // on one line, while get and delete take the raw key.
    EXPECT_EQ(runLongshot(with({"prefs", "set", "it's \"odd\"\n", "a=b", "--string"})).status, 0);
    auto odd = runLongshot(with({"prefs", "list"}));
    EXPECT_NE(odd.out.find("it's \\\"odd\\\"\\n=\"a=b\"\n"), std::string::npos) << odd.out;
    EXPECT_EQ(runLongshot(with({"prefs", "delete", "it's \"odd\"\n"})).status, 0);

    auto missing = runLongshot(with({"prefs", "get", "NoSuchKey"}));
    // A missing key is status 1, not 2: the command was well formed. Standard output stays empty,
    // so a script cannot take the message for a value.
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("NoSuchKey"), std::string::npos);
    EXPECT_EQ(runLongshot(with({"prefs", "delete", "NoSuchKey"})).status, 1);
}

TEST_F(Cli, MalformedSettingsAreReportedWithTheLineAndTheGameRunsOnDefaults) {
    auto file = data.path() / "settings.toml";
    std::ofstream(file) << "[engine]\nframe_rate = 60\nseed = = 3\n";
    auto r = runLongshot(with({}));
    // A broken settings file in the data directory is only reported, unlike a missing file named
    // with --settings, which is bad usage.
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("seed 1,"), std::string::npos) << r.out;
}

TEST_F(Cli, AnUnusableDataDirectoryIsAFailureNamingIt) {
    // A plain file stands where a parent directory is needed, so the directory below it cannot be
    // made, whatever rights the test runs with.
    auto blocker = data.path() / "file";
    std::ofstream(blocker) << "x";
    auto r = runLongshot({"--data-dir", (blocker / "sub").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("sub"), std::string::npos) << r.err;
}

TEST_F(Cli, AnEmptyPathOrSeedIsBadUsageNotTheDefault) {
    struct Case {
        const char* option;
        std::vector<std::string> args;
    };
    // The missing settings file would also be bad usage, so the line must name the empty
    // option; it also keeps a run that took the default save from ever opening it.
    const Case cases[] = {
        {"--data-dir", {"--data-dir", "", "--settings", "/nonexistent/settings.toml", "prefs", "list"}},
        {"--settings", with({"--settings", ""})},
        {"--seed", with({"--seed", ""})},
    };
    for (const Case& c : cases) {
        auto r = runLongshot(c.args);
        EXPECT_EQ(r.status, 2) << c.option;
        EXPECT_NE(r.err.find(std::string(c.option) + " must not be empty"), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(Cli, ASettingsFileTheParserCouldNotSurviveIsRefusedAndPrefsStillWork) {
    const auto file = data.path() / "settings.toml";
    ASSERT_EQ(runLongshot(with({"prefs", "set", "STORECOINS", "12"})).status, 0);
    std::string key = "k";
    // Builds one dotted key of 50001 parts, which a parser would turn into as many nested tables.
    for (int i = 0; i < 50000; ++i) key += ".k";
    std::ofstream(file) << "[engine]\nseed = 5\n" << key << " = 1\n";
    auto deep = runLongshot(with({"prefs", "get", "STORECOINS"}));
    EXPECT_EQ(deep.status, 0) << deep.err;
    EXPECT_EQ(deep.out, "12\n");
    EXPECT_NE(deep.err.find(file.string()), std::string::npos) << deep.err;
    EXPECT_NE(deep.err.find("nest deeper"), std::string::npos) << deep.err;

    // Nothing writes to the pipe: reading it would hang the run.
    std::filesystem::remove(file);
    // The old file had to be removed first, since mkfifo fails on a path that already exists.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    auto fifo = runLongshot(with({"prefs", "get", "STORECOINS"}));
    EXPECT_EQ(fifo.status, 0) << fifo.err;
    EXPECT_EQ(fifo.out, "12\n");
    EXPECT_NE(fifo.err.find("not a regular file"), std::string::npos) << fifo.err;
}

TEST_F(Cli, AFrameRateOutOfRangeIsNamedWithItsRange) {
    // Zero is the nearest whole number below the range. The value is dropped with a warning and
    // the default of 60 stays.
    std::ofstream(data.path() / "settings.toml") << "[engine]\nframe_rate = 0\n";
    auto r = runLongshot(with({}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("\"engine.frame_rate\" = 0 is outside 1 to 1000; keeping 60"), std::string::npos) << r.err;
}
