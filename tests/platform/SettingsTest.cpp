/*
 * Checks typed settings that are declared with a default, then overridden by a TOML file and,
 * above that, by the command line. Each test builds its own Settings, feeds it text, a temporary
 * file or a direct override, and compares the values and the captured log. Problems with a single
 * key warn and leave the rest of the file in force, while a file that cannot be parsed or is
 * refused gives one error and changes nothing. Log lines are matched on key, reason and line
 * number, so their wording is part of what is checked.
 */
#include "platform/core/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Settings with the engine's keys plus a few of every type, as the
// simulators declare them.
Settings makeSettings() {
    Settings s;
    // The type of the default fixes the type of the key: here a boolean, two numbers and a string.
    // Later values are held to it.
    s.declare("ads.fill", true, "whether ad requests are filled");
    s.declare("ads.load_delay", 0.5, "seconds before an ad is loaded");
    s.declare("ads.unit_id", "test-unit", "ad unit identifier");
    s.declare("speed", 1.0, "a key at the top level");
    return s;
}

// Leaves out "speed" on purpose: the wrong-type test sets it to a good value beside the bad one
// and still expects the other keys at their defaults.
void expectDefaults(const Settings& s) {
    EXPECT_EQ(s.getInt("engine.frame_rate"), 60);
    EXPECT_EQ(s.getInt("engine.seed"), 1);
    EXPECT_EQ(s.getString("log.level"), "warning");
    EXPECT_TRUE(s.getBool("ads.fill"));
    EXPECT_DOUBLE_EQ(s.getDouble("ads.load_delay"), 0.5);
    EXPECT_EQ(s.getString("ads.unit_id"), "test-unit");
}

