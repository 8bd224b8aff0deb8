// The shooting-range props: balloons that rise and are replaced, boards that
// slide or ride from box to box.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/PropKit.h"
#include "enemies/BoxMover.h"
#include "enemies/CreateBaloon.h"
#include "enemies/MoveObject.h"
#include "enemies/MoveTarget.h"
#include "enemies/RotateObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"
#include "player/BulletHit.h"
#include "PropsFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Checked with std::find, so a drawn colour has to equal one of these exactly, with no tolerance;
// a shade that differs in one channel by a rounding step fails the test.
const std::vector<engine::Color> kDrawnColours = {
    {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}, {0.5f, 0.5f, 0.5f, 1}, {0, 1, 1, 1}};
const std::vector<Vector3> kSpawns = {{-5, 1, 4}, {0, 1, 4}, {5, 1, 4}};

// The templates are registered first because the spawner gets its balloon by name. The spawner is
// filled in before a test advances a frame, so its wait starts from a complete setup.
struct BalloonFixture : propstest::PropsFixture {
    BalloonFixture() {
        content::registerPropTemplates();
        ground();
        missionController();
        GameObject& top = world.createObject("FinalPosi");
        top.transform().setPosition({0, 14, 4});
        GameObject& spawner = world.createObject("BaloonSpawner");
        auto* s = spawner.addComponent<CreateBaloon>();
        s->Baloon = "Baloon";
        for (const Vector3& p : kSpawns) {
            GameObject& point = world.createObject("BaloonPosi", &spawner);
            point.transform().setPosition(p);
            s->BaloonPosi.emplace_back(&point);
        }
    }
    // A destroyed object stays in the world until its removal comes through, and the tag search
    // can still return it. Without the filter a shot balloon and its replacement could both be
    // counted.
    std::vector<GameObject*> balloons() const {
        std::vector<GameObject*> out;
        for (GameObject* o : world.findAllWithTag("Baloon"))
            if (!o->isDestroying()) out.push_back(o);
        return out;
    }
    // Over a spawn point, and no higher than a balloon gets in its first frames.
    static bool atASpawnPoint(const GameObject& b) {
        const Vector3 p = b.transform().position();
        // The height may be up to, but not including, 1 above the point: for a point at y 1, a
        // balloon at 1.3 passes and one at 2 does not.
        return std::any_of(kSpawns.begin(), kSpawns.end(), [&](const Vector3& s) {
            return std::abs(p.x - s.x) < 1e-3f && std::abs(p.z - s.z) < 1e-3f && p.y >= s.y - 1e-3f && p.y < s.y + 1;
        });
    }
};

TEST_F(BalloonFixture, AnUnshotBalloonRisesForEightSecondsAndIsReplacedAtASpawnPoint) {
    driver.advanceSeconds(0.95);
    EXPECT_TRUE(balloons().empty()) << "the first balloon comes a second after the range starts";
    driver.advanceSeconds(0.1);
    ASSERT_EQ(balloons().size(), 1u);
    GameObject* first = balloons()[0];
    EXPECT_TRUE(atASpawnPoint(*first));
    auto* mover = first->getComponent<MoveObject>();
    EXPECT_NE(mover->Parent.get(), nullptr);

    driver.advanceFrames(2);
    // Its colour is one of the five, on the balloon and on its burst.
    const engine::Color colour = first->getComponent<engine::MeshRenderer>()->color;
    EXPECT_NE(std::find(kDrawnColours.begin(), kDrawnColours.end(), colour), kDrawnColours.end());
    EXPECT_EQ(mover->BaloonEffect->getComponent<engine::ParticleSystem>()->startColor, colour);
    EXPECT_EQ(mover->BalloonColor, colour);

    driver.advanceSeconds(4);
    // At a steady rate, a climb from 1 to 14 in eight seconds would stand at 7.5 after four.
    // Asking for more than 8 therefore tells an eased-out rise from a linear one.
    const float y = first->transform().position().y;
    EXPECT_GT(y, 8) << "well on its way up (eased out)";
    EXPECT_LT(y, 14);
    driver.advanceSeconds(4);
    auto now = balloons();
    ASSERT_EQ(now.size(), 1u) << "one balloon at a time";
    EXPECT_NE(now[0], first) << "the old one is gone";
    EXPECT_TRUE(atASpawnPoint(*now[0]));
}

