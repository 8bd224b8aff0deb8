/*
 * Feeds scripted keys, touches and mouse moves into a World's InputSystem and checks what game
 * code reads frame by frame. Events wait in a source until a HeadlessDriver advances a frame; the
 * state then stays fixed for the physics, frame and late callbacks of that frame. Tests therefore
 * follow one rhythm: feed, advance, read. Most read the InputSystem directly, while a few go
 * through the static Input facade, which finds the current World or falls back to neutral values.
 * LogCapture counts the warnings that bad input must leave behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/FrameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

using namespace engine;

namespace {

// The members are built in this order and depend on it: input and driver need the world, and
// script is taken from input. A fresh world per test means no key or finger carries over.
struct InputFixture : ::testing::Test {
    World world;
    InputSystem& input = world.service<InputSystem>();
    HeadlessDriver driver{world};
    ScriptedInput& script = input.script();

    void frame() { driver.advanceFrames(1); }
};

// Writes down what each callback of a frame reads, and may feed input from
// inside a frame the way the bot does.
class InputProbe : public Component {
    ENGINE_COMPONENT(InputProbe, Component)
public:
    std::vector<std::string> seen;
    bool pressInFrame = false;

    void note(const char* where) {
        // Gives entries such as "step:Z0": the callback, Z if the key went down this frame or a
        // dash if not, then the number of touches.
        seen.push_back(std::string(where) + ":" + (Input::getKeyDown(KeyCode::Z) ? "Z" : "-") +
                       std::to_string(Input::touchCount()));
    }
    void onPhysicsStep() override { note("step"); }
    void onFrame() override {
        note("frame");
        // Runs after the note above, and clears the flag first so that the feed happens in one
        // frame only. A leak into the running frame would show in the late callback.
        if (pressInFrame) {
            pressInFrame = false;
            world().service<InputSystem>().script().press(KeyCode::Z);
            world().service<InputSystem>().script().touchBegin(0, {5, 5});
        }
    }
    void onLateFrame() override { note("late"); }
};

// Joins finger and phase in list order, as in "0Began 1Ended", so one comparison checks the count,
// the order and the phases together.
std::string phases(const InputSystem& in) {
    std::string out;
    for (const Touch& t : in.touches())
        out += (out.empty() ? "" : " ") + std::to_string(t.fingerId) + touchPhaseName(t.phase);
    return out;
}

}  // namespace

ENGINE_CLASS_TABLE(InputProbe, (void)b)

TEST_F(InputFixture, KeysAreHeldPressedAndReleasedFrameByFrame) {
    script.press(KeyCode::Z);
    EXPECT_FALSE(input.getKey(KeyCode::Z)) << "nothing changes before the next frame";
    struct Expect {
        bool held, down, up;
    };
    // Down and up are edges that last one frame, while held stays true from the press until the
    // frame of the release.
    auto check = [&](Expect e) {
        EXPECT_EQ(input.getKey(KeyCode::Z), e.held);
        EXPECT_EQ(input.getKeyDown(KeyCode::Z), e.down);
        EXPECT_EQ(input.getKeyUp(KeyCode::Z), e.up);
    };
    frame();
    check({true, true, false});
    EXPECT_TRUE(input.anyKeyDown());
    frame();
    check({true, false, false});
    script.press(KeyCode::Z);  // a repeat while held changes nothing
    frame();
    check({true, false, false});
    script.release(KeyCode::Z);
    frame();
    check({false, false, true});
    frame();
    check({false, false, false});
    EXPECT_FALSE(input.anyKey());
}

TEST_F(InputFixture, APressBetweenTwoFramesIsNeverLost) {
    // A key changes state at most once per frame, and further changes wait their turn. Space
    // pressed, released and pressed again takes three frames: down, up, down. F and Space do not
    // hold each other up, so both go down in the first frame.
    script.tap(KeyCode::F);
    script.press(KeyCode::Space);
    script.release(KeyCode::Space);
    script.press(KeyCode::Space);
    const char* expected[] = {"F down, Space down", "F up, Space up", "Space down", ""};
    for (const char* e : expected) {
        frame();
        std::string got;
        for (KeyCode k : {KeyCode::F, KeyCode::Space}) {
            if (input.getKeyDown(k)) got += std::string(got.empty() ? "" : ", ") + keyCodeName(k) + " down";
            if (input.getKeyUp(k)) got += std::string(got.empty() ? "" : ", ") + keyCodeName(k) + " up";
        }
        EXPECT_EQ(got, e);
    }
    // The last queued change for Space was a press, so it is still held after the quiet fourth
    // frame.
    EXPECT_TRUE(input.getKey(KeyCode::Space));
}

TEST_F(InputFixture, NamedButtonsAndAxes) {
    struct Case {
        std::vector<KeyCode> keys;
        bool fire1, jump;
        float horizontal, vertical;
    };
    // Opposite keys cancel out: A and D together give 0. W with RightArrow shows that the two axes
    // are read independently.
    const Case cases[] = {
        {{KeyCode::Mouse0}, true, false, 0, 0},
        {{KeyCode::LeftControl}, true, false, 0, 0},
        {{KeyCode::Space}, false, true, 0, 0},
        {{KeyCode::D}, false, false, 1, 0},
        {{KeyCode::LeftArrow}, false, false, -1, 0},
        {{KeyCode::A, KeyCode::D}, false, false, 0, 0},
        {{KeyCode::W, KeyCode::RightArrow}, false, false, 1, 1},
        {{KeyCode::DownArrow}, false, false, 0, -1},
    };
    for (const Case& c : cases) {
        for (KeyCode k : c.keys) script.press(k);
        frame();
        SCOPED_TRACE(keyCodeName(c.keys.front()));
        EXPECT_EQ(input.getButton("Fire1"), c.fire1);
        EXPECT_EQ(input.getButtonDown("Fire1"), c.fire1);
        EXPECT_EQ(input.getButton("Jump"), c.jump);
        EXPECT_EQ(input.getAxis("Horizontal"), c.horizontal);
        EXPECT_EQ(input.getAxis("Vertical"), c.vertical);
        // Releasing and advancing a frame leaves the next case with no held keys, and gives the
        // frame in which getButtonUp can be seen.
        for (KeyCode k : c.keys) script.release(k);
        frame();
        EXPECT_EQ(input.getButtonUp("Fire1"), c.fire1);
        EXPECT_FALSE(input.getButton("Fire1"));
    }
    EXPECT_EQ(input.getMouseButton(0), false);

    input.bindButton("Jump", {KeyCode::J});
    script.press(KeyCode::J);
    frame();
    EXPECT_TRUE(input.getButtonDown("Jump"));

    // Three lookups give two warnings, since the second question about "Fire9" is not reported
    // again. Unknown names read as not pressed and as axis 0.
    LogCapture log;
    EXPECT_FALSE(input.getButton("Fire9"));
    EXPECT_FALSE(input.getButtonDown("Fire9"));
    EXPECT_EQ(input.getAxis("Sideways"), 0.0f);
    EXPECT_EQ(log.count(LogLevel::Warning), 2u) << "one warning per unknown name";
    EXPECT_TRUE(log.contains("\"Fire9\""));
}

TEST_F(InputFixture, ATouchGoesThroughItsPhasesAndEndedIsSeenForOneFrame) {
    script.touchBegin(3, {100, 200});
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    Touch t = input.touches()[0];
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, Vector2(100, 200));
    EXPECT_EQ(t.deltaPosition, Vector2(0, 0));
    frame();
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
    script.touchMove(3, {110, 190});
    // From (100, 200) by way of (110, 190) to (130, 180): the frame reports one Moved touch with
    // the whole delta of (30, -20).
    script.touchMove(3, {130, 180});  // moves of one frame add up
    frame();
    t = input.touches()[0];
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.deltaPosition, Vector2(30, -20));
    frame();
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(input.touches()[0].deltaPosition, Vector2(0, 0));
    // An end with a position still reports its last stretch: x goes from 130 to 140, so the Ended
    // touch carries a delta of (10, 0).
    script.touchEnd(3, Vector2{140, 180});
    frame();
    t = input.touches()[0];
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_EQ(t.deltaPosition, Vector2(10, 0));
    frame();
    EXPECT_EQ(input.touchCount(), 0);

    // A tap shorter than a frame still shows both of its ends, and a cancel
    // without a position keeps the last one.
    script.touchBegin(0, {1, 1});
    // The end of finger 0 is held back one frame so that its Began can be read, yet finger 1, fed
    // after it, still begins at once.
    script.touchEnd(0);
    script.touchBegin(1, {9, 9});
    frame();
    EXPECT_EQ(phases(input), "0Began 1Began");
    script.touchCancel(1);
    frame();
    EXPECT_EQ(phases(input), "0Ended 1Canceled");
    EXPECT_EQ(input.touches()[1].position, Vector2(9, 9));
    frame();
    EXPECT_EQ(phases(input), "");
}

TEST_F(InputFixture, TouchesAreListedInTheOrderTheFingersWentDown) {
    script.touchBegin(5, {10, 10});
    frame();
    script.touchBegin(2, {20, 20});
    frame();
    // Finger 5 comes before finger 2 because it went down first; the numbers do not decide the
    // order. After lifting and returning it goes to the back.
    EXPECT_EQ(phases(input), "5Stationary 2Began");
    script.touchEnd(5);
    frame();
    script.touchBegin(5, {30, 30});  // the same finger again, after it was gone
    frame();
    EXPECT_EQ(phases(input), "2Stationary 5Began");

    // Without multi-touch a second finger is ignored while it stays down.
    script.touchEnd(2);
    script.touchEnd(5);
    // Two frames are needed: the first still lists both fingers as Ended, the second drops them.
    // Only then is the list empty for the part below.
    frame();
    frame();
    input.setMultiTouchEnabled(false);
    script.touchBegin(0, {1, 1});
    frame();
    script.touchBegin(1, {2, 2});
    frame();
    script.touchEnd(0);
    // Finger 1 went down while finger 0 was held, so its move is ignored too, even though finger 0
    // lifts in the same frame.
    script.touchMove(1, {3, 3});
    frame();
    EXPECT_EQ(phases(input), "0Ended");
    frame();
    EXPECT_EQ(input.touchCount(), 0) << "finger 1 stays ignored until it lifts";
    script.touchEnd(1);
    script.touchBegin(2, {4, 4});
    frame();
    EXPECT_EQ(phases(input), "2Began");
}

TEST_F(InputFixture, DragsRunOverTimeAlongTheirPath) {
    // 0.5 s at 1/60: begins, moves for 30 frames, ends one frame later.
    script.drag({100, 100}, {400, 160}, 0.5);
    frame();
    EXPECT_EQ(phases(input), "0Began");
    Vector2 travelled{0};
    int moves = 0;
    for (int i = 0; i < 30; ++i) {
        // The 30 moves cover (300, 60), so each is about (10, 2). The sum is compared with a
        // tolerance because the rounding of the float steps adds up.
        frame();
        ASSERT_EQ(input.touchCount(), 1);
        EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
        travelled += input.touches()[0].deltaPosition;
        ++moves;
    }
    EXPECT_EQ(input.touches()[0].position, Vector2(400, 160));
    EXPECT_NEAR(travelled.x, 300, 1e-3f);
    EXPECT_NEAR(travelled.y, 60, 1e-3f);
    // The finger has arrived but not lifted; the script stays busy until the Ended frame.
    EXPECT_TRUE(script.busy());
    frame();
    EXPECT_EQ(phases(input), "0Ended");
    EXPECT_EQ(input.touches()[0].position, Vector2(400, 160));
    EXPECT_FALSE(script.busy());
    frame();
    EXPECT_EQ(input.touchCount(), 0);

    // By frames, evenly by length along a bent path, at time scale 0, while
    // another hand holds the fire button.
    world.setTimeScale(0);
    // The path is 200 long, so 4 frames cover 50 each and the corner falls exactly on the second
    // point. Finger 1 is used, and time scale 0 must not stop the script.
    script.dragFrames({{0, 0}, {100, 0}, {100, 100}}, 4, 1);
    script.hold(KeyCode::Mouse0, 3.0 / 60);
    frame();
    EXPECT_TRUE(input.getButtonDown("Fire1"));
    const Vector2 points[] = {{50, 0}, {100, 0}, {100, 50}, {100, 100}};
    for (const Vector2& p : points) {
        frame();
        EXPECT_EQ(input.touches()[0].position, p);
    }
    EXPECT_FALSE(input.getButton("Fire1")) << "held for three frames";
    frame();
    EXPECT_EQ(phases(input), "1Ended");
}

TEST_F(InputFixture, EveryCallbackOfAFrameSeesTheSameInput) {
    // A second driver on the same world with a longer frame. Both physics steps must see the same
    // key-down edge, so input is taken in once per frame, before the first step.
    HeadlessDriver slow(world, 0.04);  // two physics steps per frame
    auto* probe = world.createObject("probe").addComponent<InputProbe>();
    script.press(KeyCode::Z);
    slow.advanceFrames(1);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"step:Z0", "step:Z0", "frame:Z0", "late:Z0"}));

    // Input fed in the middle of a frame waits for the next one.
    probe->seen.clear();
    probe->pressInFrame = true;
    script.release(KeyCode::Z);
    // The release makes the first frame read "-". The press and touch fed inside its frame
    // callback appear from the first physics step of the second frame.
    slow.advanceFrames(2);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"step:-0", "step:-0", "frame:-0", "late:-0", "step:Z1",
                                                     "step:Z1", "frame:Z1", "late:Z1"}));
}

TEST_F(InputFixture, MouseAndOtherSources) {
    struct Window : InputSource {
        // Tests fill this list by hand. Polling hands the events over and clears it, so none is
        // delivered twice.
        std::vector<InputEvent> next;
        void poll(double, std::vector<InputEvent>& out) override {
            out.insert(out.end(), next.begin(), next.end());
            next.clear();
        }
    } window;
    // The source is registered as the object itself, not a copy: later pushes into window.next
    // still arrive. It has to stay alive until removeSource.
    input.addSource(window);
    window.next.push_back(InputEvent{InputEvent::Type::MouseMove, KeyCode::None, 0, {640, 360}});
    window.next.push_back(InputEvent{InputEvent::Type::KeyDown, KeyCode::Mouse1});
    frame();
    EXPECT_EQ(input.mousePosition(), Vector2(640, 360));
    EXPECT_EQ(input.mouseDelta(), Vector2(640, 360));
    EXPECT_TRUE(input.getMouseButtonDown(1));
    EXPECT_FALSE(input.getMouseButton(7));
    script.moveMouse({600, 400});
    frame();
    // The delta is measured against the previous frame: 600 - 640 = -40 and 400 - 360 = 40. The
    // frame after, without a move, reads zero.
    EXPECT_EQ(input.mouseDelta(), Vector2(-40, 40));
    frame();
    EXPECT_EQ(input.mouseDelta(), Vector2(0, 0));
    input.removeSource(window);
    window.next.push_back(InputEvent{InputEvent::Type::KeyUp, KeyCode::Mouse1});
    frame();
    EXPECT_TRUE(input.getMouseButton(1)) << "a removed source is not polled";

    // post reaches the system without a registered source, so it can lift the button whose release
    // stayed behind in the removed window.
    input.post(InputEvent{InputEvent::Type::KeyUp, KeyCode::Mouse1});
    frame();
    EXPECT_TRUE(input.getMouseButtonUp(1));
}

TEST_F(InputFixture, BadEventsAreReportedAndChangeNothing) {
    LogCapture log;
    // Six bad inputs for six warnings: a move and an end for a finger that is not down, a negative
    // finger, a position that is not a number, an empty path and a mouse move with a bad
    // coordinate. The capture starts before them to count them all.
    script.touchMove(4, {1, 1});
    script.touchEnd(4);
    script.touchBegin(-1, {1, 1});
    script.touchBegin(0, {std::nanf(""), 1});
    script.drag(std::vector<Vector2>{}, 1);
    script.moveMouse({1, std::nanf("")});
    frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(input.mousePosition(), Vector2(0, 0));
    EXPECT_EQ(log.count(LogLevel::Warning), 6u);

    // A second begin for a finger that is down is taken as a move.
    script.touchBegin(0, {10, 10});
    frame();
    script.touchBegin(0, {15, 10});
    frame();
    EXPECT_EQ(phases(input), "0Moved");
    EXPECT_TRUE(log.contains("already down"));

    // Losing focus lifts everything, once.
    script.press(KeyCode::W);
    // The drag is meant to last 5 seconds but runs for one frame only. releaseAll must drop the
    // rest of it, or finger 1 would keep moving.
    script.drag({0, 0}, {10, 10}, 5, 1);
    frame();
    input.releaseAll();
    frame();
    EXPECT_TRUE(input.getKeyUp(KeyCode::W));
    EXPECT_EQ(phases(input), "0Ended 1Ended");
    EXPECT_FALSE(script.busy());
    frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.anyKey());
}

TEST_F(InputFixture, TheFacadeReadsTheCurrentWorld) {
    script.press(KeyCode::Z);
    script.touchBegin(7, {3, 4});
    frame();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Z));
    EXPECT_TRUE(Input::getKey("z"));
    EXPECT_TRUE(Input::getKeyDown("Z"));
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 7);
    Input::setMultiTouchEnabled(false);
    EXPECT_FALSE(input.multiTouchEnabled());

    LogCapture log;
    EXPECT_FALSE(Input::getKey("Hyperspace"));
    EXPECT_TRUE(log.contains("\"Hyperspace\""));
    // With one touch down, index 1 is out of range. The answer is a placeholder with finger -1 and
    // phase Canceled plus a log entry, so callers need not expect a throw.
    const Touch none = Input::getTouch(1);
    EXPECT_EQ(none.fingerId, -1);
    EXPECT_EQ(none.phase, TouchPhase::Canceled);
    EXPECT_TRUE(log.contains("touch 1"));
}

TEST(InputWithoutWorld, NothingIsPressedOrTouched) {
    // Guards the precondition: a world left alive by another test would make the facade read that
    // one instead of its fallbacks.
    ASSERT_EQ(World::currentOrNull(), nullptr);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::getKey(KeyCode::Space));
    EXPECT_FALSE(Input::getButton("Fire1"));
    EXPECT_EQ(Input::getAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::mousePosition(), Vector2(0, 0));
    LogCapture log;
    Input::setMultiTouchEnabled(true);
    EXPECT_TRUE(log.contains("no world exists"));
}

TEST(InputNames, KeysAndPhasesReadAsText) {
    // Names must survive the round trip from value 1 upward. Value 0 is left out, and the table
    // below expects the text "None" to parse to nothing.
    for (int i = 1; i < kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(parseKeyCode(keyCodeName(key)), key) << keyCodeName(key);
    }
    struct Case {
        const char* text;
        std::optional<KeyCode> key;
    };
    // Parsing ignores case and accepts short forms: "Left" means the arrow key and "5" the digit
    // in the main row. Unknown or empty text gives no value, not a default key.
    const Case cases[] = {
        {"z", KeyCode::Z},         {"Z", KeyCode::Z},           {"5", KeyCode::Alpha5},     {"space", KeyCode::Space},
        {"Left", KeyCode::LeftArrow}, {"enter", KeyCode::Return}, {"ESC", KeyCode::Escape},   {"mouse0", KeyCode::Mouse0},
        {"ctrl", KeyCode::LeftControl}, {"None", std::nullopt},   {"", std::nullopt},         {"zz", std::nullopt},
        {"?", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseKeyCode(c.text), c.key) << c.text;
    for (TouchPhase p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended,
                         TouchPhase::Canceled})
        EXPECT_EQ(parseTouchPhase(touchPhaseName(p)), p);
    EXPECT_EQ(parseTouchPhase("cancelled"), TouchPhase::Canceled);
    EXPECT_EQ(parseTouchPhase("began"), TouchPhase::Began);
    EXPECT_FALSE(parseTouchPhase("pressed").has_value());
}
