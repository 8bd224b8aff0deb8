// The real program in a window under Xvfb, its last frame read back: pixels
// that a renderer which lost the camera, the fill amount, the font or the
// scope would get wrong.

#include <gtest/gtest.h>

#include <cmath>

#include "render/Screenshot.h"

namespace rendertest {
namespace {

using testsupport::TempDir;

// Centre of the 1280 × 720 screen, y from the top.
constexpr int kCx = 640, kCy = 360;

#define TAKE_OR_SKIP(run)                                                                 \
    if (!(run).skipReason.empty()) GTEST_SKIP() << (run).skipReason;                      \
    ASSERT_EQ((run).process.status, 0) << (run).process.out << (run).process.err;         \
    ASSERT_TRUE((run).picture) << "no readable screenshot";                               \
    ASSERT_EQ((run).picture->width, 1280);                                                \
    ASSERT_EQ((run).picture->height, 720)

// The bot has scoped in and turned onto the first soldier (it fires on the
// next frames): the sight is round, black around, clear inside, and the
// soldier's colour is under the reticle.
TEST(Screenshot, ZoomedViewIsARoundSightOnTheSoldierTheBotAimsAt) {
    TempDir dir;
    ShotRun run = takeScreenshot(dir.path(), {"--level", "1", "--autoplay"}, 86);
    TAKE_OR_SKIP(run);
    const Picture& p = *run.picture;
    // The surround: corners and the screen's sides beside the circle.
    for (auto [x, y] : {std::pair{5, 5}, {1274, 5}, {5, 714}, {1274, 714}, {150, kCy + 100}, {1130, kCy - 100}})
        EXPECT_TRUE(black(p.at(x, y))) << "surround at " << x << ", " << y;
    // Inside the circle, off the reticle's lines: the scene, not black.
    const float r = 0.46f * 720;
    for (float f : {0.3f, 0.6f, 0.9f})
        for (auto [dx, dy] : {std::pair{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) {
            const int x = kCx + int(float(dx) * f * r * 0.707f), y = kCy + int(float(dy) * f * r * 0.707f);
            EXPECT_FALSE(black(p.at(x, y))) << "sight at " << x << ", " << y;
        }
    // Just outside the rim it is black again, so the circle has its size.
    const int out = int(1.04f * r * 0.707f);
    EXPECT_TRUE(black(p.at(kCx + out, kCy + out)));
    EXPECT_GT(p.count(kCx - 8, kCy - 8, kCx + 8, kCy + 8, soldierRed), 6) << "no soldier under the reticle";
}

// Without the scope the camera's view fills the screen: sky above, ground
// below; the crosshair's white strokes stand around a clear middle; the
// health bar is full, from its left end to its right end and no further.
TEST(Screenshot, HipViewShowsSkyGroundCrosshairAndAFullHealthBar) {
    TempDir dir;
    ShotRun run = takeScreenshot(dir.path(), {"--level", "1"}, 30);
    TAKE_OR_SKIP(run);
    const Picture& p = *run.picture;
    const Pixel sky = p.at(400, 100), ground = p.at(400, 650);
    EXPECT_GT(sky.b, sky.r + 40) << "sky";
    EXPECT_GT(ground.g, ground.b + 30) << "ground";
    EXPECT_FALSE(black(p.at(5, 5)));
    // The crosshair: 48 units square at the centre, strokes from 0.3 of its
    // half-size outwards.
    for (auto [x, y] : {std::pair{kCx, kCy - 15}, {kCx, kCy + 15}, {kCx - 15, kCy}, {kCx + 15, kCy}})
        EXPECT_TRUE(white(p.at(x, y))) << "crosshair stroke at " << x << ", " << y;
    EXPECT_FALSE(white(p.at(kCx + 3, kCy + 3))) << "the crosshair's middle is clear";
    // The health bar: 260 × 24 at (-480, -320) from the centre.
    const int barY = kCy + 320;
    EXPECT_TRUE(healthGreen(p.at(33, barY)));
    EXPECT_TRUE(healthGreen(p.at(287, barY)));
    EXPECT_FALSE(healthGreen(p.at(294, barY)));
    EXPECT_FALSE(healthGreen(p.at(33, barY - 16)));
}

// Level 2's briefing is up while the game waits for the player: its text is
// drawn in the text's rect (glyph pixels, not just the sky behind it).
TEST(Screenshot, BriefingTextIsDrawn) {
    TempDir dir;
    ASSERT_TRUE(unlockCareer(dir.path(), 2));
    ShotRun run = takeScreenshot(dir.path(), {"--level", "2"}, 90);
    TAKE_OR_SKIP(run);
    const Picture& p = *run.picture;
    // The first line of the briefing, above the crosshair.
    const int glyphs = p.count(190, 240, 1090, 300, white);
    EXPECT_GT(glyphs, 400) << "briefing text";
    // And only where the text is: the sky above the title is bare.
    EXPECT_EQ(p.count(190, 160, 380, 230, white), 0);
}

// A squad level's soldiers are marked on the minimap: red icons inside the
// map's frame (220 units square at 10, 50 from the top left), the frame's
// ground around them, and none of that red on the main view's ground.
TEST(Screenshot, SquadLevelMarksItsSoldiersOnTheMinimap) {
    TempDir dir;
    ASSERT_TRUE(unlockCareer(dir.path(), 20));
    ShotRun run = takeScreenshot(dir.path(), {"--level", "5"}, 60);
    TAKE_OR_SKIP(run);
    const Picture& p = *run.picture;
    // Pure red, brighter than any soldier's lit red.
    auto icon = [](const Pixel& c) { return c.r > 210 && c.g < 40 && c.b < 40; };
    EXPECT_GT(p.count(10, 50, 229, 269, icon), 300) << "no soldier icons in the map";
    EXPECT_GT(p.count(10, 50, 229, 269, [](const Pixel& c) { return c.g > c.r + 20 && c.g > c.b + 20; }), 20000)
        << "the map's ground";
    EXPECT_EQ(p.count(300, 372, 900, 560, icon), 0) << "an icon on the main view's ground";
}

}  // namespace
}  // namespace rendertest