TEST_F(BalloonFixture, AShotBalloonBurstsAndIsReplacedAtOnce) {
    raycastfire& r = resolver({0, 0, -10});
    (void)r;
    driver.advanceSeconds(1.2);
    ASSERT_EQ(balloons().size(), 1u);
    GameObject* balloon = balloons()[0];
    const Vector3 at = balloon->transform().position();
    const engine::Color colour = balloon->getComponent<MoveObject>()->BalloonColor;
    // The spawn point is not known in advance, so the shot is aimed at wherever the balloon is.
    // Turning the camera turns rayOrigin with it, as its child.
    rayOrigin->transform().parent()->lookAt(at);

    engine::LogCapture log;
    shoot();
    // No frame has run since the shot, so the replacement must have been made inside the fire
    // message. The old balloon can still be read for the same reason.
    auto now = balloons();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_NE(now[0], balloon);
    EXPECT_TRUE(atASpawnPoint(*now[0]));
    EXPECT_TRUE(balloon->isDestroying());
    EXPECT_TRUE(log.contains(">>>>>Create New Baloon>>>>"));
    EXPECT_GE(UIcontrol::TotalBonusCoins, 200);
    // The upper bound does a second job: two payments of at least 200 would come to 400 or more,
    // so 399 also shows that one shot pays once.
    EXPECT_LE(UIcontrol::TotalBonusCoins, 399);

    GameObject* burst = world.find("BaloonEffect");
    ASSERT_NE(burst, nullptr) << "the burst shows where the balloon was";
    // The burst must have been cut loose from the balloon, or it would be removed along with it.
    EXPECT_EQ(burst->transform().parent(), nullptr);
    EXPECT_LT(engine::math::distance(burst->transform().position(), at), 1e-3f);
    EXPECT_EQ(burst->getComponent<engine::ParticleSystem>()->startColor, colour);
    driver.advanceSeconds(1.1);
    EXPECT_EQ(world.find("BaloonEffect"), nullptr) << "and clears itself away";
}

// ---- sliding boards --------------------------------------------------------------------

struct BoardFixture : testsupport::GameFixture {
    // Local position, indexed by the axis, which relies on X, Y and Z having the values 0, 1 and
    // 2. The shuttle test uses the same numbering to pick out the two axes that must stay still.
    float along(const GameObject& o, moveAxis a) const { return o.transform().localPosition()[int(a)]; }
};

TEST_F(BoardFixture, ABoardShuttlesBetweenItsTwoPositionsOnItsAxis) {
    for (moveAxis axis : {moveAxis::X, moveAxis::Y, moveAxis::Z}) {
        SCOPED_TRACE(int(axis));
        GameObject& mission = world.createObject("Mission");
        // Pass-over means nothing off the X axis.
        GameObject& board = content::buildMovingTarget(mission, "Board", {0, 0, 0}, axis, -3, 3, 1);
        // X runs with pass-over off, because with it on the board would pause at middlePos; Y and
        // Z run with it on and have to shuttle just the same.
        board.getComponent<MoveTarget>()->passOver = axis != moveAxis::X;
        board.getComponent<MoveTarget>()->middlePos = 0;
        const float expected[] = {-3, 3, -3, 3};
        for (float e : expected) {
            // One leg takes 1 s, so the samples fall about where the board turns round, hence the
            // 0.15 tolerance.
            driver.advanceSeconds(1);
            EXPECT_NEAR(along(board, axis), e, 0.15f);
        }
        for (int other = 0; other < 3; ++other) {
            if (other != int(axis)) {
                EXPECT_EQ(board.transform().localPosition()[other], 0);
            }
        }
        EXPECT_EQ(MoveTarget::_instance.get(), board.getComponent<MoveTarget>());
        world.destroy(mission);
        driver.advanceFrames(1);
    }
}

