// The input timeline's lines: what each becomes, and a clear reason for a
// line that cannot be played.

#include <gtest/gtest.h>

#include "platform/window/InputScript.h"

namespace {

using engine::InputScript;
using Kind = engine::ScriptEvent::Kind;

// The script is written out of order, frame 30 before frame 10, and the events come back sorted by
// frame. The drag gives four of the nine (press, two moves, release); the comment and the blank
// line give none.
TEST(InputScript, LinesBecomeEventsInFrameOrderAndADragIsPressMovesRelease) {
    std::string problem;
    const auto script = InputScript::parse(
        "# aim, then fire\n"
        "30 key F   # held\n"
        "10 drag 100 200 110 180 2\n"
        "31 keyup F\n"
        "40 screenshot shot.png\n"
        "\n"
        "50 rightpress\n"
        "50 wheel -2\n",
        "/pictures", problem);
    ASSERT_TRUE(script) << problem;
    const auto& e = script->events();
    // Stops the test here on a wrong count, since the lines below index up to e[8].
    ASSERT_EQ(e.size(), 9u);
    EXPECT_EQ(e[0].kind, Kind::Press);
    EXPECT_EQ(e[0].frame, 10);
    EXPECT_EQ(e[0].x, 100);
    EXPECT_EQ(e[1].kind, Kind::Move);
    EXPECT_EQ(e[1].frame, 11);
    // Halfway through two moves: x 100 + 10 / 2 = 105, y 200 - 20 / 2 = 190. The second move
    // reaches the end point, and the release follows a frame later.
    EXPECT_EQ(e[1].x, 105);
    EXPECT_EQ(e[1].y, 190);
    EXPECT_EQ(e[2].frame, 12);
    EXPECT_EQ(e[2].y, 180);
    EXPECT_EQ(e[3].kind, Kind::Release);
    EXPECT_EQ(e[3].frame, 13);
    EXPECT_EQ(e[4].kind, Kind::KeyDown);
    EXPECT_EQ(e[4].key, engine::KeyCode::F);
    EXPECT_EQ(e[5].kind, Kind::KeyUp);
    // A relative picture name is placed under the folder handed to parse.
    EXPECT_EQ(e[6].file, std::filesystem::path("/pictures/shot.png"));
    // Events of the same frame keep the order in which they were written.
    EXPECT_EQ(e[7].kind, Kind::RightPress);
    EXPECT_EQ(e[8].kind, Kind::Wheel);
    EXPECT_EQ(e[8].x, -2);
    EXPECT_EQ(script->lastFrame(), 50);
}

TEST(InputScript, ALineThatCannotBePlayedIsRefusedByItsNumber) {
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"0 move 1 1", "line 1: \"0\" is not a frame number"},
        {"x move 1 1", "line 1: \"x\" is not a frame number"},
        {"5", "line 1: a frame number without an event"},
        {"5 hop", "line 1: \"hop\" is not an event"},
        {"# fine\n5 move 1", "line 2: move needs a point"},
        {"5 press -1 4", "line 1: press needs a point"},
        {"5 drag 1 1 2 2", "line 1: drag needs"},
        {"5 key NoSuchKey", "line 1: key needs a key name"},
        {"5 keyup Mouse1", "line 1: \"Mouse1\" is no key of the keyboard"},
        {"5 wheel 1000", "line 1: wheel needs"},
        {"5 screenshot", "line 1: screenshot needs a file"},
        {"5 rightpress now", "line 1: \"now\" is more than rightpress takes"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so an earlier message cannot satisfy a later one.
        std::string problem;
        EXPECT_FALSE(InputScript::parse(c.text, ".", problem)) << c.text;
        // rfind from position 0 matches only at the start, so `why` may be just the beginning of
        // the message.
        EXPECT_EQ(problem.rfind(c.why, 0), 0u) << c.text << " gave: " << problem;
    }
    std::string problem;
    EXPECT_FALSE(InputScript::load("/no/such/script.txt", problem));
    EXPECT_NE(problem.find("/no/such/script.txt"), std::string::npos) << problem;
}

}  // namespace