// A file with a unique name that holds the given text for as long as the object lives, and is
// removed with it.
class TempFile {
public:
    explicit TempFile(std::string_view text) {
        std::string pattern = (fs::path(::testing::TempDir()) / "settings-XXXXXX").string();
        // mkstemp writes the chosen name over the XXXXXX in place, so it needs a writable buffer,
        // and path_ can be set only afterwards.
        int fd = ::mkstemp(pattern.data());
        if (fd < 0) throw std::runtime_error("mkstemp failed");
        ::close(fd);
        path_ = pattern;
        // The unnamed stream closes at the end of this statement, so the text is on disk before a
        // test loads the file. Binary mode keeps the line ends as given.
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~TempFile() {
        // With an error code, remove reports a failure instead of throwing from the destructor.
        std::error_code ec;
        fs::remove(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

TEST(SettingsTest, DefaultsWithoutAFile) {
    Settings s = makeSettings();
    LogCapture log;
    // Even the directory is absent here. A missing file counts as success and logs nothing, since
    // settings are optional.
    EXPECT_TRUE(s.loadFile(fs::path(::testing::TempDir()) / "no-such-dir" / "settings.toml"));
    EXPECT_TRUE(log.lines().empty());
    expectDefaults(s);
    // The keys come back in sorted order, and include the device, engine, log and network ones
    // that Settings declares by itself.
    EXPECT_EQ(s.keys(), (std::vector<std::string>{"ads.fill", "ads.load_delay", "ads.unit_id", "device.open_links",
                                                  "device.toast_seconds", "engine.frame_rate", "engine.seed", "log.level",
                                                  "network.online", "speed"}));
    EXPECT_FALSE(s.description("engine.frame_rate").empty());

    // The shared instance is asked only whether it holds these keys, so others declared on it do
    // not upset the test.
    const auto engineKeys = Settings::current().keys();
    for (const char* key : {"engine.frame_rate", "engine.seed", "log.level"})
        EXPECT_NE(std::find(engineKeys.begin(), engineKeys.end(), key), engineKeys.end()) << key;
}

TEST(SettingsTest, FileValuesOverrideDefaultsAndTheCommandLineOverridesBoth) {
    Settings s = makeSettings();
    // The "speed" and "log.level" lines must stand above the first table header: below [ads] they
    // would be read as ads.speed and ads.log.level.
    TempFile file(R"(
        speed = 2.5
        log.level = "error"         # a dotted key instead of a table
        [engine]
        frame_rate = 30
        seed = -7
        [ads]
        fill = false
        load_delay = 2              # an integer is fine for a number
        unit_id = "from-file"
    )");
    LogCapture log;
    ASSERT_TRUE(s.loadFile(file.path()));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(s.getInt("engine.frame_rate"), 30);
    EXPECT_EQ(s.getInt("engine.seed"), -7);
    EXPECT_EQ(s.getString("log.level"), "error");
    EXPECT_FALSE(s.getBool("ads.fill"));
    EXPECT_DOUBLE_EQ(s.getDouble("ads.load_delay"), 2.0);
    EXPECT_EQ(s.getString("ads.unit_id"), "from-file");
    EXPECT_DOUBLE_EQ(s.getDouble("speed"), 2.5);

    EXPECT_TRUE(s.set("engine.frame_rate", 120));
    // An integer is taken for a key declared as a number, and reads back as 3.0.
    EXPECT_TRUE(s.set("ads.load_delay", 3));
    // setFromText parses the words by the declared type, so "42" becomes an integer and "true" a
    // boolean.
    EXPECT_TRUE(s.setFromText("engine.seed", "42"));
    EXPECT_TRUE(s.setFromText("ads.fill", "true"));
    EXPECT_TRUE(s.setFromText("log.level", "log"));
    // A file loaded after the command line does not undo it.
    ASSERT_TRUE(s.loadString("[engine]\nframe_rate = 15\nseed = 3\n", "late.toml"));
    // The late file says 15 and 3, but both keys were set by hand before, so 120 and 42 stand.
    EXPECT_EQ(s.getInt("engine.frame_rate"), 120);
    EXPECT_EQ(s.getInt("engine.seed"), 42);
    EXPECT_DOUBLE_EQ(s.getDouble("ads.load_delay"), 3.0);
    EXPECT_TRUE(s.getBool("ads.fill"));
    EXPECT_EQ(s.getString("log.level"), "log");

    // Overrides that do not fit are refused with an error and change nothing.
    log.clear();
    // Four ways to be refused: text for an integer, digits with letters after them, a word other
    // than true or false for a boolean, and a key nobody declared. Each logs one error.
    EXPECT_FALSE(s.set("engine.frame_rate", "fast"));
    EXPECT_FALSE(s.setFromText("engine.seed", "12abc"));
    EXPECT_FALSE(s.setFromText("ads.fill", "yes"));
    EXPECT_FALSE(s.set("no.such.key", 1));
    EXPECT_EQ(log.count(LogLevel::Error), 4u);
    EXPECT_EQ(s.getInt("engine.frame_rate"), 120);
    EXPECT_EQ(s.getInt("engine.seed"), 42);
}

TEST(SettingsTest, UnknownKeysWarnOnceEachAndTheRestApplies) {
    Settings s = makeSettings();
    LogCapture log;
    // A misspelt key, a key in an unknown table and one in a table nested below it. The warnings
    // count keys, not tables, which makes three, and the load still succeeds.
    ASSERT_TRUE(s.loadString("[engine]\nframe_rat = 30\nseed = 9\n[extra]\nthing = 1\n[extra.deeper]\nx = 'y'\n",
                             "settings.toml"));
    EXPECT_EQ(log.count(LogLevel::Warning), 3u);
    // The closing quote is part of the search: without it "engine.frame_rat" would also match a
    // message about engine.frame_rate.
    for (const char* key : {"\"engine.frame_rat\"", "\"extra.thing\"", "\"extra.deeper.x\""})
        EXPECT_TRUE(log.contains(LogLevel::Warning, key)) << key;
    EXPECT_EQ(s.getInt("engine.seed"), 9);
    EXPECT_EQ(s.getInt("engine.frame_rate"), 60);
}

TEST(SettingsTest, AValueOfTheWrongTypeWarnsAndKeepsTheDefault) {
    struct Case {
        const char* toml;
        const char* key;
        const char* expected;  // the type named in the warning
    };
    // An integer key does not round 29.97, and a table standing where a value belongs counts as a
    // wrong type too.
    const Case cases[] = {
        {"[engine]\nframe_rate = \"fast\"", "engine.frame_rate", "an integer"},
        {"[engine]\nframe_rate = 29.97", "engine.frame_rate", "an integer"},
        {"[engine.frame_rate]\nvalue = 30", "engine.frame_rate", "an integer"},
        {"[log]\nlevel = 3", "log.level", "a string"},
        {"[ads]\nfill = \"yes\"", "ads.fill", "a boolean"},
        {"[ads]\nload_delay = [1, 2]", "ads.load_delay", "a number"},
        {"[ads]\nunit_id = false", "ads.unit_id", "a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toml);
        Settings s = makeSettings();
        LogCapture log;
        // A good value in the same file still applies.
        ASSERT_TRUE(s.loadString("speed = 4\n" + std::string(c.toml), "settings.toml"));
        // Exactly one warning: the good "speed" line in front of the bad one must pass in silence.
        ASSERT_EQ(log.count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.contains(LogLevel::Warning, c.key));
        EXPECT_TRUE(log.contains(LogLevel::Warning, c.expected));
        EXPECT_DOUBLE_EQ(s.getDouble("speed"), 4.0);
        expectDefaults(s);
    }
}

TEST(SettingsTest, AMalformedFileIsOneErrorWithItsLineAndChangesNothing) {
    struct Case {
        const char* toml;
        int line;
    };
    const Case cases[] = {
        {"[engine]\nframe_rate = 30\nseed = \n", 3},
        {"[engine\nframe_rate = 30\n", 1},
        {"[engine]\nframe_rate = 30\nframe_rate = 40\n", 3},
        {"[log]\nlevel = \"unterminated\n[engine]\nseed = 2\n", 2},
        {"speed = 3\n[ads]\nfill = false\nload_delay = 1.5\n\n\nunit_id = 'a' 'b'\n", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toml);
        Settings s = makeSettings();
        TempFile file(c.toml);
        LogCapture log;
        EXPECT_FALSE(s.loadFile(file.path()));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.contains(file.path().string())) << log.lines()[0].text;
        EXPECT_TRUE(log.contains("line " + std::to_string(c.line) + ",")) << log.lines()[0].text;
        expectDefaults(s);
    }
}

TEST(SettingsTest, MisusedKeysLogAnErrorAndReadAsZero) {
    Settings s = makeSettings();
    LogCapture log;
    // A getter that does not fit the key's type gives the zero of its own type: 0, empty text,
    // false or 0.0. Even getDouble on an integer key is refused, though an integer may be assigned
    // to a number key.
    EXPECT_EQ(s.getInt("log.level"), 0);
    EXPECT_EQ(s.getString("engine.frame_rate"), "");
    EXPECT_FALSE(s.getBool("ads.fill_rate"));
    EXPECT_DOUBLE_EQ(s.getDouble("engine.seed"), 0.0);
    // Redeclaring with another type is refused; the first declaration stands.
    s.declare("engine.frame_rate", "sixty", "wrong");
    // Four bad reads and one refused declaration make five errors.
    EXPECT_EQ(log.count(LogLevel::Error), 5u);
    EXPECT_TRUE(log.contains(LogLevel::Error, "\"ads.fill_rate\""));
    EXPECT_EQ(s.getInt("engine.frame_rate"), 60);
}

// Files the parser could not survive, or could not even be read without
// hanging, are refused before parsing; brackets inside strings and comments
// are text and do not count as nesting.
TEST(SettingsTest, FilesThatWouldOverwhelmTheParserAreRefusedBeforeParsing) {
    const auto repeat = [](std::string_view what, size_t times) {
        std::string out;
        for (size_t i = 0; i < times; ++i) out += what;
        return out;
    };
    // The brackets are balanced, so the depth of 50000 is the only thing wrong with this text, and
    // likewise with the tables below.
    const std::string deepArray = "x = " + repeat("[", 50000) + repeat("]", 50000) + "\n";
    const std::string deepTable = "x = " + repeat("{a=", 50000) + "1" + repeat("}", 50000) + "\n";
    // 50000 opening brackets that are never closed. They sit inside strings and comments below,
    // where counting even a few dozen of them would refuse a file that has to load.
    const std::string brackets = repeat("[{", 25000);
    struct Case {
        std::string name;
        std::string toml;
        const char* reason;  // in the error line; null when the file loads
    };
    // The limit is tried from both sides: 32 levels load and 33 are refused. Each part of a dotted
    // key counts as a level, but dots in numbers, dates and quoted keys do not. substr(4) drops
    // the leading "x = " so that the brackets carry on inside an array already open. In the
    // multi-line basic string an escaped quote followed by two more does not close it, and of the
    // five quotes at its end the first two still belong to the text.
    const Case cases[] = {
        {"huge", "[engine]\nseed = 9\n# " + std::string(Settings::kMaxFileBytes, 'x') + "\n", "bytes"},
        {"deep arrays", deepArray, "nest deeper than 32"},
        {"deep inline tables", deepTable, "nest deeper than 32"},
        {"deep after a closed string", "s = \"[[[\"\n" + deepArray, "nest deeper than 32"},
        // A backslash ends nothing in a literal string, so what follows is outside it.
        {"deep after a literal ending in a backslash", "x = ['C:\\', " + deepArray.substr(4), "nest deeper than 32"},
        {"deep after a multi-line literal", "s = '''C:\\'''\n" + deepArray, "nest deeper than 32"},
        {"deep dotted key", "[engine]\nseed = 9\nk" + repeat(".k", 50000) + " = 1\n", "nest deeper than 32"},
        {"deep dotted table header", "[k" + repeat(".k", 50000) + "]\nx = 1\n", "nest deeper than 32"},
        {"deep dotted key in an inline table", "x = {a = 1.5, k" + repeat(".k", 50000) + " = 1}\n", "nest deeper than 32"},
        {"33 levels", "x = " + repeat("[", 33) + repeat("]", 33) + "\n", "nest deeper than 32"},
        {"32 levels", "x = " + repeat("[", 32) + repeat("]", 32) + "\n[engine]\nseed = 9\n", nullptr},
        {"basic string with an escaped quote", "[ads]\nunit_id = \"q\\\"" + brackets + "\"\n[engine]\nseed = 9\n", nullptr},
        {"literal string", "[ads]\nunit_id = '" + brackets + "'\n[engine]\nseed = 9\n", nullptr},
        {"multi-line basic string",
         "[ads]\nunit_id = \"\"\"\n" + brackets + "\\\"\"\"\n" + brackets + "\"\"\"\"\"\n[engine]\nseed = 9\n", nullptr},
        {"multi-line literal string", "[ads]\nunit_id = '''\n" + brackets + "\n" + brackets + "'''''\n[engine]\nseed = 9\n",
         nullptr},
        {"dots in values and quoted keys", "x = [" + repeat("1.5, ", 20000) + "2.5]\ny = {a = 0.5, b = 1979-05-27T07:32:00.999}\n\"" +
                                               repeat("k.", 20000) + "\" = 1\n[engine]\nseed = 9\n",
         nullptr},
        {"comment", "# " + brackets + "\n[engine] # " + brackets + "\nseed = 9\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s = makeSettings();
        TempFile file(c.toml);
        LogCapture log;
        // Files meant to load put "seed = 9" after the tricky text, so reading 9 shows that the
        // scan and the parser both got past it.
        if (!c.reason) {
            EXPECT_TRUE(s.loadFile(file.path()));
            EXPECT_EQ(s.getInt("engine.seed"), 9);
            // Only errors are counted, because undeclared keys such as x may still warn. The
            // message looks at the first line only when there is one.
            EXPECT_EQ(log.count(LogLevel::Error), 0u) << (log.lines().empty() ? "" : log.lines()[0].text);
            continue;
        }
        EXPECT_FALSE(s.loadFile(file.path()));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(file.path().string())) << log.lines()[0].text;
        EXPECT_TRUE(log.contains(c.reason)) << log.lines()[0].text;
        // Some refused files set the seed to 9 before the part that is refused; it must still read
        // 1.
        expectDefaults(s);
    }
}

// Nothing writes to this pipe: opening it for reading would wait for ever.
TEST(SettingsTest, APipeAtTheSettingsPathIsRefusedWithoutWaiting) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directory.
    const fs::path dir = fs::path(::testing::TempDir()) / ("settings-fifo-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path fifo = dir / "settings.toml";
    // mkfifo fails if the path already exists, so anything left there by an earlier run is cleared
    // first.
    fs::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    Settings s = makeSettings();
    LogCapture log;
    EXPECT_FALSE(s.loadFile(fifo));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Error, fifo.string()));
    EXPECT_TRUE(log.contains("not a regular file")) << log.lines()[0].text;
    expectDefaults(s);
    fs::remove_all(dir);
}

TEST(SettingsTest, ANumberOutsideItsRangeWarnsWithTheRangeAndKeepsTheEarlierValue) {
    struct Case {
        const char* value;
        bool accepted;
    };
    // 1 and 1000 are the ends of the range and both are accepted, while 0 and 1001 lie just
    // outside. The long negative number is the smallest a signed 64-bit integer can hold.
    const Case cases[] = {{"0", false},  {"-1", false}, {"1001", false}, {"1000000000", false}, {"-9223372036854775808", false},
                          {"1", true},   {"1000", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Settings s = makeSettings();
        LogCapture log;
        ASSERT_TRUE(s.loadString(std::string("[engine]\nseed = 9\nframe_rate = ") + c.value, "settings.toml"));
        EXPECT_EQ(s.getInt("engine.seed"), 9);
        if (c.accepted) {
            EXPECT_TRUE(log.lines().empty());
            // Turning the value read back into text lets it be compared directly with the text
            // that was put in the file.
            EXPECT_EQ(std::to_string(s.getInt("engine.frame_rate")), c.value);
            continue;
        }
        ASSERT_EQ(log.count(LogLevel::Warning), 1u);
        const std::string& line = log.lines()[0].text;
        EXPECT_NE(line.find("\"engine.frame_rate\" = " + std::string(c.value) + " is outside 1 to 1000"), std::string::npos)
            << line;
        EXPECT_NE(line.find("keeping 60"), std::string::npos) << line;
        EXPECT_EQ(s.getInt("engine.frame_rate"), 60);

        // The command line is held to the same range, and a refusal keeps what the file gave.
        ASSERT_TRUE(s.loadString("[engine]\nframe_rate = 30", "settings.toml"));
        // Drops the warning from the first load, so that the match below can come only from the
        // refused override.
        log.clear();
        // The same value that only warned in a file is an error here, and the 30 from the file
        // stays rather than falling back to 60.
        EXPECT_FALSE(s.setFromText("engine.frame_rate", c.value));
        EXPECT_TRUE(log.contains(LogLevel::Error, "is outside 1 to 1000"));
        EXPECT_EQ(s.getInt("engine.frame_rate"), 30);
    }
    Settings s = makeSettings();
    // Declaring the key again with the same type is allowed, and adds the range 0 to 10 to it.
    s.declare("ads.load_delay", 0.5, "seconds before an ad is loaded", 0.0, 10.0);
    LogCapture log;
    // TOML accepts nan and inf as numbers, so the range check has to stop them. nan compares false
    // with both ends, so asking only whether it is below 0 or above 10 would let it through.
    for (const char* bad : {"-0.5", "10.5", "nan", "inf"}) {
        SCOPED_TRACE(bad);
        ASSERT_TRUE(s.loadString(std::string("[ads]\nload_delay = ") + bad, "settings.toml"));
        EXPECT_TRUE(log.contains(LogLevel::Warning, "is outside 0 to 10"));
        EXPECT_DOUBLE_EQ(s.getDouble("ads.load_delay"), 0.5);
        // Without this, a later value could pass on the warning left by the one before.
        log.clear();
    }
    // The upper end belongs to the range, and a whole number will do for it.
    ASSERT_TRUE(s.loadString("[ads]\nload_delay = 10", "settings.toml"));
    EXPECT_DOUBLE_EQ(s.getDouble("ads.load_delay"), 10.0);
}

}  // namespace
}  // namespace engine