TEST_F(BoardFixture, APassOverBoardCrossesPausesCrossesOnAndJumpsBackToItsStart) {
    GameObject& mission = world.createObject("Mission");
    GameObject& board = content::buildMovingTarget(mission, "Board", {0, 2, 5}, moveAxis::X, -3, 3, 1);
    auto* m = board.getComponent<MoveTarget>();
    m->passOver = true;
    m->middlePos = 0;
    m->middleWaitDelay = 0.5f;
    struct Sample {
        double at;
        float lo, hi;
    };
    // Start leg to -3 (1 s), to the middle (1 s), wait 0.5 s, on to 3 (1 s),
    // jump to -3 and rest 2 s, then the start leg (already there) and the crossing again.
    const Sample samples[] = {{1.05, -3.1f, -2.9f}, {2.05, -0.1f, 0.1f}, {2.45, -0.1f, 0.1f}, {3.0, 0.5f, 2.5f},
                              {3.6, -3.01f, -2.99f}, {5.4, -3.01f, -2.99f}, {7.05, -2.5f, -0.5f}};
    // The legs on one clock: at -3 by 1.0, at 0 by 2.0, off again at 2.5, at 3 and back to -3 at
    // 3.5, resting until 5.5, start leg until 6.5. The sample at 7.05 therefore catches the board
    // about halfway from -3 to 0.
    double now = 0;
    for (const Sample& s : samples) {
        driver.advanceSeconds(s.at - now);
        now = s.at;
        const float x = board.transform().position().x;
        EXPECT_GE(x, s.lo) << "at " << s.at;
        EXPECT_LE(x, s.hi) << "at " << s.at;
        EXPECT_FLOAT_EQ(board.transform().position().y, 2);
        EXPECT_FLOAT_EQ(board.transform().position().z, 5);
    }
}

