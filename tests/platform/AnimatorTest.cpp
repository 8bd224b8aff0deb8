/*
 * Exercises the Animator: damped floats, triggers and transitions, exit times, parameters by name
 * and by id, refused input, rebinding, the IK pass and cloning. Tests that need states register a
 * controller under a name first and then create an animator that refers to it; an animator with an
 * empty controller name takes on parameters as they are set. Setting a parameter does not move the
 * state by itself. The next frame from the HeadlessDriver does that and spends the trigger, which
 * is why checks of a transition follow advanceFrames, while LogCapture counts the messages of
 * refused calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/FrameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

struct AnimatorFixture : ::testing::Test {
    World world;
    HeadlessDriver driver{world};

    // The controller name is set before the component is attached, so whatever the animator does
    // on being added already sees it. The object takes ownership, and the returned reference is
    // good until that object is destroyed.
    Animator& animated(const std::string& name, const std::string& controller = {}) {
        GameObject& o = world.createObject(name);
        auto a = std::make_unique<Animator>();
        a->controller = controller;
        return *static_cast<Animator*>(o.addComponent(std::move(a)));
    }
};

// A soldier-like table: triggers from any state, a trigger between two
// states, a float threshold and the rifle's "AnimCount" states.
void registerSoldier() {
    AnimatorController c("TestSoldier");
    c.addTrigger("Walk").addTrigger("Idle").addFloat("speed").addInt("AnimCount").addBool("grounded", true);
    // Order matters: an animator starts in the state added first, which is Idle here and Shot in
    // the exit time test.
    c.addState("Idle").addState("Walk", 1.0, true).addState("Run").addState("Shot", 0.1).addState("Reload", 0.75);
    c.onTrigger("", "Walk", "Walk");
    c.onTrigger("Walk", "Idle", "Idle");
    AnimatorTransition run;
    run.from = "Walk";
    run.to = "Run";
    // Only Walk leads to Run, so a speed above 5 changes nothing while the animator is in another
    // state.
    run.conditions.push_back({"speed", AnimatorConditionMode::Greater, 5});
    c.addTransition(run);
    // A count is not spent as a trigger is. It keeps its value after the transition, so the way
    // back to Idle needs the game to set it to 0.
    c.onIntEquals("", "AnimCount", 1, "Shot");
    c.onIntEquals("", "AnimCount", 2, "Reload");
    c.onIntEquals("Shot", "AnimCount", 0, "Idle");
    c.onIntEquals("Reload", "AnimCount", 0, "Idle");
    // Several tests register this one name, and the damping comparison does so twice in a loop, so
    // adding a name again has to be accepted.
    AnimatorControllers::add(std::move(c));
}

}  // namespace

TEST_F(AnimatorFixture, DampedFloatSettlesInAboutItsDampTimeWithoutOvershoot) {
    struct Case {
        float dampTime, step;
    };
    // The player body's steps (damp time 2, steps 1, 0.2, 0.4) and frame-sized ones.
    const Case cases[] = {{2, 1}, {2, 0.2f}, {2, 0.4f}, {0.5f, 1.0f / 60}, {0.1f, 0.02f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dampTime " << c.dampTime << " step " << c.step);
        Animator& a = animated("body");
        a.setFloat("speed", 0);
        float previous = 0;
        bool monotonic = true, overshot = false;
        float atDampTime = -1;
        double elapsed = 0;
        // The 1e-6 margins keep rounding in the summed time from adding a step or delaying the
        // reading at one damp time. With damp time 2 and step 1 this makes 12 calls, and the
        // reading is taken after the second.
        while (elapsed < 6 * c.dampTime - 1e-6) {
            a.setFloat("speed", 10, c.dampTime, c.step);
            elapsed += c.step;
            float v = a.getFloat("speed");
            monotonic = monotonic && v >= previous;
            overshot = overshot || v > 10.0f + 1e-4f;
            previous = v;
            if (atDampTime < 0 && elapsed >= c.dampTime - 1e-6) atDampTime = v;
        }
        EXPECT_TRUE(monotonic);
        EXPECT_FALSE(overshot);
        // A critically damped filter is a bit over halfway after one damp time.
        EXPECT_GT(atDampTime, 5.0f);
        EXPECT_LT(atDampTime, 7.0f);
        EXPECT_NEAR(a.getFloat("speed"), 10.0f, 0.1f);
        world.destroy(a.gameObject());
        driver.advanceFrames(1);
    }
}

TEST_F(AnimatorFixture, DampingEdgeCases) {
    Animator& a = animated("body");
    a.setFloat("speed", 4);
    a.setFloat("speed", 10, 2, 0);  // no time passed: nothing moves
    EXPECT_FLOAT_EQ(a.getFloat("speed"), 4);
    a.setFloat("speed", 10, 0, 0.1f);  // no damping: straight to the target
    EXPECT_FLOAT_EQ(a.getFloat("speed"), 10);
    // A plain set drops the filter's speed, so the next damped step starts from rest.
    a.setFloat("speed", 0);
    // The target equals the current value, so a movement here could come only from filter speed
    // left over from earlier steps.
    a.setFloat("speed", 0, 2, 1);
    EXPECT_FLOAT_EQ(a.getFloat("speed"), 0);
    // A target that is not a number is ignored and the value stays. Once let in, it would carry
    // through the arithmetic of later damped steps.
    a.setFloat("speed", std::nanf(""), 1, 1);
    EXPECT_FLOAT_EQ(a.getFloat("speed"), 0);
}

TEST_F(AnimatorFixture, TriggerStaysSetUntilATransitionSpendsItOrItIsReset) {
    registerSoldier();
    Animator& a = animated("soldier", "TestSoldier");
    EXPECT_EQ(a.currentState(), "Idle");

    EXPECT_TRUE(a.call("setTrigger", Value("Walk"))) << "scene bindings set triggers by name";
    EXPECT_TRUE(a.isTriggerSet("Walk"));
    driver.advanceFrames(1);
    EXPECT_EQ(a.currentState(), "Walk");
    EXPECT_FALSE(a.isTriggerSet("Walk")) << "spent by the transition";

    // Already walking: the any-state transition may not restart Walk, so the trigger waits.
    a.setTrigger("Walk");
    driver.advanceFrames(3);
    EXPECT_TRUE(a.isTriggerSet("Walk"));
    // The frame that entered Walk adds no time of its own, so three frames later the state is 3 /
    // 60 = 0.05 s old. A restart would have made it younger.
    EXPECT_NEAR(a.timeInState(), 3.0 / 60, 1e-9) << "Walk was not restarted";
    a.resetTrigger("Walk");
    EXPECT_FALSE(a.isTriggerSet("Walk"));

    // 6 is above the threshold of 5, and the animator is still in Walk, where that transition
    // starts.
    a.setFloat("speed", 6);
    driver.advanceFrames(1);
    EXPECT_EQ(a.currentState(), "Run");

    // Set and reset before the animator looks: nothing happens.
    a.play("Walk");
    a.setTrigger("Idle");
    a.resetTrigger("Idle");
    // The speed has to drop as well, or 6 would take Walk straight back to Run and hide what the
    // trigger did.
    a.setFloat("speed", 0);
    driver.advanceFrames(2);
    EXPECT_EQ(a.currentState(), "Walk");
}

TEST_F(AnimatorFixture, IntParameterDrivesTheRifleStates) {
    registerSoldier();
    Animator& a = animated("rifle", "TestSoldier");
    struct Step {
        int animCount;
        const char* state;
    };
    // The repeated 2 checks that a count left standing does not disturb Reload, and 7, which no
    // transition asks for, has to leave Idle alone.
    const Step steps[] = {{1, "Shot"}, {0, "Idle"}, {2, "Reload"}, {2, "Reload"}, {0, "Idle"}, {7, "Idle"}};
    for (const Step& s : steps) {
        a.setInteger("AnimCount", s.animCount);
        driver.advanceFrames(1);
        EXPECT_EQ(a.currentState(), s.state) << "AnimCount " << s.animCount;
        EXPECT_EQ(a.getInteger("AnimCount"), s.animCount) << "the game reads back what it set";
    }
}

TEST_F(AnimatorFixture, ExitTimeFollowsTheAnimatorsClock) {
    AnimatorController c("TestExit");
    // The exit time is in seconds, not a fraction of the state. As a tenth of the 0.1 s state it
    // would let Shot go after 0.01 s, yet Shot is expected to hold for 5 frames.
    c.addState("Shot", 0.1).addState("Idle").afterExitTime("Shot", 0.1, "Idle");
    AnimatorControllers::add(std::move(c));
    struct Case {
        AnimatorUpdateMode mode;
        double timeScale;
        const char* stateAfterHalfASecond;
    };
    // At time scale 0 the normal mode gains no time and stays in Shot, while the unscaled mode
    // goes on counting and leaves it.
    const Case cases[] = {{AnimatorUpdateMode::Normal, 1, "Idle"},
                          {AnimatorUpdateMode::Normal, 0, "Shot"},
                          {AnimatorUpdateMode::UnscaledTime, 0, "Idle"}};
    for (const Case& k : cases) {
        Animator& a = animated("gun", "TestExit");
        a.updateMode = k.mode;
        world.setTimeScale(k.timeScale);
        driver.advanceFrames(5);
        EXPECT_EQ(a.currentState(), "Shot") << "0.083 s in";
        driver.advanceSeconds(0.5);
        EXPECT_EQ(a.currentState(), k.stateAfterHalfASecond) << "time scale " << k.timeScale;
        world.destroy(a.gameObject());
        world.setTimeScale(1);
        driver.advanceFrames(1);
    }
}

TEST_F(AnimatorFixture, ParametersOutsideTheControllerAreRefusedWithOneWarning) {
    registerSoldier();
    Animator& a = animated("soldier", "TestSoldier");
    LogCapture log;
    a.setTrigger("Jump");
    a.setTrigger("Jump");
    a.setBool("AnimCount", true);  // an int, not a bool
    EXPECT_FALSE(a.hasParameter("Jump"));
    EXPECT_EQ(a.getInteger("AnimCount"), 0);
    // Three refused calls but two warnings: the second "Jump" is not reported again, while the
    // wrong type for "AnimCount" counts separately.
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.contains("\"Jump\" does not exist"));
    EXPECT_TRUE(log.contains("\"AnimCount\" is a int, not a bool"));

    // Without a controller the first use declares the parameter.
    Animator& free = animated("page");
    free.setTrigger("Setin");
    free.setBool("twohanded", true);
    driver.advanceFrames(2);
    EXPECT_TRUE(free.isTriggerSet("Setin")) << "no state spends it";
    EXPECT_TRUE(free.getBool("twohanded"));
    EXPECT_EQ(free.currentState(), "");
}

// ---- parameters by id ------------------------------------------------------------------------------

TEST_F(AnimatorFixture, AnIdAndItsNameReachTheSameParameter) {
    registerSoldier();
    const int walk = Animator::parameterId("Walk");
    EXPECT_EQ(Animator::parameterId("Walk"), walk) << "one id per name for the whole run";
    EXPECT_NE(Animator::parameterId("Idle"), walk);

    // Set one way, read the other, on an animator with a controller and on one without.
    for (const char* controller : {"TestSoldier", ""}) {
        SCOPED_TRACE(std::string("controller \"") + controller + "\"");
        Animator& a = animated("soldier", controller);
        // Ids belong to names and not to an animator, so the same numbers serve the one with a
        // controller and the one without.
        const int speed = Animator::parameterId("speed"), count = Animator::parameterId("AnimCount");
        const int grounded = Animator::parameterId("grounded");

        a.setTrigger(walk);
        EXPECT_TRUE(a.isTriggerSet("Walk"));
        a.resetTrigger("Walk");
        EXPECT_FALSE(a.isTriggerSet(walk));
        a.setFloat(speed, 2.5f);
        EXPECT_EQ(a.getFloat("speed"), 2.5f);
        a.setFloat("speed", 7);
        EXPECT_EQ(a.getFloat(speed), 7);
        a.setInteger(count, 2);
        EXPECT_EQ(a.getInteger("AnimCount"), 2);
        a.setBool("grounded", false);
        EXPECT_FALSE(a.getBool(grounded));
        a.setBool(grounded, true);
        EXPECT_TRUE(a.getBool("grounded"));
        // Without a controller these two exist only because the setters above declared them.
        EXPECT_TRUE(a.hasParameter(walk));
        EXPECT_TRUE(a.hasParameter(speed));
        world.destroy(a.gameObject());
        driver.advanceFrames(1);
    }

    // A trigger set by id drives the controller's transition and is spent by it.
    Animator& a = animated("soldier", "TestSoldier");
    a.setTrigger(walk);
    driver.advanceFrames(1);
    EXPECT_EQ(a.currentState(), "Walk");
    EXPECT_FALSE(a.isTriggerSet(walk));
}

TEST_F(AnimatorFixture, UnknownIdsAreRefusedAsUnknownNamesAre) {
    registerSoldier();
    Animator& a = animated("soldier", "TestSoldier");
    LogCapture log;
    // Asking for an id succeeds even when no controller has the name. The refusal comes when the
    // id is used on an animator that lacks the parameter.
    const int jump = Animator::parameterId("Jump");
    a.setTrigger(jump);
    a.setTrigger("Jump");  // the same parameter, so no second warning
    a.setBool(Animator::parameterId("AnimCount"), true);
    EXPECT_FALSE(a.hasParameter(jump));
    EXPECT_FALSE(a.isTriggerSet(jump));
    EXPECT_EQ(a.getInteger("AnimCount"), 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.contains("\"Jump\" does not exist"));
    EXPECT_TRUE(log.contains("\"AnimCount\" is a int, not a bool"));

    // Without a controller an id declares its parameter under its name, as the name would.
    Animator& free = animated("page");
    free.setTrigger(Animator::parameterId("Setin"));
    EXPECT_TRUE(free.isTriggerSet("Setin"));
    EXPECT_TRUE(free.hasParameter("Setin"));

    // An id nobody gave out names nothing: refused everywhere, never declared, one warning each.
    log.clear();
    // One id lies below those given out and one, 1073741824, far above them, so both ends of the
    // range are tried.
    for (int bad : {-1, 1 << 30}) {
        SCOPED_TRACE(bad);
        for (Animator* x : {&a, &free}) {
            x->setTrigger(bad);
            x->setBool(bad, true);
            x->setFloat(bad, 3);
            // A bad value on top of a bad id must not add a warning of its own, or the count below
            // would be above 4.
            x->setFloat(bad, std::nanf(""));
            x->setFloat(bad, 3, 1, 0.1f);
            x->setInteger(bad, 4);
            EXPECT_FALSE(x->isTriggerSet(bad));
            EXPECT_FALSE(x->getBool(bad));
            EXPECT_EQ(x->getFloat(bad), 0);
            EXPECT_EQ(x->getInteger(bad), 0);
            EXPECT_FALSE(x->hasParameter(bad));
        }
    }
    // Two ids on two animators make four warnings, although each pair goes through six setter
    // calls and five reads.
    EXPECT_EQ(log.count(LogLevel::Warning), 4u) << "one per animator and id";
    EXPECT_TRUE(log.contains("parameter id -1 was never given out"));
    EXPECT_EQ(free.getFloat("speed"), 0) << "nothing was declared";
    // This is asked after the getFloat above, so it also shows that reading a parameter does not
    // declare it.
    EXPECT_FALSE(free.hasParameter("speed"));
}

TEST_F(AnimatorFixture, DampingIsTheSameByIdAndByName) {
    // The player body's way of driving "speed": damped steps, a plain set, a
    // step without damping, one without time, and a value that is not a number.
    struct Step {
        float target, dampTime, step;
    };
    const Step steps[] = {{10, 2, 1},    {10, 2, 0.2f},       {0, 2, 0.4f}, {4, 0, 0.1f}, {8, 2, 0},
                          {8, 0.5f, 1.0f / 60}, {std::nanf(""), 1, 1}, {-3, 0.1f, 0.02f}};
    for (const char* controller : {"TestSoldier", ""}) {
        SCOPED_TRACE(std::string("controller \"") + controller + "\"");
        registerSoldier();
        Animator& byName = animated("byName", controller);
        Animator& byId = animated("byId", controller);
        const int speed = Animator::parameterId("speed");
        // Two animators stuck at 0 would agree at each step, so the largest value is kept to prove
        // that something moved.
        float largest = 0;
        // The later rounds start from 1 right after a plain set, not from 0, so filter speed kept
        // on one side only would show up in them.
        for (int round = 0; round < 3; ++round) {
            for (const Step& s : steps) {
                byName.setFloat("speed", s.target, s.dampTime, s.step);
                byId.setFloat(speed, s.target, s.dampTime, s.step);
                // The comparison is exact because both ways should run the same arithmetic. It is
                // an ASSERT because once the two values part, the following steps would fail as
                // well.
                ASSERT_EQ(byName.getFloat("speed"), byId.getFloat(speed))
                    << "target " << s.target << " damp " << s.dampTime << " step " << s.step;
                largest = std::max(largest, byId.getFloat(speed));
            }
            // A plain set drops the filter's speed the same way on both.
            byName.setFloat("speed", 1);
            byId.setFloat(speed, 1);
        }
        EXPECT_GT(largest, 3.0f) << "the steps moved the value";
        world.destroy(byName.gameObject());
        world.destroy(byId.gameObject());
        driver.advanceFrames(1);
    }
}

TEST_F(AnimatorFixture, BadControllerEntriesAreLeftOutAndReported) {
    LogCapture log;
    AnimatorController c("TestBad");
    c.addTrigger("Go").addInt("n").addState("A").addState("B");
    c.addTrigger("Go");                        // twice
    c.onTrigger("A", "Go", "Nowhere");         // unknown state
    c.onIntEquals("A", "Go", 1, "B");          // a trigger is not compared to numbers
    // No conditions and an exit time of -1 leave this transition with nothing to wait for.
    c.addTransition({"A", "B", {}, -1, false});  // would fire every frame
    c.onTrigger("A", "Go", "B");               // fine
    EXPECT_EQ(log.count(LogLevel::Error), 4u);
    // "Go" and "n" remain: the second "Go" added no entry, and the refused lines did not harm what
    // was already there.
    EXPECT_EQ(c.parameters().size(), 2u);
    ASSERT_EQ(c.transitions().size(), 1u);
    EXPECT_EQ(c.transitions()[0].to, "B");
}

TEST_F(AnimatorFixture, RebindAndReenableStartOverUnlessStateIsKept) {
    registerSoldier();
    Animator& a = animated("soldier", "TestSoldier");
    a.setTrigger("Walk");
    // The controller's default is true, so this is a change that rebind has to undo.
    a.setBool("grounded", false);
    driver.advanceFrames(1);
    ASSERT_EQ(a.currentState(), "Walk");

    // This works at once: the state and the default are read back without a frame in between.
    a.rebind();
    EXPECT_EQ(a.currentState(), "Idle");
    EXPECT_TRUE(a.getBool("grounded")) << "back to the controller's default";

    a.setTrigger("Walk");
    driver.advanceFrames(1);
    // Off and on again within one frame is already enough to start over.
    a.setEnabled(false);
    a.setEnabled(true);
    EXPECT_EQ(a.currentState(), "Idle");

    a.keepStateOnDisable = true;
    a.setTrigger("Walk");
    driver.advanceFrames(1);
    a.setEnabled(false);
    // A frame goes by while the animator is off, so the kept state has to last through time spent
    // disabled and not just through the switch.
    driver.advanceFrames(1);
    a.setEnabled(true);
    EXPECT_EQ(a.currentState(), "Walk");
}

namespace {

using Journal = std::vector<std::string>;

// Writes the phases it sees into a journal, and on the IK pass sets the
// goals the way the soldiers do (weights beyond the animator's range).
class IKProbe : public Component {
    ENGINE_COMPONENT(IKProbe, Component)
public:
    // Not owned. It must be set before the probe sees a frame, because both callbacks use it
    // without a null check.
    Journal* journal = nullptr;
    std::string label;
    void onLateFrame() override { journal->push_back(label + ".late"); }
    void onIKPass(int layer) override {
        // The frame number lets the test tell that the pass ran within the frame it belongs to and
        // not one later.
        journal->push_back(label + ".ik" + std::to_string(layer) + "@" + std::to_string(world().frameCount()));
        if (Animator* a = getComponent<Animator>()) {
            a->setIKPositionWeight(AvatarIKGoal::RightHand, 15);
            a->setIKRotationWeight(AvatarIKGoal::LeftHand, -2);
            a->setIKPosition(AvatarIKGoal::RightHand, {1, 2, 3});
            // This also runs on "layered", which has no chest bound, so the call has to cope with
            // a missing bone.
            a->setBoneLocalRotation(HumanBone::Chest, math::euler(30, 0, 0));
        }
    }
};

// Marks the point in the journal where subsystems end the frame, to show that the IK pass comes
// before it. The journal pointer must be set before the world is stepped.
struct EndOfFrame : Subsystem {
    Journal* journal = nullptr;
    void endFrame() override { journal->push_back("end"); }
};

}  // namespace

// The probe has nothing to list in its table, and the cast to void merely uses b so that it does
// not count as unused.
ENGINE_CLASS_TABLE(IKProbe, (void)b)

TEST_F(AnimatorFixture, IKPassReachesOnlyRunningAnimatedObjectsAfterTheLateUpdates) {
    Journal journal;
    EndOfFrame end;
    end.journal = &journal;
    world.addSubsystem(end);
    auto probe = [&](GameObject& o, const std::string& label) {
        auto p = std::make_unique<IKProbe>();
        p->journal = &journal;
        p->label = label;
        return static_cast<IKProbe*>(o.addComponent(std::move(p)));
    };

    Animator& soldier = animated("soldier");
    GameObject& chest = world.createObject("Chest", &soldier.gameObject());
    ASSERT_TRUE(soldier.bindBone(HumanBone::Chest, "Chest"));
    probe(soldier.gameObject(), "soldier");
    // From here on each probe except the one on "layered" has a reason to miss the IK pass: it is
    // disabled itself, has no animator or a disabled one, sits on an inactive object, or its
    // animator has no IK layers.
    IKProbe* sleeping = probe(soldier.gameObject(), "off");
    sleeping->setEnabled(false);

    probe(world.createObject("prop"), "prop");  // no animator
    Animator& stopped = animated("stopped");
    stopped.setEnabled(false);
    probe(stopped.gameObject(), "stopped");
    Animator& hidden = animated("hidden");
    probe(hidden.gameObject(), "hidden");
    hidden.gameObject().setActive(false);
    Animator& layered = animated("layered");
    layered.ikLayers = {0, 2};
    probe(layered.gameObject(), "layered");
    Animator& noIK = animated("noIK");
    noIK.ikLayers.clear();
    probe(noIK.gameObject(), "noIK");

    driver.advanceFrames(1);  // first runs
    journal.clear();
    // Read before the step, because the IK entries carry the count as it stands while that frame
    // runs.
    long long frame = world.frameCount();
    driver.advanceFrames(1);
    const std::string at = "@" + std::to_string(frame);
    // The late entries come first and need no running animator, so "prop", "stopped" and "noIK"
    // appear among them. "off" and "hidden" are in neither group, and "layered" gets one call for
    // each listed layer, 0 and then 2.
    EXPECT_EQ(journal, (Journal{"soldier.late", "prop.late", "stopped.late", "layered.late", "noIK.late",
                                "soldier.ik0" + at, "layered.ik0" + at, "layered.ik2" + at, "end"}));

    // The probe asked for 15 and -2, and they read back as 1 and 0, the ends of the weight range.
    EXPECT_FLOAT_EQ(soldier.ikPositionWeight(AvatarIKGoal::RightHand), 1);
    EXPECT_FLOAT_EQ(soldier.ikRotationWeight(AvatarIKGoal::LeftHand), 0);
    EXPECT_EQ(soldier.ikPosition(AvatarIKGoal::RightHand), Vector3(1, 2, 3));
    EXPECT_EQ(soldier.boneTransform(HumanBone::Chest), &chest.transform());
    EXPECT_EQ(soldier.boneTransform(HumanBone::Head), nullptr);
    EXPECT_NEAR(math::angle(chest.transform().localRotation(), math::euler(30, 0, 0)), 0, 0.01);
    // The subsystem is a local that ends with this test body, while the fixture's world lives on,
    // so the world has to let go of it first.
    world.removeSubsystem(end);
}

TEST_F(AnimatorFixture, ACloneKeepsItsControllerAndPointsItsBonesIntoTheCopy) {
    registerSoldier();
    Animator& a = animated("AIplayer", "TestSoldier");
    // The inner call creates Chest below the animated object, which puts Head at the path
    // "Chest/Head" that bindBone is given next.
    GameObject& head = world.createObject("Head", &world.createObject("Chest", &a.gameObject()));
    ASSERT_TRUE(a.bindBone(HumanBone::Head, "Chest/Head"));
    a.speed = 0.5f;
    // No frame runs before the copy is made, so the trigger is still set on the original when it
    // is cloned.
    a.setTrigger("Walk");

    GameObject& copy = world.instantiate(a.gameObject());
    Animator* b = copy.getComponent<Animator>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->controller, "TestSoldier");
    EXPECT_EQ(b->speed, 0.5f);
    EXPECT_EQ(b->currentState(), "Idle");
    EXPECT_FALSE(b->isTriggerSet("Walk")) << "parameters are the copy's own";
    Transform* bone = b->boneTransform(HumanBone::Head);
    ASSERT_NE(bone, nullptr);
    // A bone pointer copied as it stood would pass the null check above and still turn the
    // original's head.
    EXPECT_NE(&bone->gameObject(), &head);
    EXPECT_TRUE(bone->isChildOf(copy.transform()));
}
