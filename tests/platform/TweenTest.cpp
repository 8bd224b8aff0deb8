/*
 * Runs tweens in a headless world with frames of fixed length and checks where objects stand, when
 * callbacks run and what ends or delays a tween. Most tests share the Tweens fixture: they ask for
 * a tween, advance the driver with seconds and compare the transform, often exactly. The last two
 * build their own World, one to stop tweens while that world is torn down, the other to cast rays
 * at a tweened collider from a component's onFrame.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/FrameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tween.h"
#include "platform/core/ClassInfo.h"
#include "support/Recorder.h"

using namespace engine;
using testsupport::Recorder;

namespace {

// Frames of 1/8 s add up exactly, so positions can be compared exactly.
constexpr double kFrame = 0.125;

// The world comes first because the tween service and the driver are both taken from it;
// googletest builds a new fixture for each test, so no tween outlives its test.
struct Tweens : ::testing::Test {
    World world;
    TweenSystem& tweens = world.service<TweenSystem>();
    HeadlessDriver driver{world, kFrame};

    // Adding 0.5 before the cast rounds to the nearest whole frame: 0.5 s is exactly 4 frames,
    // while 0.4 s is 3.2 and runs only 3. Use multiples of 1/8 s to get the time asked for.
    void seconds(double s) { driver.advanceFrames(static_cast<long long>(s / kFrame + 0.5)); }
};

float angleBetween(const Quaternion& a, const Quaternion& b) { return math::angle(a, b); }

}  // namespace

TEST_F(Tweens, MoveToRunsOverItsTimeAndEndsExactlyOnTheTarget) {
    GameObject& box = world.createObject("box");
    box.transform().setPosition({0, 2, 0});
    // Designated initialisers must follow the declaration order of the option fields, and those
    // left out keep their defaults. Spell out the ease wherever a position part of the way is
    // compared.
    const TweenId id = Tween::moveTo(box, {8, 2, 4}, {.time = 1, .easeType = EaseType::linear});
    EXPECT_TRUE(Tween::isRunning(id));
    EXPECT_EQ(Tween::count(box), 1);
    seconds(0.5);
    EXPECT_EQ(box.transform().position(), Vector3(4, 2, 2));
    seconds(0.5);
    EXPECT_EQ(box.transform().position(), Vector3(8, 2, 4));
    EXPECT_FALSE(Tween::isRunning(id));
    EXPECT_EQ(Tween::count(box), 0);
}

TEST_F(Tweens, TenFramesOfATenthFinishAOneSecondTween) {
    // Ten times 0.1 adds up to a hair below 1.
    HeadlessDriver tenths(world, 0.1);
    GameObject& box = world.createObject("box");
    bool done = false;
    Tween::moveX(box, 1, {.time = 1, .easeType = EaseType::easeOutQuad, .onComplete = [&] { done = true; }});
    tenths.advanceFrames(9);
    EXPECT_FALSE(done);
    tenths.advanceFrames(1);
    // The end test has to allow for rounding in the summed time; a strict comparison with 1 would
    // need an eleventh frame.
    EXPECT_TRUE(done);
    EXPECT_EQ(box.transform().position().x, 1.0f);
}

TEST_F(Tweens, SpacesAndSingleAxes) {
    GameObject& parent = world.createObject("parent");
    // Moved away from the origin so that local and world coordinates differ: local (0, 10, 0) is
    // world (100, 10, 0).
    parent.transform().setPosition({100, 0, 0});
    GameObject& child = world.createObject("child", &parent);

    // Local: the coordinates under the parent.
    Tween::moveTo(child, {0, 10, 0}, {.time = 1, .easeType = EaseType::linear, .isLocal = true});
    // World, one axis: only z is driven; x and y stay free for others.
    GameObject& free = world.createObject("free");
    Tween::moveZ(free, 8, {.time = 1, .easeType = EaseType::linear});
    Tween::scaleY(free, 3, {.time = 1, .easeType = EaseType::linear});
    // Eight frames make the one second. Before each frame the loop writes x and y and hands z back
    // as it read it, so x must end at 7, the last value written, while z goes on to 8.
    for (int i = 0; i < 8; ++i) {
        free.transform().setPosition({float(i), 5, free.transform().position().z});
        driver.advanceFrames(1);
    }
    EXPECT_EQ(child.transform().localPosition(), Vector3(0, 10, 0));
    EXPECT_EQ(child.transform().position(), Vector3(100, 10, 0));
    EXPECT_EQ(free.transform().position(), Vector3(7, 5, 8));
    EXPECT_EQ(free.transform().localScale(), Vector3(1, 3, 1));

    // World space under a moved parent lands on the world target.
    GameObject& worldChild = world.createObject("worldChild", &parent);
    // No ease is named because only the end is checked, and the curves all end at 1.
    Tween::moveTo(worldChild, {1, 2, 3}, {.time = 0.5f});
    seconds(0.5);
    EXPECT_NEAR(math::distance(worldChild.transform().position(), {1, 2, 3}), 0, 1e-5f);
}

TEST_F(Tweens, FromTweensShowTheirStartAtOnceEvenThroughTheDelay) {
    GameObject& close = world.createObject("close");
    // A close button that scales in from (0, 0) after 2.5 s.
    Tween::scaleFrom(close, {0, 0, 0}, {.time = 0.5f, .delay = 2.5f, .easeType = EaseType::spring, .axes = Axes::XY});
    // z keeps its 1 because the tween is limited to the X and Y axes; without that limit the from
    // value would set it to 0.
    EXPECT_EQ(close.transform().localScale(), Vector3(0, 0, 1));
    seconds(2.5);
    EXPECT_EQ(close.transform().localScale(), Vector3(0, 0, 1));
    seconds(0.25);
    // Half-way through, spring is already at about 1.05, so the scale is well past this bound.
    EXPECT_GT(close.transform().localScale().x, 0.5f);
    seconds(0.25);
    EXPECT_EQ(close.transform().localScale(), Vector3(1, 1, 1));

    // A pop-up panel in from local y = 1000.
    GameObject& panel = world.createObject("panel");
    panel.transform().setLocalPosition({3, 0, 0});
    Tween::moveFrom(panel, {0, 1000, 0}, {.time = 0.4f, .easeType = EaseType::spring, .isLocal = true, .axes = Axes::Y});
    EXPECT_EQ(panel.transform().localPosition(), Vector3(3, 1000, 0));
    // 0.4 s is not a whole number of frames. The fourth frame passes the end by 0.1 s and must
    // still land exactly on the target.
    seconds(0.5);
    EXPECT_EQ(panel.transform().localPosition(), Vector3(3, 0, 0));
}

TEST_F(Tweens, AToTweenStartsFromWhereTheObjectIsWhenItsDelayEnds) {
    GameObject& board = world.createObject("board");
    Tween::moveX(board, 10, {.time = 1, .delay = 1, .easeType = EaseType::linear});
    seconds(0.5);
    EXPECT_EQ(board.transform().position().x, 0.0f) << "nothing moves during the delay";
    // Moved during the delay. The start is taken when the delay ends, so half-way lies between 4
    // and 10, at 7; a start noted at the request would give 5.
    board.transform().setPosition({4, 0, 0});
    seconds(0.5 + 0.5);
    EXPECT_EQ(board.transform().position().x, 7.0f);
    seconds(0.5);
    EXPECT_EQ(board.transform().position().x, 10.0f);
}

TEST_F(Tweens, LoopAndPingPong) {
    GameObject& looper = world.createObject("looper");
    GameObject& pinger = world.createObject("pinger");
    int loops = 0, pings = 0;
    Tween::moveX(looper, 8, {.time = 1, .easeType = EaseType::linear, .loopType = LoopType::loop,
                             .onComplete = [&] { ++loops; }});
    Tween::moveX(pinger, 8, {.time = 1, .easeType = EaseType::linear, .loopType = LoopType::pingPong,
                             .onComplete = [&] { ++pings; }});
    struct Sample {
        double at;
        float loop, pingPong;
        int legs;
    };
    // A leg takes one second. At 1.25 s one leg is done: the loop has started again and stands at
    // 8 * 0.25 = 2, while the ping-pong is on its way back at 8 - 2 = 6. onComplete runs at the
    // end of a leg for both kinds, so legs counts the whole seconds passed.
    const Sample samples[] = {
        {0.25, 2, 2, 0}, {0.75, 6, 6, 0}, {1.25, 2, 6, 1}, {1.75, 6, 2, 1}, {2.25, 2, 2, 2}, {3.5, 4, 4, 3},
    };
    double now = 0;
    for (const Sample& s : samples) {
        // The sample times count from the start, so only the difference from the last sample is
        // run.
        seconds(s.at - now);
        now = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_EQ(looper.transform().position().x, s.loop);
        EXPECT_EQ(pinger.transform().position().x, s.pingPong);
        EXPECT_EQ(loops, s.legs);
        EXPECT_EQ(pings, s.legs);
    }
    EXPECT_EQ(Tween::count(looper), 1) << "a looping tween never completes on its own";

    // A frame longer than several legs: one callback, the right phase.
    tweens.advance(2.25, 2.25);
    EXPECT_EQ(loops, 4);
    EXPECT_EQ(looper.transform().position().x, 6.0f);  // 5.75 s: 0.75 into a cycle
    EXPECT_EQ(pinger.transform().position().x, 2.0f);  // 0.75 into a leg back
}

TEST_F(Tweens, IgnoringTheTimeScaleKeepsAPausedPageAnimated) {
    GameObject& button = world.createObject("TargetContinueBtn");
    GameObject& scaled = world.createObject("scaled");
    world.setTimeScale(0);
    Tween::scaleFrom(button, {1.2f, 1.2f, 1}, {.time = 0.5f, .easeType = EaseType::linear, .loopType = LoopType::pingPong,
                                              .isLocal = true, .ignoreTimeScale = true});
    // Two tweens on one object that differ in axis and in ignoreTimeScale. After 0.25 s of delay
    // and 0.5 s of travel y has arrived, while x has not even left its delay.
    Tween::moveX(scaled, 5, {.time = 0.5f, .delay = 0.25f, .ignoreTimeScale = false});
    Tween::moveY(scaled, 5, {.time = 0.5f, .delay = 0.25f, .ignoreTimeScale = true});
    EXPECT_EQ(button.transform().localScale(), Vector3(1.2f, 1.2f, 1));
    seconds(0.25);
    EXPECT_NEAR(button.transform().localScale().x, 1.1f, 1e-6f);
    seconds(0.25);
    EXPECT_EQ(button.transform().localScale(), Vector3(1, 1, 1));
    seconds(0.25);
    EXPECT_NEAR(button.transform().localScale().x, 1.1f, 1e-6f) << "and back";
    EXPECT_EQ(scaled.transform().position().x, 0.0f) << "a scaled tween stands still at scale 0, delay and all";
    EXPECT_EQ(scaled.transform().position().y, 5.0f);
}

TEST_F(Tweens, CompletionByNameRunsOnceOnTheObjectOrTheNamedTarget) {
    GameObject& board = world.createObject("board");
    auto* own = board.addComponent<Recorder>();
    GameObject& listener = world.createObject("listener");
    auto* other = listener.addComponent<Recorder>();
    GameObject& gone = world.createObject("gone");
    gone.addComponent<Recorder>();

    Tween::moveX(board, 1, {.time = 0.25f, .onCompleteOperation = "Ping"});
    Tween::scaleX(board, 2, {.time = 0.25f, .onCompleteOperation = "Number", .onCompleteTarget = &listener,
                             .onCompleteArgument = 42});
    Tween::rotateY(board, 90, {.time = 0.25f, .onCompleteOperation = "Ping", .onCompleteTarget = &gone});
    // Destroyed after the request and before the tween ends, so the third completion has no one
    // left to call.
    world.destroy(gone);
    seconds(1);
    // Two of the three tweens ask for "Ping". If the one with the destroyed target fell back to
    // board, this would be 2.
    EXPECT_EQ(own->pings, 1);
    EXPECT_EQ(other->lastNumber, 42);
    EXPECT_EQ(other->pings, 0);
    EXPECT_EQ(own->lastNumber, 0) << "an explicit target that is gone is not replaced by the object";
}

TEST_F(Tweens, ValueTweensReportEveryValueByFunctionAndByName) {
    GameObject& page = world.createObject("LevelselectionPage");
    auto* rec = page.addComponent<Recorder>();
    std::vector<float> values;
    // The function and the named operation are both given, and both must receive the values: the
    // list shows the first, rec->lastNumber the second.
    Tween::valueTo(page, 2000, 60, {.time = 0.5f, .easeType = EaseType::easeOutQuad,
                                    .onUpdate = [&](const Value& v) { values.push_back(float(*v.asNumber())); },
                                    .onUpdateOperation = "Number"});
    seconds(1);
    // 0.5 s is four frames, so four values; the four further frames run by seconds(1) must add
    // none. A failure has to stop the test here, since the next lines index into the list.
    ASSERT_EQ(values.size(), 4u);
    EXPECT_FLOAT_EQ(values[0], 2000 - 1940 * 0.4375f);  // easeOutQuad at 1/4
    EXPECT_FLOAT_EQ(values[1], 2000 - 1940 * 0.75f);
    EXPECT_EQ(values.back(), 60.0f);
    EXPECT_EQ(rec->lastNumber, 60);
    EXPECT_EQ(Tween::count(page), 0);
}

TEST_F(Tweens, StopEndsTweensWhereTheyAreWithoutCompletion) {
    GameObject& a = world.createObject("a");
    GameObject& b = world.createObject("b");
    bool completed = false;
    Tween::moveX(a, 8, {.time = 1, .easeType = EaseType::linear, .onComplete = [&] { completed = true; }});
    // Still in its delay when the stop comes, so it shows that stopping by object also ends tweens
    // that have not started.
    Tween::scaleTo(a, {2, 2, 2}, {.time = 1, .delay = 5});
    const TweenId keep = Tween::moveX(b, 8, {.time = 1, .easeType = EaseType::linear});
    const TweenId drop = Tween::moveY(b, 8, {.time = 1, .easeType = EaseType::linear});
    seconds(0.5);
    // By object this ends all of a's tweens; by id, on the next line, only one of b's, so b's x
    // goes on to 8 while its y stays at the half-way 4.
    Tween::stop(a);
    Tween::stop(drop);
    EXPECT_EQ(Tween::count(a), 0) << "delayed ones too";
    EXPECT_EQ(Tween::count(b), 1);
    seconds(1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(a.transform().position().x, 4.0f);
    EXPECT_EQ(a.transform().localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(b.transform().position(), Vector3(8, 4, 0));
    EXPECT_FALSE(Tween::isRunning(keep));
    Tween::stop(keep);  // a finished id is harmless
}

TEST_F(Tweens, ANewTweenTakesOverTheCoordinatesOfAnOlderOne) {
    GameObject& target = world.createObject("target");
    // A board moved to one box and, half-way, re-sent to another.
    Tween::moveTo(target, {8, 0, 0}, {.time = 1, .easeType = EaseType::linear});
    seconds(0.5);
    // x is already at 4, so only y travels from here. If the first tween were still writing, x
    // would go on towards 8.
    Tween::moveTo(target, {4, 4, 0}, {.time = 1, .easeType = EaseType::linear});
    EXPECT_EQ(Tween::count(target), 1) << "the old one ends when the new one starts";
    seconds(0.5);
    EXPECT_EQ(target.transform().position(), Vector3(4, 2, 0));
    // A delayed request takes over only when its delay is over.
    Tween::moveX(target, 0, {.time = 1, .delay = 0.25f, .easeType = EaseType::linear});
    // The moveTo is now at three quarters, with y = 3, and the delay has just run out. From here
    // the new tween has x, starting at 4, and the older one keeps y.
    seconds(0.25);
    EXPECT_EQ(target.transform().position(), Vector3(4, 3, 0));
    // x is a quarter of the way from 4 to 0, which is 3, and y has reached its 4.
    seconds(0.25);
    EXPECT_EQ(target.transform().position(), Vector3(3, 4, 0)) << "the older tween kept y and finished it";
    EXPECT_EQ(Tween::count(target), 1);
    seconds(0.75);
    EXPECT_EQ(target.transform().position(), Vector3(0, 4, 0));
}

TEST_F(Tweens, DestroyedObjectsEndTheirTweensSilentlyAndInactiveOnesPause) {
    GameObject& balloon = world.createObject("balloon");
    bool called = false;
    Tween::moveY(balloon, 20, {.time = 8, .easeType = EaseType::easeOutSine, .onComplete = [&] { called = true; }});
    Tween::valueTo(balloon, 0, 1, {.time = 8, .onUpdate = [&](const Value&) { called = true; }});
    GameObject& page = world.createObject("page");
    Tween::moveX(page, 8, {.time = 1, .easeType = EaseType::linear});

    seconds(0.5);
    // onUpdate has been setting this during the first half second, so it is cleared just before
    // the destroy to catch only later calls.
    called = false;
    world.destroy(balloon);
    page.setActive(false);
    // The page is inactive for these two seconds. Its tween stays at half-way and needs only the
    // remaining half second once the page is active again.
    seconds(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(tweens.count(), 1);
    EXPECT_EQ(page.transform().position().x, 4.0f);
    page.setActive(true);
    seconds(0.5);
    EXPECT_EQ(page.transform().position().x, 8.0f);
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(Tweens, CompletionCanChainTheNextLeg) {
    GameObject& board = world.createObject("board");
    int legs = 0;
    // A std::function and not auto, because the lambda has to name itself. It is captured by
    // reference, so it must stay alive for as long as frames run.
    std::function<void()> leg = [&] {
        ++legs;
        // legs has already gone up here: an odd leg goes to 0, an even one back to 6.
        Tween::moveX(board, legs % 2 ? 0.0f : 6.0f, {.time = 1, .easeType = EaseType::linear, .isLocal = true,
                                                    .onComplete = [&] { leg(); }});
    };
    Tween::moveX(board, 6, {.time = 1, .easeType = EaseType::linear, .isLocal = true, .onComplete = [&] { leg(); }});
    seconds(1);
    EXPECT_EQ(board.transform().position().x, 6.0f);
    EXPECT_EQ(legs, 1);
    EXPECT_EQ(Tween::count(board), 1) << "the chained leg is counted from inside the callback on";
    // Half of the way from 6 to 0 is 3. Had the chained leg begun counting a frame late, it would
    // stand at 6 - 6 * 0.375 = 3.75.
    seconds(0.5);
    EXPECT_EQ(board.transform().position().x, 3.0f) << "a chained leg loses no time";
}

TEST_F(Tweens, RotationsSwingPastNinetyDegreesAndTakeTheShortWay) {
    GameObject& flap = world.createObject("flap");
    // Starts with y at 30 so that a swing in x that disturbed the other angles would show in the
    // comparison.
    flap.transform().setLocalEulerAngles({0, 30, 0});
    Tween::rotateX(flap, 120, {.time = 1, .easeType = EaseType::linear, .isLocal = true});
    seconds(0.5);
    EXPECT_LT(angleBetween(flap.transform().localRotation(), math::euler(60, 30, 0)), 0.01f);
    seconds(0.5);
    EXPECT_LT(angleBetween(flap.transform().localRotation(), math::euler(120, 30, 0)), 0.01f);
    // And back: continued from the angles that made the pose, not from an
    // ambiguous read-back of it.
    Tween::rotateX(flap, 0, {.time = 1, .easeType = EaseType::linear, .isLocal = true});
    seconds(0.5);
    EXPECT_LT(angleBetween(flap.transform().localRotation(), math::euler(60, 30, 0)), 0.01f);
    seconds(0.5);
    EXPECT_LT(angleBetween(flap.transform().localRotation(), math::euler(0, 30, 0)), 0.01f);

    GameObject& dial = world.createObject("dial");
    dial.transform().setEulerAngles({0, 350, 0});
    // From 350 to 10 the short way is 20 degrees forward, with its middle at 360, the same as no
    // turn. Blending the plain numbers would pass through 180.
    Tween::rotateTo(dial, {0, 10, 0}, {.time = 1, .easeType = EaseType::linear});
    seconds(0.5);
    EXPECT_LT(angleBetween(dial.transform().rotation(), math::identity()), 0.01f) << "through 0, not through 180";
}

TEST_F(Tweens, BadRequestsAreReportedAndLoseNothing) {
    // Made before the first request so that it is there to catch the messages that follow.
    LogCapture log;
    GameObject& box = world.createObject("box");
    box.transform().setPosition({1, 1, 1});
    EXPECT_EQ(Tween::moveTo(box, {std::nanf(""), 0, 0}), kNoTween);
    EXPECT_EQ(box.transform().position(), Vector3(1, 1, 1));
    EXPECT_TRUE(log.contains(LogLevel::Error, "\"box\""));

    // A negative time is no time: the tween lands on the next frame.
    EXPECT_NE(Tween::moveX(box, 5, {.time = -3}), kNoTween);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "time -3"));
    driver.advanceFrames(1);
    EXPECT_EQ(box.transform().position().x, 5.0f);

    // A loop of no length would spin: it runs once.
    int completions = 0;
    // Run for three frames, so a loop that went on would complete more than once.
    Tween::moveY(box, 5, {.time = 0, .loopType = LoopType::loop, .onComplete = [&] { ++completions; }});
    EXPECT_TRUE(log.contains(LogLevel::Warning, "runs once"));
    driver.advanceFrames(3);
    EXPECT_EQ(completions, 1);

    // A throwing callback writes an error and the other tweens go on.
    Tween::moveZ(box, 5, {.time = 0.125f, .onComplete = [] { throw std::runtime_error("boom"); }});
    // Lasts two frames, and the callback throws at the end of the first. Reaching 5 shows that the
    // second frame still updated the tweens after the throw.
    Tween::scaleX(box, 5, {.time = 0.25f});
    driver.advanceFrames(2);
    EXPECT_TRUE(log.contains(LogLevel::Error, "boom"));
    EXPECT_EQ(box.transform().localScale().x, 5.0f);
}

namespace {

// Stops its object's tweens when it goes away, as a pressed button's
// animation does.
class StopsOnDisable : public Component {
    ENGINE_COMPONENT(StopsOnDisable, Component)
public:
    // Points at a variable of the test, because the component dies with the world. It must be set
    // before the component is disabled, since onDisable writes through it unchecked.
    int* seen = nullptr;
    // Counts before stopping, as the count would be 0 afterwards. Both calls have to work while
    // the world is being torn down.
    void onDisable() override {
        *seen = Tween::count(gameObject());
        Tween::stop(gameObject());
    }
};

}  // namespace

// The table has no fields; the cast to void only uses the macro's builder argument.
ENGINE_CLASS_TABLE(StopsOnDisable, (void)b)

TEST(TweenLifetime, ComponentsMayStopTweensWhileTheWorldTearsDown) {
    int seen = -1;
    {
        // The inner scope destroys the world, and with it the button, before seen is checked.
        World world;
        GameObject& button = world.createObject("button");
        button.addComponent<StopsOnDisable>()->seen = &seen;
        Tween::scaleTo(button, {2, 2, 2}, {.time = 5});
        HeadlessDriver(world).advanceFrames(2);
    }
    // The 5 s tween is still running at that point, so the count is 1; -1 would mean onDisable
    // never ran.
    EXPECT_EQ(seen, 1);
}

namespace {

// Casts the rifle's ray at where the board is drawn this frame, every frame.
class BoardSight : public Component {
    ENGINE_COMPONENT(BoardSight, Component)
public:
    // A handle that can be tested, so onFrame can do without a board.
    Ref<GameObject> board;
    int frames = 0, hits = 0;
    void onFrame() override {
        if (!board) return;
        const Vector3 at = board->transform().position();
        RaycastHit hit;
        ++frames;
        // Goes straight down from 5 above the drawn position, 10 long, so it passes through the
        // middle of where the board stands now. Another object's collider does not count as a hit.
        if (Physics::raycast(at + Vector3(0, 5, 0), {0, -1, 0}, 10, hit) && hit.gameObject == board) ++hits;
    }
};

}  // namespace

ENGINE_CLASS_TABLE(BoardSight, (void)b)

TEST(TweenFramePhase, ATweenedColliderIsWhereItIsDrawnWhenARayIsCast) {
    // The range's physics is there before any tween is asked for, as in a level.
    World world;
    GameObject& board = world.createObject("board");
    // Only 0.02 wide, so the ray passes 0.01 from the edge. The board covers 20 units in 2 s, and
    // even at half speed moves 0.05 in 0.01 s, so a collider left at an earlier frame's position
    // would be missed.
    board.addComponent<BoxCollider>()->size = {0.02f, 1, 0.02f};
    HeadlessDriver driver(world);
    driver.advanceFrames(1);
    Tween::moveTo(board, {20, 0, 0}, {.time = 2, .easeType = EaseType::linear, .loopType = LoopType::pingPong});
    auto* sight = world.createObject("rifle").addComponent<BoardSight>();
    sight->board = board;
    world.setTimeScale(0.5f);  // frames without a physics step are most frames now
    driver.advanceSeconds(2);
    // Without this the equality below would also hold for no frames and no hits.
    ASSERT_GT(sight->frames, 100);
    EXPECT_EQ(sight->hits, sight->frames);
}