TEST_F(BoardFixture, APropSpinsAboutItsAxisUnlessHitOrSwingsOutAndBack) {
    struct Case {
        const char* what;
        bool swing, hit;
        std::vector<std::pair<double, float>> angleAt;  // seconds, degrees about the axis
    };
    // Spinning: 90 degrees a second about y. Swinging: 30 degrees about x in
    // 0.5 s after a 1 s wait, back again likewise 2 s later.
    const std::vector<Case> cases = {
        {"spin", false, false, {{1.0, 90}, {2.0, 180}}},
        {"hit props stand still", false, true, {{1.0, 0}}},
        {"swing", true, false, {{0.9, 0}, {1.6, 30}, {3.0, 30}, {3.6, 0}, {5.6, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& prop = world.createObject("Prop");
        // Kept inactive while its fields are set, so that the component first runs with the values
        // of this case and not with its defaults.
        prop.setActive(false);
        auto* r = prop.addComponent<RotateObject>();
        r->isRotateTween = c.swing;
        r->isHit = c.hit;
        r->axis = c.swing ? rotateAxis::X : rotateAxis::Y;
        // speed has two meanings: degrees per second when spinning, and the seconds one swing
        // takes when swinging.
        r->speed = c.swing ? 0.5f : 90;
        r->rotateVal = 30;
        prop.setActive(true);
        driver.advanceFrames(1);  // its first run
        double now = 0;
        // The swing samples fit turns that begin at 1, 3 and 5 s and last 0.5 s: out by 1.5, back
        // by 3.5, out again by 5.5. The frame run above is not counted.
        for (auto [at, degrees] : c.angleAt) {
            driver.advanceSeconds(at - now);
            now = at;
            const Vector3 e = prop.transform().eulerAngles();
            const float angle = c.swing ? e.x : e.y;
            // The difference is wrapped before it is compared, so a prop read as 359.5 degrees
            // counts as half a degree from 0 rather than 359.5.
            EXPECT_NEAR(std::abs(engine::math::deltaAngle(angle, degrees)), 0, 2) << "at " << at;
        }
        world.destroy(prop);
        driver.advanceFrames(1);
    }
}

// ---- boards carried from box to box ---------------------------------------------------

struct BoxFixture : testsupport::GameFixture {
    GameObject& trigger(const std::string& name, Vector3 at) {
        GameObject& b = world.createObject(name);
        b.transform().setPosition(at);
        auto* c = b.addComponent<engine::BoxCollider>();
        c->isTrigger = true;
        c->size = {0.5f, 0.5f, 0.5f};
        return b;
    }
    GameObject& board(Vector3 at) {
        GameObject& o = world.createObject("Board");
        o.setTag("BonusPoint");
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>()->size = {0.4f, 0.4f, 0.1f};
        auto* rb = o.addComponent<engine::Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
        return o;
    }
};

TEST_F(BoxFixture, ABoardRidesItsBoxesInOrderFromTheFirstOneItReaches) {
    // A triangle, so no leg passes through another box; a stray trigger
    // lies on the way to the first box.
    trigger("Stray", {-2, 1, 0});
    GameObject& b1 = trigger("B1", {0, 1, 0});
    GameObject& b2 = trigger("B2", {4, 1, 0});
    GameObject& b3 = trigger("B3", {2, 1, 4});
    GameObject& o = board({-4, 1, 0});
    auto* mover = o.addComponent<BoxMover>();
    mover->target = &o;
    mover->box = {&b1, &b2, &b3};
    mover->time = 0.5f;
    // Slowed on purpose: the later check for a scale of 1 would prove nothing if the clock had
    // started there.
    world.setTimeScale(0.5);

    engine::LogCapture log;
    std::vector<int> next;
    for (int frame = 0; frame < 60 * 6 && next.size() < 5; ++frame) {
        // Arrivals are found by comparing the state around a single frame: either the board has
        // just been triggered for the first time or its index has changed.
        const int before = mover->triggeredIndex;
        const bool wasTriggered = mover->isTriggered;
        driver.advanceFrames(1);
        if (mover->isTriggered && (!wasTriggered || mover->triggeredIndex != before)) next.push_back(mover->triggeredIndex);
    }
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the range runs at full speed";
    EXPECT_TRUE(log.contains("Move..."));
    EXPECT_TRUE(log.contains("name___Stray")) << "the stray box was entered";
    EXPECT_TRUE(log.contains("isTriggered__true"));
    // The index points at the box to go to next, so reaching B1 records 1, B2 records 2 and B3
    // wraps to 0. The stray box adds no entry, although it was entered first.
    EXPECT_EQ(next, (std::vector<int>{1, 2, 0, 1, 2}));
}

TEST_F(BoxFixture, AShotBoardWithItsOwnMoverHopsToItsNextPlaceWrappingAfterTheLast) {
    GameObject& p1 = world.createObject("P1");
    p1.transform().setPosition({-3, 2, 0});
    GameObject& p2 = world.createObject("P2");
    p2.transform().setPosition({3, 4, 0});
    GameObject& hopper = board({0, 1, 0});
    auto* mover = hopper.addComponent<BoxMover>();
    mover->IsMoveparent = true;
    mover->box = {&p1, &p2};
    auto* hit = hopper.addComponent<BulletHit>();
    hit->Score = 50;
    hit->_boxmover = mover;
    driver.advanceSeconds(0.5);
    EXPECT_EQ(hopper.transform().position(), Vector3(0, 1, 0)) << "waits for its first hit";

    const Vector3 expected[] = {{-3, 2, 0}, {3, 4, 0}, {-3, 2, 0}};
    for (const Vector3& e : expected) {
        hit->OnBulletHit();
        driver.advanceSeconds(1.1);
        EXPECT_LT(engine::math::distance(hopper.transform().position(), e), 1e-3f);
    }
    // With two places the index is 1 after the first hop, wraps after the second and is 1 again
    // after the third: the board stands at P1 and P2 is next. The coins are three hits of 50.
    EXPECT_EQ(mover->ParentMoveIndex, 1);
    EXPECT_EQ(UIcontrol::TotalBonusCoins, 150);

    // A mover that carries a board on its own ignores the board's hits.
    mover->IsMoveparent = false;
    hit->OnBulletHit();
    driver.advanceSeconds(1.1);
    EXPECT_LT(engine::math::distance(hopper.transform().position(), expected[2]), 1e-3f);
}

}  // namespace
