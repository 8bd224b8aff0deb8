/*
 * Tests the Analytics agent, which is started once through a builder and then writes each recorded
 * event as one line of JSON to a file while also keeping it in memory. The fixture points the
 * agent at a temporary directory, and the tests read the file back and compare it with the
 * returned statuses and the list of sent events. Events are refused until a build with a key has
 * succeeded, so most tests call start first. SQLite parses the lines, so the agent's output is not
 * judged by code that shares its mistakes.
 */
#include "platform/device/Analytics.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/FrameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/Process.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using namespace std::string_literals;
using Params = std::vector<std::pair<std::string, std::string>>;

// Splits only at line feeds and reads in binary, so a raw break inside an event shows up as an
// extra line. A file that does not exist gives an empty list.
std::vector<std::string> fileLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// SQLite's own JSON reader is the judge: it knows nothing of our writer.
struct JsonJudge {
    // An empty in-memory database; only SQLite's JSON functions are used, so no table is needed.
    sqlite3* db = nullptr;
    JsonJudge() { sqlite3_open(":memory:", &db); }
    ~JsonJudge() { sqlite3_close(db); }
    // Returns the first column of the first row, or nothing when there is no row or the value is
    // SQL NULL, as for a path the JSON does not have. The line is bound as a blob with its length,
    // so odd bytes reach SQLite unchanged, and the SQL casts it to text.
    std::optional<std::string> query(const char* sql, const std::string& line, const char* path = nullptr) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        sqlite3_bind_blob(s, 1, line.data(), int(line.size()), SQLITE_TRANSIENT);
        if (path) sqlite3_bind_text(s, 2, path, -1, SQLITE_TRANSIENT);
        std::optional<std::string> out;
        if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL) {
            // SQLite gives a null pointer for a zero-length value, which must still count as an
            // empty string and not as a missing one. The size is asked for after the pointer,
            // since fetching the value may convert it first.
            const auto* t = static_cast<const char*>(sqlite3_column_blob(s, 0));
            out = std::string(t ? t : "", size_t(sqlite3_column_bytes(s, 0)));
        }
        sqlite3_finalize(s);
        return out;
    }
    // The integer result is read as its text form, hence the comparison with "1".
    bool valid(const std::string& line) { return query("SELECT json_valid(CAST(?1 AS TEXT))", line) == "1"; }
    std::optional<std::string> extract(const std::string& line, const char* path) {
        return query("SELECT json_extract(CAST(?1 AS TEXT), ?2)", line, path);
    }
};

class AnalyticsTest : public ::testing::Test {
protected:
    // The order of these members matters: the driver and the agent are built from the world, and
    // the file path from the directory. The directory is also destroyed last, after the agent that
    // writes into it.
    testsupport::TempDir dir;
    World world;
    HeadlessDriver driver{world};
    Analytics& agent = world.service<Analytics>();
    fs::path file = dir.path() / Analytics::kFileName;

    AnalyticsTest() { agent.setFile(file); }
    // A failed assertion here ends only this helper; the calling test is marked as failed but goes
    // on.
    void start(std::string_view key = "test-key") {
        ASSERT_TRUE(agent.builder().withLogEnabled(true).withVersionName("1.0").build(key));
    }
};

