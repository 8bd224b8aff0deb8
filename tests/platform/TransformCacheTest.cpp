/*
 * Compares the world values that transforms keep between reads with values composed anew from the
 * local ones. The main test builds a fresh Hierarchy for each case, reads it so the values are
 * kept, applies one change and walks the resulting trees with expectFresh, where a stale value
 * shows as a difference in bits. The other tests set a world pose on a nested child and follow
 * poseStamp, which has to change when an object or its ancestor moves and stay put when a write
 * changes nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"

using namespace engine;

namespace {

// The world pose composed afresh from the local values up the chain, the way
// it was always computed; the kept values must match it to the last bit.
glm::mat4 composedMatrix(const Transform& t) {
    // Applied to a point from right to left: scale, then rotation, then translation. The recursion
    // groups the chain as (a * b) * c, and float products grouped another way can differ in the
    // last bit, which the comparison would report.
    glm::mat4 local = glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                      glm::scale(glm::mat4(1), t.localScale());
    return t.parent() ? composedMatrix(*t.parent()) * local : local;
}

Vector3 composedPosition(const Transform& t) {
    // A root's position is returned as it stands; a nested one goes through the parent's matrix,
    // with w = 1 so that the matrix's translation counts.
    if (!t.parent()) return t.localPosition();
    return Vector3(composedMatrix(*t.parent()) * glm::vec4(t.localPosition(), 1));
}

Quaternion composedRotation(const Transform& t) {
    Quaternion q = t.localRotation();
    // Each ancestor is multiplied in on the left, so the grouping here is a * (b * c), the reverse
    // of the matrix recursion. Keep it, since the result is compared bit for bit.
    for (const Transform* p = t.parent(); p; p = p->parent()) q = p->localRotation() * q;
    return q;
}

Vector3 composedScale(const Transform& t) {
    Vector3 s = t.localScale();
    // A plain product per axis that takes no account of the rotations between levels. For k it
    // gives (1,1,1) * (1,3,1) * (1,1,1) * (2,1,0.5) = (2, 3, 0.5).
    for (const Transform* p = t.parent(); p; p = p->parent()) s *= p->localScale();
    return s;
}

template <class T>
bool sameBits(const T& a, const T& b) {
    // Bytes and not ==, so 0.0 and -0.0 count as different while NaNs with the same bits count as
    // equal. Use it only for types without padding, whose bytes would be arbitrary.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Every kept world value of `t` and everything below it, against a fresh composition.
void expectFresh(const Transform& t, const std::string& where) {
    const std::string who = where + ": \"" + t.gameObject().name() + "\"";
    EXPECT_TRUE(sameBits(t.localToWorld(), composedMatrix(t))) << who << " matrix";
    EXPECT_TRUE(sameBits(t.position(), composedPosition(t))) << who << " position";
    EXPECT_TRUE(sameBits(t.rotation(), composedRotation(t))) << who << " rotation";
    EXPECT_TRUE(sameBits(t.lossyScale(), composedScale(t))) << who << " scale";
    EXPECT_TRUE(sameBits(t.worldToLocal(), glm::inverse(composedMatrix(t)))) << who << " inverse";
    for (const Transform* c : t.children()) expectFresh(*c, where);
}

// Reads every world value, so each one is kept before the next change.
void readAll(const Transform& t) {
    (void)t.position();
    (void)t.worldToLocal();
    for (const Transform* c : t.children()) readAll(*c);
}

// Two small trees, turned and scaled unevenly so any stale value shows:
//   a ─ b ─ c ─ k     e ─ f
//     └ d
struct Hierarchy {
    // Declared first because members are initialised in declaration order and the references below
    // come from it; it is also destroyed last, after the handles in all.
    World world;
    GameObject &a, &b, &c, &k, &d, &e, &f;
    // Handles and not bare references, so that the check loop can tell when an object has been
    // destroyed and pass over it.
    std::vector<Ref<GameObject>> all{&a, &b, &c, &k, &d, &e, &f};

    // Each parent is made before its child, since the child's call takes the parent's address. The
    // member order a, b, c, k, d, e, f guarantees this, so reordering the members can break it.
    Hierarchy()
        : a(world.createObject("a")),
          b(world.createObject("b", &a)),
          c(world.createObject("c", &b)),
          k(world.createObject("k", &c)),
          d(world.createObject("d", &a)),
          e(world.createObject("e")),
          f(world.createObject("f", &e)) {
        a.transform().setLocalPosition({1, 2, 3});
        a.transform().setLocalEulerAngles({10, 20, 30});
        a.transform().setLocalScale({2, 1, 0.5f});
        b.transform().setLocalPosition({0.3f, -1, 4});
        b.transform().setLocalEulerAngles({0, 75, 5});
        c.transform().setLocalPosition({-2, 0.7f, 0.1f});
        c.transform().setLocalScale({1, 3, 1});
        k.transform().setLocalPosition({0, 0, 1});
        d.transform().setLocalPosition({5, 0, 0});
        e.transform().setLocalPosition({-7, 1, 2});
        e.transform().setLocalEulerAngles({45, 0, 90});
        e.transform().setLocalScale({0.25f, 4, 1});
        f.transform().setLocalPosition({1, 1, 1});
    }
    // Only the two roots are named; readAll reaches the others through their children.
    void readEverything() {
        readAll(a.transform());
        readAll(e.transform());
    }
};

TEST(TransformCache, KeptWorldValuesEqualAFreshCompositionAfterEveryKindOfChange) {
    struct Case {
        const char* name;
        std::function<void(Hierarchy&)> change;
    };
    const std::vector<Case> cases = {
        {"parent moved", [](Hierarchy& h) { h.a.transform().setLocalPosition({9, 8, 7}); }},
        {"parent turned and scaled",
         [](Hierarchy& h) {
             // The lower object changes first, so c and k are already out of date when a changes
             // above them. The second change must still reach d, which the first did not touch.
             h.b.transform().rotate({0, 30, 0});
             h.a.transform().setLocalScale({1, 2, 3});
         }},
        {"child moved, then its grandparent",
         [](Hierarchy& h) {
             h.c.transform().setLocalPosition({1, 1, 1});
             h.a.transform().setLocalEulerAngles({0, 90, 0});
         }},
        {"child moved and read, then its parent",
         [](Hierarchy& h) {
             // The read in between makes k's world position current again, so the move of b has to
             // make it out of date a second time.
             h.k.transform().setLocalPosition({0, 2, 0});
             (void)h.k.transform().position();
             h.b.transform().setLocalPosition({-1, -1, -1});
         }},
        {"only the deepest read before the root moves",
         [](Hierarchy& h) {
             // Only k is read between the two moves of a. Invalidation that stops early at an
             // object already out of date could miss k, which has been read since.
             h.a.transform().setLocalPosition({0, 0, 0});
             (void)h.k.transform().rotation();
             h.a.transform().setLocalPosition({3, 3, 3});
         }},
        {"reparented keeping the world pose", [](Hierarchy& h) { h.c.transform().setParent(&h.f.transform()); }},
        {"reparented keeping the local values",
         [](Hierarchy& h) { h.c.transform().setParent(&h.f.transform(), false); }},
        {"reparented under a parent that just moved",
         [](Hierarchy& h) {
             // f has moved and not been read when c arrives, so c and k must take up f's new pose
             // and not the one kept before.
             h.f.transform().setLocalPosition({2, 0, 0});
             h.c.transform().setParent(&h.f.transform(), false);
         }},
        {"moved after a reparent", [](Hierarchy& h) {
             // The chain is now e, f, c, k, so turning e must reach k three levels down, through
             // links that did not exist when the values were first kept.
             h.c.transform().setParent(&h.f.transform(), false);
             (void)h.k.transform().position();
             h.e.transform().setLocalEulerAngles({0, 0, 10});
         }},
        {"detached, with and without the world pose",
         [](Hierarchy& h) {
             // Leaves c and d as roots of their own, which the check loop then walks separately.
             // The move of a that follows should carry only b with it.
             h.c.transform().setParent(nullptr);
             h.d.transform().setParent(nullptr, false);
             h.a.transform().setLocalPosition({4, 4, 4});
         }},
        {"siblings reordered, then the parent moved",
         [](Hierarchy& h) {
             // Changes the order of a's children but no pose; the turn of a must still reach both
             // b and d.
             h.d.transform().setSiblingIndex(0);
             h.a.transform().setLocalEulerAngles({5, 5, 5});
         }},
        {"made under a parent that moved",
         [](Hierarchy& h) {
             // b is not read between its move and the making of g, so g starts out below a parent
             // whose kept values are old.
             h.b.transform().setLocalPosition({0, 5, 0});
             h.world.createObject("g", &h.b).transform().setLocalPosition({1, 0, 0});
         }},
        {"a copy made under a moved parent",
         [](Hierarchy& h) {
             h.f.transform().setLocalPosition({0, -3, 0});
             h.world.instantiate(h.b, {1, 2, 3}, math::euler(0, 40, 0), &h.f.transform());
             h.e.transform().setLocalScale({1, 1, 2});
         }},
        {"world position and rotation set on a nested child",
         [](Hierarchy& h) {
             // A world target has to be turned into local values through the parents, whose turns
             // and uneven scales make that more than a subtraction. The rotation follows with no
             // read between.
             h.k.transform().setPosition({10, -2, 6});
             h.k.transform().setRotation(math::euler(0, 0, 45));
         }},
        {"moved in world terms",
         [](Hierarchy& h) {
             h.c.transform().translate({1, 0, 0});
             h.c.transform().rotate({0, 10, 0}, Space::World);
             h.b.transform().rotateAround({0, 0, 0}, {0, 1, 0}, 30);
             // Aiming needs k's present world position, which the lines above changed through its
             // ancestors c and b; an old kept position would aim it from the wrong place.
             h.k.transform().lookAt({0, 100, 0});
         }},
        {"a sibling destroyed", [](Hierarchy& h) {
             h.world.destroy(h.d);
             // From here on d is reached only through its handle in all, which is tested before
             // use.
             h.world.frame(0);
             h.a.transform().setLocalPosition({-1, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so no change carries over into the next.
        Hierarchy h;
        h.readEverything();
        c.change(h);
        // Every tree there is now, new objects included (they hang below these).
        for (const Ref<GameObject>& o : h.all)
            if (o && !o->transform().parent()) expectFresh(o->transform(), c.name);
    }
}

TEST(TransformCache, SettingAWorldPoseOnANestedChildPutsItThere) {
    Hierarchy h;
    h.readEverything();
    h.k.transform().setPosition({10, -2, 6});
    // The target is converted to local values and back, so rounding rules out an exact comparison.
    EXPECT_NEAR(glm::distance(h.k.transform().position(), Vector3(10, -2, 6)), 0, 1e-4f);
    // a goes from (1, 2, 3) to (0, 1, 0), which carries k about 3.3 units away, far beyond the 0.5
    // asked for below.
    h.a.transform().setLocalPosition({0, 1, 0});
    EXPECT_GT(glm::distance(h.k.transform().position(), Vector3(10, -2, 6)), 0.5f) << "it goes with its parents";
}

TEST(TransformCache, TheStampChangesWhenThisOrAnAncestorMovesAndOnlyThen) {
    Hierarchy h;
    // The indices used below follow this order: 0 is a, 1 is b, 2 is c, 3 is k and 4 is d.
    auto stamps = [&] {
        return std::vector<uint64_t>{h.a.transform().poseStamp(), h.b.transform().poseStamp(),
                                     h.c.transform().poseStamp(), h.k.transform().poseStamp(),
                                     h.d.transform().poseStamp()};
    };
    std::vector<uint64_t> before = stamps();
    EXPECT_EQ(stamps(), before) << "reading moves nothing";

    h.c.transform().setLocalPosition({0, 0, 0});
    std::vector<uint64_t> now = stamps();
    EXPECT_EQ(now[0], before[0]);
    EXPECT_EQ(now[1], before[1]);
    EXPECT_NE(now[2], before[2]);
    EXPECT_NE(now[3], before[3]) << "the child of what moved";
    EXPECT_EQ(now[4], before[4]) << "a sibling of an ancestor";

    // Two moves of the root with no read between still leave every stamp new.
    before = now;
    h.a.transform().setLocalPosition({0, 1, 0});
    h.a.transform().setLocalPosition({0, 2, 0});
    now = stamps();
    for (size_t i = 0; i < now.size(); ++i) EXPECT_NE(now[i], before[i]) << i;

    before = now;
    // Without a second argument the world pose is kept, so k stays where it was and the stamp must
    // change all the same.
    h.k.transform().setParent(&h.f.transform());
    EXPECT_NE(h.k.transform().poseStamp(), before[3]) << "a new parent is a new pose";
}

// Bones written every frame with the rotation they already hold must not
// make their subtree compute again, yet any write that changes a bit must.
TEST(TransformCache, AWriteOfTheHeldValueKeepsTheCacheAndAnyOtherBitIsAMove) {
    Hierarchy h;
    Transform& b = h.b.transform();
    // The same values as last frame, the rotation as the caller holds it.
    const Quaternion bend = math::euler({-12, 3, 0});
    // Writes all three local values whether or not they changed. The rotation is a kept
    // quaternion, so its bits are the same on each call.
    auto writeFrame = [&] {
        b.setLocalPosition({0.3f, -1, 4});
        b.setLocalRotation(bend);
        b.setLocalScale({1, 1, 1});
    };
    // This first write does turn b, so the stamps to compare with are taken only after it and
    // after a full read.
    writeFrame();
    h.readEverything();
    const uint64_t bStamp = b.poseStamp(), kStamp = h.k.transform().poseStamp();
    writeFrame();
    EXPECT_EQ(b.poseStamp(), bStamp) << "the written bone did not move";
    EXPECT_EQ(h.k.transform().poseStamp(), kStamp) << "nothing below it moved";
    expectFresh(h.a.transform(), "held values written");

    struct Case {
        const char* name;
        std::function<void(Transform&)> write;
    };
    // The cases share one Hierarchy and build on each other: the third leaves c's z scale at -0,
    // and the fourth changes only its sign. Since -0.0f == 0.0f is true, a change check made with
    // == would miss that write.
    const Case cases[] = {
        {"position by one ulp", [](Transform& t) {
             Vector3 p = t.localPosition();
             // From -2 the next float towards 100 is about -1.9999999, the smallest change the
             // position can hold.
             p.x = std::nextafter(p.x, 100.0f);
             t.setLocalPosition(p);
         }},
        {"rotation turned", [](Transform& t) { t.setLocalEulerAngles(t.localEulerAngles() + Vector3(0, 0, 1)); }},
        {"scale made -0", [](Transform& t) { t.setLocalScale({1, 3, -0.0f}); }},
        {"zero scale made +0", [](Transform& t) { t.setLocalScale({1, 3, 0.0f}); }},
    };
    for (const Case& c : cases) {
        h.readEverything();
        const uint64_t before = h.k.transform().poseStamp();
        c.write(h.c.transform());
        EXPECT_NE(h.k.transform().poseStamp(), before) << c.name;
        // A zero scale makes the matrix singular, so its inverse may hold infinities or NaNs; the
        // byte comparison still matches them, where == would fail on NaN.
        expectFresh(h.a.transform(), c.name);
    }
}

}  // namespace
