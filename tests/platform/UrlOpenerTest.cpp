#include "platform/device/UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "support/EnvVar.h"
#include "support/Process.h"

namespace engine {
namespace {

struct RefusedCase {
    const char* name;
    std::string link;
    const char* why;  // a fragment of the reason
};

const RefusedCase kRefused[] = {
    {"Empty", "", "empty"},
    {"FileScheme", "file:///etc/passwd", "\"file:\""},
    {"JavascriptScheme", "javascript:alert(1)", "\"javascript:\""},
    {"JavascriptMixedCase", "JaVaScRiPt:alert(1)", "\"javascript:\""},
    {"DataScheme", "data:text/html;base64,PHNjcmlwdD4=", "\"data:\""},
    {"OtherScheme", "ftp://example.com/x", "\"ftp:\""},
    {"NoScheme", "www.example.com/page", "scheme"},
    {"SchemeAfterSpaceTrick", " https://example.com", "character"},
    {"LeadingDash", "-https://example.com", "scheme"},
    {"OneSlash", "https:/example.com", "//"},
    {"NoHost", "https://", "no host"},
    {"NoHostBeforePath", "https:///path", "no host"},
    {"UserAndPassword", "https://user:secret@example.com/", "user name"},
    {"Newline", "https://example.com/\nforged log line", "control"},
    {"Tab", "https://example.com/\tx", "control"},
    {"Delete", "https://example.com/\x7f", "control"},
    {"Space", "https://example.com/a b", "character"},
    {"Quote", "https://example.com/\"x", "character"},
    {"Backslash", "https://example.com\\@evil.com", "character"},
    {"NonAscii", "https://ex\xc3\xa4mple.com/", "character"},
    {"BadEscape", "https://example.com/%zz", "escape"},
    {"CutEscape", "https://example.com/%4", "escape"},
    {"BadHostChar", "https://exa_mple.com/", "host name"},
    {"PortNotNumber", "https://example.com:http/", "port"},
    {"PortTooLarge", "https://example.com:99999/", "port"},
    {"PortZero", "https://example.com:0/", "port"},
    {"EmptyPort", "https://example.com:/", "port"},
    {"OpenIpv6", "https://[::1/", "not closed"},
    {"EmptyStoreLink", "market://", "names nothing"},
    {"StoreLinkOfAPackageWithASpace", UrlOpener::storeLink("com.example game"), "character"},
    {"StoreWithoutSlashes", "market:details?id=com.game", "//"},
    {"TooLong", "https://example.com/" + std::string(UrlOpener::kMaxLength, 'a'), "longer than"},
};

class UrlOpenerRefusalTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(UrlOpenerRefusalTest, IsRefusedWithAWarningAndNotRecorded) {
    const RefusedCase& c = GetParam();
    World world;
    UrlOpener& opener = world.service<UrlOpener>();
    LogCapture log;
    const std::optional<std::string> why = UrlOpener::refusal(c.link);
    ASSERT_TRUE(why.has_value());
    EXPECT_NE(why->find(c.why), std::string::npos) << *why;

    EXPECT_FALSE(opener.open(c.link));
    EXPECT_TRUE(opener.opened().empty());
    ASSERT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, *why));
    // The refused text never reaches the log raw: no forged lines.
    for (const LogLine& line : log.lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Links, UrlOpenerRefusalTest, testing::ValuesIn(kRefused),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(UrlOpenerTest, WebAndStoreLinksAreRecordedInOrderWithALogLine) {
    const std::string accepted[] = {
        "https://example.com/privacy.html",
        "HTTP://Example.COM:8080/a/b?x=1&y=%2F#top",
        "http://[2001:db8::1]:443/",
        "https://example.com",
        UrlOpener::storeLink("com.example.game"),
        "https://example.com/?q=$(touch%20x);'y'",
    };
    World world;
    UrlOpener& opener = world.service<UrlOpener>();
    LogCapture log;
    for (const std::string& link : accepted) {
        EXPECT_EQ(UrlOpener::refusal(link), std::nullopt) << link;
        EXPECT_TRUE(opener.open(link)) << link;
    }
    EXPECT_EQ(opener.opened(), std::vector<std::string>(std::begin(accepted), std::end(accepted)));
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
    EXPECT_TRUE(log.contains(LogLevel::Log, "link recorded, not opened in this run: market://details?id=com.example.game"));

    // A refused link between two good ones leaves the record as it was.
    opener.clearOpened();
    opener.open("https://a.example/");
    opener.open("javascript:void(0)");
    opener.open("https://b.example/");
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://a.example/", "https://b.example/"}));
}

// On a desktop the link reaches the opener as one argument: the characters
// a shell would act on arrive untouched. A stand-in xdg-open on PATH writes
// what it was given.
TEST(UrlOpenerTest, ADesktopHandsTheLinkToTheOpenerAsOneArgumentWithoutAShell) {
    testsupport::TempDir dir;
    const auto script = dir.path() / "xdg-open";
    const auto out = dir.path() / "args.txt";
    {
        std::ofstream s(script);
        s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << out.string() << "\"\n";
    }
    ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
    const char* path = std::getenv("PATH");
    const std::string searched = dir.path().string() + ":" + (path ? path : "/usr/bin:/bin");
    testsupport::EnvVar pathEnv("PATH", searched.c_str());
    testsupport::EnvVar display("DISPLAY", ":99");

    World world;
    UrlOpener& opener = world.service<UrlOpener>();
    const std::string link = "https://example.com/a?x=$(touch%20pwned);y='z'&z=`id`";
    ASSERT_TRUE(UrlOpener::refusal(link)) << "backquotes are not link characters";
    const std::string shellish = "https://example.com/a?x=$(touch%20pwned);y='z'&w=*";

    // Headless (the default) never starts anything.
    ASSERT_TRUE(opener.open(shellish));
    int status = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1) << "no child process in a headless run";

    opener.setDesktop(true);
    ASSERT_TRUE(opener.open(shellish));
    const pid_t child = ::waitpid(-1, &status, 0);
    ASSERT_GT(child, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(testsupport::readFile(out), "1\n" + shellish + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));

    // Store links have no desktop opener: they are recorded only.
    std::filesystem::remove(out);
    ASSERT_TRUE(opener.open("market://details?id=com.example.game"));
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
    EXPECT_FALSE(std::filesystem::exists(out));
    world.frame(1.0 / 60);
}

}  // namespace
}  // namespace engine