TEST_F(AnalyticsTest, HostileNamesAndParametersStillMakeOneValidJsonLineEach) {
    start();
    struct Case {
        std::string text;
        std::optional<std::string> readsBack;  // what a JSON reader gets back; none: not compared
    };
    // Malformed UTF-8 is expected back with one replacement character per bad byte, so a character
    // cut after two bytes returns as two of them. The text with an embedded nul needs the string
    // suffix to keep its full length, and only its line's validity is checked.
    const std::vector<Case> cases = {
        {"plain", "plain"},
        {R"(quote " and backslash \)", R"(quote " and backslash \)"},
        {"line\nbreak\r\tand tab", "line\nbreak\r\tand tab"},
        {"\x01\x1f\x7f controls", "\x01\x1f\x7f controls"},
        {"embedded\0nul"s, std::nullopt},
        {"\"},\"name\":\"forged", "\"},\"name\":\"forged"},
        {"caf\xC3\xA9 \xF0\x9F\x8E\xAF", "caf\xC3\xA9 \xF0\x9F\x8E\xAF"},
        {"separator \xE2\x80\xA8 here", "separator \xE2\x80\xA8 here"},
        {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
        {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(agent.logEvent(c.text, {{"key", c.text}, {c.text, "value"}}, false), AnalyticsStatus::recorded);
        EXPECT_EQ(agent.logEvent(c.text, {}, true), AnalyticsStatus::recorded);
        EXPECT_EQ(agent.endTimedEvent(c.text), AnalyticsStatus::recorded);
    }
    const std::vector<std::string> lines = fileLines(file);
    ASSERT_EQ(lines.size(), cases.size() * 3) << "an event broke its line or was lost";
    JsonJudge json;
    for (size_t i = 0; i < cases.size(); ++i) {
        for (size_t k = 0; k < 3; ++k) {
            const std::string& line = lines[i * 3 + k];
            ASSERT_TRUE(json.valid(line)) << line;
            if (cases[i].readsBack) {
                EXPECT_EQ(json.extract(line, "$.name"), *cases[i].readsBack) << line;
            }
        }
        if (cases[i].readsBack) {
            EXPECT_EQ(json.extract(lines[i * 3], "$.parameters.key"), *cases[i].readsBack);
            // The name is bound as a value to compare with, because quotes or backslashes in it
            // would upset a JSON path.
            EXPECT_EQ(json.query("SELECT value FROM json_each(CAST(?1 AS TEXT), '$.parameters') WHERE key = ?2",
                                 lines[i * 3], cases[i].readsBack->c_str()),
                      "value")
                << "the hostile text as a parameter name";
        }
    }
    EXPECT_EQ(json.extract(lines[1], "$.type"), "timed_event");
    EXPECT_EQ(json.extract(lines[2], "$.type"), "timed_event_end");
}

TEST_F(AnalyticsTest, EachSendAnswersWithItsStatus) {
    EXPECT_EQ(agent.logEvent("early"), AnalyticsStatus::notStarted);
    start();
    Params eleven;
    for (int i = 0; i < 11; ++i) eleven.emplace_back("p" + std::to_string(i), "v");
    struct Case {
        const char* what;
        AnalyticsStatus status;
        // Held as a function so that the call is made in the loop below, in table order, and not
        // while the table is built.
        std::function<AnalyticsStatus()> send;
    };
    const std::vector<Case> cases = {
        {"plain", AnalyticsStatus::recorded, [&] { return agent.logEvent("Level1"); }},
        {"empty name", AnalyticsStatus::invalidName, [&] { return agent.logEvent(""); }},
        {"over-long name", AnalyticsStatus::invalidName, [&] { return agent.logEvent(std::string(256, 'x')); }},
        {"longest name", AnalyticsStatus::recorded, [&] { return agent.logEvent(std::string(255, 'x')); }},
        {"eleven parameters", AnalyticsStatus::tooManyParameters, [&] { return agent.logEvent("e", eleven, false); }},
        {"empty parameter name", AnalyticsStatus::invalidParameter, [&] { return agent.logEvent("e", {{"", "v"}}, false); }},
        {"end of what never started", AnalyticsStatus::notTimed, [&] { return agent.endTimedEvent("never"); }},
        {"end of a plain event", AnalyticsStatus::notTimed, [&] { return agent.endTimedEvent("Level1"); }},
    };
    // Order matters for the last case: "Level1" has by then been logged as a plain event, and
    // ending it must still be refused.
    for (const Case& c : cases) EXPECT_EQ(c.send(), c.status) << c.what;
    // Only what was recorded reaches the file.
    EXPECT_EQ(fileLines(file).size(), 2u);
    // The two are the plain event and the 255-character name; 256 characters is already too long.
    EXPECT_EQ(agent.sent().size(), 2u);
}

TEST_F(AnalyticsTest, TimedEventEndCarriesItsDurationOnTheUnscaledClock) {
    start();
    agent.logEvent("Mission", {}, true);
    world.setTimeScale(0);  // a paused game still counts the player's time
    driver.advanceFrames(60);
    ASSERT_EQ(agent.endTimedEvent("Mission"), AnalyticsStatus::recorded);
    ASSERT_EQ(agent.sent().size(), 2u);
    // Sixty frames amount to about one second of driver time. Entry 0 is the start and entry 1 the
    // end, which carries the duration.
    EXPECT_NEAR(agent.sent()[1].durationSeconds, 1.0, 0.05);
    EXPECT_EQ(agent.endTimedEvent("Mission"), AnalyticsStatus::notTimed) << "one start, one end";
}

TEST_F(AnalyticsTest, TheKeyReachesNeitherTheFileNorTheLog) {
    const std::string key = "SECRET-4f9a0c11-KEY";
    // Capturing starts before the build, since that is where the key is handed over.
    LogCapture log;
    agent.builder().withCaptureUncaughtExceptions(true).withVersionName("1.0").build(key);
    agent.logEvent("Start", {{"Author", "Flurry"}}, true);
    agent.endTimedEvent("Start");
    EXPECT_TRUE(agent.started());
    EXPECT_EQ(testsupport::readFile(file).find(key), std::string::npos);
    // Looks for just the middle of the key, so a log line that prints it shortened is caught too.
    for (const LogLine& l : log.lines()) EXPECT_EQ(l.text.find("4f9a0c11"), std::string::npos) << l.text;
}

TEST_F(AnalyticsTest, BuildNeedsAKeyAndHappensOncePerLaunch) {
    LogCapture log;
    EXPECT_FALSE(agent.builder().build(""));
    EXPECT_FALSE(agent.started());
    EXPECT_EQ(agent.logEvent("x"), AnalyticsStatus::notStarted);
    // The refused empty key must not use up the one build allowed, so this one still succeeds.
    EXPECT_TRUE(agent.builder().withVersionName("1.0").build("k"));
    EXPECT_FALSE(agent.builder().withVersionName("2.0").build("k"));
    agent.logEvent("x");
    JsonJudge json;
    // Events sent before the build were never written, so the first line belongs to the event
    // above.
    EXPECT_EQ(json.extract(fileLines(file).at(0), "$.app_version"), "1.0") << "the second build changed the agent";
}

TEST_F(AnalyticsTest, ASecondLaunchAppendsToTheSameLog) {
    start();
    agent.logEvent("first launch");
    {
        // A second world stands in for a new launch: its agent starts unbuilt and accepts a build
        // of its own, while the file already holds a line.
        World second;
        Analytics& again = second.service<Analytics>();
        again.setFile(file);
        again.builder().withVersionName("1.0").build("k");
        again.logEvent("second launch");
    }
    const std::vector<std::string> lines = fileLines(file);
    ASSERT_EQ(lines.size(), 2u);
    JsonJudge json;
    EXPECT_EQ(json.extract(lines[0], "$.name"), "first launch");
    EXPECT_EQ(json.extract(lines[1], "$.name"), "second launch");
}

TEST_F(AnalyticsTest, TheLogGoesBesideTheCurrentSaveAndNowhereForOneInMemory) {
    std::unique_ptr<PreferenceStore> onDisk = PreferenceStore::open(dir.path() / "data");
    PreferenceStore::setCurrent(onDisk.get());
    {
        // A new world is needed because the fixture's agent was given its file explicitly. The
        // store must be current before the service is asked for.
        World w;
        EXPECT_EQ(w.service<Analytics>().file(), dir.path() / "data" / Analytics::kFileName);
    }
    std::unique_ptr<PreferenceStore> inMemory = PreferenceStore::openInMemory();
    PreferenceStore::setCurrent(inMemory.get());
    {
        World w;
        EXPECT_FALSE(w.service<Analytics>().file().has_value());
    }
    // The stores die with this test, so the global pointer is cleared before it can outlast them.
    PreferenceStore::setCurrent(nullptr);
}

TEST_F(AnalyticsTest, AnUnwritableLogKeepsTheEventAndSaysSoOnce) {
    start();
    // A directory cannot be opened for writing even by a privileged user, so the failure does not
    // depend on file permissions.
    fs::create_directory(file);  // a directory where the file should be
    LogCapture log;
    EXPECT_EQ(agent.logEvent("a"), AnalyticsStatus::writeFailed);
    EXPECT_EQ(agent.logEvent("b"), AnalyticsStatus::writeFailed);
    // The status reports the failed write, yet both events stay in memory; two failures leave a
    // single error in the log.
    EXPECT_EQ(agent.sent().size(), 2u);
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace engine
