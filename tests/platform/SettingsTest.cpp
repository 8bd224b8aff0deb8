#include "platform/core/Settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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
    s.declare("ads.fill", true, "whether ad requests are filled");
    s.declare("ads.load_delay", 0.5, "seconds before an ad is loaded");
    s.declare("ads.unit_id", "test-unit", "ad unit identifier");
    s.declare("speed", 1.0, "a key at the top level");
    return s;
}

void expectDefaults(const Settings& s) {
    EXPECT_EQ(s.getInt("engine.frame_rate"), 60);
    EXPECT_EQ(s.getInt("engine.seed"), 1);
    EXPECT_EQ(s.getString("log.level"), "warning");
    EXPECT_TRUE(s.getBool("ads.fill"));
    EXPECT_DOUBLE_EQ(s.getDouble("ads.load_delay"), 0.5);
    EXPECT_EQ(s.getString("ads.unit_id"), "test-unit");
}

class TempFile {
public:
    explicit TempFile(std::string_view text) {
        std::string pattern = (fs::path(::testing::TempDir()) / "settings-XXXXXX").string();
        int fd = ::mkstemp(pattern.data());
        if (fd < 0) throw std::runtime_error("mkstemp failed");
        ::close(fd);
        path_ = pattern;
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~TempFile() {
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
    EXPECT_TRUE(s.loadFile(fs::path(::testing::TempDir()) / "no-such-dir" / "settings.toml"));
    EXPECT_TRUE(log.lines().empty());
    expectDefaults(s);
    EXPECT_EQ(s.keys(), (std::vector<std::string>{"ads.fill", "ads.load_delay", "ads.unit_id", "engine.frame_rate",
                                                  "engine.seed", "log.level", "speed"}));
    EXPECT_FALSE(s.description("engine.frame_rate").empty());

    const auto engineKeys = Settings::current().keys();
    for (const char* key : {"engine.frame_rate", "engine.seed", "log.level"})
        EXPECT_NE(std::find(engineKeys.begin(), engineKeys.end(), key), engineKeys.end()) << key;
}

TEST(SettingsTest, FileValuesOverrideDefaultsAndTheCommandLineOverridesBoth) {
    Settings s = makeSettings();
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
    EXPECT_TRUE(s.set("ads.load_delay", 3));
    EXPECT_TRUE(s.setFromText("engine.seed", "42"));
    EXPECT_TRUE(s.setFromText("ads.fill", "true"));
    EXPECT_TRUE(s.setFromText("log.level", "log"));
    // A file loaded after the command line does not undo it.
    ASSERT_TRUE(s.loadString("[engine]\nframe_rate = 15\nseed = 3\n", "late.toml"));
    EXPECT_EQ(s.getInt("engine.frame_rate"), 120);
    EXPECT_EQ(s.getInt("engine.seed"), 42);
    EXPECT_DOUBLE_EQ(s.getDouble("ads.load_delay"), 3.0);
    EXPECT_TRUE(s.getBool("ads.fill"));
    EXPECT_EQ(s.getString("log.level"), "log");

    // Overrides that do not fit are refused with an error and change nothing.
    log.clear();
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
    ASSERT_TRUE(s.loadString("[engine]\nframe_rat = 30\nseed = 9\n[extra]\nthing = 1\n[extra.deeper]\nx = 'y'\n",
                             "settings.toml"));
    EXPECT_EQ(log.count(LogLevel::Warning), 3u);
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
    EXPECT_EQ(s.getInt("log.level"), 0);
    EXPECT_EQ(s.getString("engine.frame_rate"), "");
    EXPECT_FALSE(s.getBool("ads.fill_rate"));
    EXPECT_DOUBLE_EQ(s.getDouble("engine.seed"), 0.0);
    // Redeclaring with another type is refused; the first declaration stands.
    s.declare("engine.frame_rate", "sixty", "wrong");
    EXPECT_EQ(log.count(LogLevel::Error), 5u);
    EXPECT_TRUE(log.contains(LogLevel::Error, "\"ads.fill_rate\""));
    EXPECT_EQ(s.getInt("engine.frame_rate"), 60);
}

}  // namespace
}  // namespace engine
