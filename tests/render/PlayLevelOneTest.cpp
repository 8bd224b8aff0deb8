// Career level 1 played in the window as a person plays it: the right
// button scopes in, drags of the left button aim, F fires, and after the
// kill camera the result page's buttons are clicked. The timeline below was
// made by playing the level on the fixed frame time and looking at the
// pictures of its screenshot lines; a change to level 1's soldiers or to
// the look sensitivity moves them and the timeline has to be made again
// the same way (the pictures say where the aim went).

#include <gtest/gtest.h>

#include <string>

#include "render/Screenshot.h"

namespace rendertest {
namespace {

using testsupport::TempDir;

constexpr int kCx = 640, kCy = 360;

// The three soldiers, each with a drag onto his head and a shot; the view
// settles for two seconds after each drag, as a player waits for the sway.
const char* const kThreeKills = R"(
10 move 640 360
20 rightpress
21 rightrelease
60 screenshot scoped.png
70 drag 640 360 672 359 10
199 screenshot aimed.png
200 key F
206 keyup F
262 drag 640 360 690 360 10
400 key F
406 keyup F
472 drag 700 360 600 360 10
652 drag 640 360 602 360 10
790 key F
796 keyup F
900 screenshot killcam.png
1200 screenshot result.png
)";

bool dark(const Pixel& p) { return p.r < 90 && p.g < 90 && p.b < 100; }

TEST(PlayLevelOne, ScopeAimFireKillCameraResultPageAndItsButtonsWithTheMouseAndKeys) {
    struct Leave {
        const char* button;
        int x;
    };
    // The result page's two ways out; both leave the level for the menu.
    for (const Leave& leave : {Leave{"NEXT", 640}, Leave{"HOME", 240}}) {
        SCOPED_TRACE(leave.button);
        TempDir dir;
        // The picture comes before the menu greets the returning player with its follow-us panel.
        const std::string click = "1250 move " + std::to_string(leave.x) + " 610\n1251 press " + std::to_string(leave.x) +
                                  " 610\n1253 release " + std::to_string(leave.x) + " 610\n1330 screenshot after.png\n";
        ShotRun run = playScript(dir.path(), {"--level", "1"}, std::string(kThreeKills) + click);
        if (!run.skipReason.empty()) GTEST_SKIP() << run.skipReason;
        ASSERT_EQ(run.process.status, 0) << run.process.out << run.process.err;
        auto picture = [&](const char* name) {
            std::optional<Picture> p = readPng(dir.path() / name);
            EXPECT_TRUE(p && p->width == 1280 && p->height == 720) << name << " missing or of the wrong size";
            return p;
        };

        // The right button: the round sight with its black surround.
        const auto scoped = picture("scoped.png");
        ASSERT_TRUE(scoped);
        EXPECT_TRUE(black(scoped->at(5, 5)) && black(scoped->at(1274, 714))) << "the right button did not scope in";
        EXPECT_FALSE(black(scoped->at(kCx + 100, kCy - 100)));

        // The first drag put the first soldier's head under the reticle.
        const auto aimed = picture("aimed.png");
        ASSERT_TRUE(aimed);
        EXPECT_GT(aimed->count(kCx - 4, kCy - 6, kCx + 4, kCy + 2, soldierRed), 4) << "no soldier under the reticle";

        // Three head shots: the kill camera follows the last bullet, not
        // seen through the scope, and with the HUD gone.
        const auto killcam = picture("killcam.png");
        ASSERT_TRUE(killcam);
        for (auto [x, y] : {std::pair{5, 5}, {1274, 5}, {5, 714}, {1274, 714}})
            EXPECT_FALSE(black(killcam->at(x, y))) << "the scope's surround over the kill camera at " << x << ", " << y;
        EXPECT_EQ(killcam->count(30, 670, 290, 690, healthGreen), 0) << "the HUD over the kill camera";

        // The result page: no sight over it, its captions and figures
        // drawn on a dark ground.
        const auto result = picture("result.png");
        ASSERT_TRUE(result);
        // The dimmed ground shows through the page beside the sight's
        // circle as inside it (the surround would leave only the page's
        // own dark ground there).
        for (int x : {150, 1130}) {
            EXPECT_GT(result->at(x, 540).g, 24) << "the scope's surround over the result page at x " << x;
            EXPECT_NEAR(result->at(x, 540).g, result->at(kCx, 540).g, 6) << "at x " << x;
        }
        EXPECT_TRUE(dark(result->at(640, 160))) << "the result page has no ground of its own";
        EXPECT_GT(result->count(360, 225, 600, 255, white), 80) << "the KILLS caption";
        EXPECT_GT(result->count(360, 405, 600, 435, white), 80) << "the TOTAL REWARD caption";
        EXPECT_GT(result->count(770, 225, 830, 255, white), 20) << "the kill count";
        EXPECT_GT(result->count(560, 590, 720, 630, white), 40) << "the NEXT button's caption";
        EXPECT_GT(result->count(400, 40, 880, 80, white), 150) << "the page's title";

        // The click left the page, and the win was saved.
        const auto after = picture("after.png");
        ASSERT_TRUE(after);
        // (The menu's title stands where the first caption stood.)
        EXPECT_EQ(after->count(360, 405, 600, 435, white) + after->count(560, 590, 720, 630, white), 0)
            << leave.button << " did not leave the result page";
        const testsupport::ProcessResult unlock =
            testsupport::runLongshot({"--data-dir", dir.path().string(), "prefs", "get", "LEVELSUNLOCK"});
        EXPECT_EQ(unlock.out, "2\n") << "level 1 was not won and saved";
    }
}

// Level 1 has no briefing; from level 2 on the briefing waits, the game
// paused, until its CONTINUE button is clicked.
TEST(PlayBriefing, ClickingContinueClosesTheBriefingAndThePlayBegins) {
    TempDir dir;
    ASSERT_EQ(testsupport::runLongshot({"--data-dir", dir.path().string(), "prefs", "set", "LEVELSUNLOCK", "2"}).status, 0);
    ShotRun run = playScript(dir.path(), {"--level", "2"},
                             "90 screenshot briefing.png\n"
                             "95 move 640 610\n96 press 640 610\n98 release 640 610\n"
                             "130 screenshot playing.png\n");
    if (!run.skipReason.empty()) GTEST_SKIP() << run.skipReason;
    ASSERT_EQ(run.process.status, 0) << run.process.out << run.process.err;
    const std::optional<Picture> briefing = readPng(dir.path() / "briefing.png"), playing = readPng(dir.path() / "playing.png");
    ASSERT_TRUE(briefing && playing);
    // The briefing's first line, then not.
    EXPECT_GT(briefing->count(190, 240, 1090, 300, white), 400) << "no briefing to close";
    EXPECT_GT(briefing->count(560, 590, 720, 630, white), 40) << "no CONTINUE caption";
    EXPECT_LT(playing->count(190, 240, 1090, 300, white), 40) << "the click did not close the briefing";
    EXPECT_EQ(playing->count(560, 590, 720, 630, white), 0);
}

}  // namespace
}  // namespace rendertest
