/*
 * Checks how soldiers choose, claim and give up cover against an enemy beyond a wall. The
 * parameterised test sets a finder's distances, lets it take an earlier cover where the case has
 * one, then compares the search result with the cover on offer. The other tests follow a cover
 * through its claim and release, ask when a soldier should move on, and read back distances
 * corrected as the component becomes active.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "squad/SquadNavScene.h"

using namespace engine;
using namespace squadtest;

namespace {

// The enemy stands north of the wall, looking from (0, 1.2, 12); the soldier
// weighs its covers from (0, 0, -14), 26 units away.
const Vector3 kEnemyAt{0, 0, 12};
const Vector3 kSoldierAt{0, 0, -14};

struct CoverCase {
    std::string name;
    Vector3 cover;
    bool chosen;
    // The finder's distances: between covers, band from the enemy, to a cover, advance.
    float between = 20, nearest = 5, farthest = 10, reach = 20, advance = 5;
    // Left empty, the finder holds nothing while it searches, so there is no earlier cover for
    // `between` to measure from.
    std::optional<Vector3> held{};  // the cover it leaves
};

struct CoverChoice : SquadNavScene, ::testing::WithParamInterface<CoverCase> {};

TEST_P(CoverChoice, AdvanceTowardsTargetKeepsToItsDistances) {
    const CoverCase& c = GetParam();
    Soldier enemy = soldier({kEnemyAt, 180, 1, {0}}, "enemy");
    Soldier s = walker({kSoldierAt, 0, 0, {1}}, SquadAIType::Tactical);
    auto* finder = s.root->getComponent<SquadCoverFinder>();
    finder->minDistanceBetweenCovers = c.between;
    finder->minCoverDistanceFromEnemy = c.nearest;
    finder->maxCoverDistanceFromEnemy = c.farthest;
    finder->maxDistanceToCover = c.reach;
    finder->minAdvance = c.advance;
    // Taken before the search, or the spacing would have nothing to act on. At (-3, 0, -12) the
    // held cover lies 12.1 from the candidate, short of 20; at (-15, 0, -14) it lies 21.9 away.
    if (c.held) finder->Take(cover(*c.held, "Held"));
    SquadCoverPoint* p = cover(c.cover);
    SquadCoverPoint* found = finder->FindCover(kSoldierAt, enemy.target->aimPosition(), enemy.root);
    // A refusal comes back as null. For example, (3, 0, -1.5) gains 26 - 13.8 = 12.2 units on the
    // enemy, enough for a minimum of 5 but not for 13.
    EXPECT_EQ(found, c.chosen ? p : nullptr);
}

// (3, 0, -1.5) is behind the wall: 13 units from the soldier, 13.8 from the enemy.
INSTANTIATE_TEST_SUITE_P(
    Distances, CoverChoice,
    ::testing::Values(CoverCase{"HiddenAndInReach", {3, 0, -1.5f}, true},
                      CoverCase{"BeyondTheMaximumDistanceToACover", {3, 0, -1.5f}, false, 20, 5, 10, 12},
                      CoverCase{"NearerTheEnemyThanTheCoverDistance", {3, 0, -1.5f}, false, 20, 14},
                      CoverCase{"AdvancesLessThanTheMinimum", {3, 0, -1.5f}, false, 20, 5, 10, 20, 13},
                      CoverCase{"TooNearTheCoverItLeaves", {3, 0, -1.5f}, false, 20, 5, 10, 20, 5, Vector3{-3, 0, -12}},
                      CoverCase{"FarEnoughFromTheCoverItLeaves", {3, 0, -1.5f}, true, 20, 5, 10, 20, 5, Vector3{-15, 0, -14}},
                      CoverCase{"InPlainViewPastTheWallsEnd", {12, 0, -1.5f}, false},
                      CoverCase{"FartherFromTheEnemyThanItStands", {3, 0, -20}, false, 20, 5, 10, 20, 0}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return info.param.name; });

struct CoverFinding : SquadNavScene {};

// Front lies 13.8 from the enemy and back 18.2, yet back is nearer the soldier, at 8.5 against
// 12.9. Choosing front shows that closeness to the enemy decides, not the shorter walk.
TEST_F(CoverFinding, TheCoverNearestTheEnemyWinsAndATakenOneIsLeftAlone) {
    Soldier enemy = soldier({kEnemyAt, 180, 1, {0}}, "enemy");
    Soldier a = walker({kSoldierAt, 0, 0, {1}}, SquadAIType::Tactical, "a");
    Soldier b = walker({kSoldierAt + Vector3{1, 0, 0}, 0, 0, {1}}, SquadAIType::Tactical, "b");
    SquadCoverPoint* back = cover({-3, 0, -6});
    SquadCoverPoint* front = cover({3, 0, -1.5f});
    auto* fa = a.root->getComponent<SquadCoverFinder>();
    auto* fb = b.root->getComponent<SquadCoverFinder>();
    const Vector3 eye = enemy.target->aimPosition();
    ASSERT_EQ(fa->FindCover(kSoldierAt, eye, enemy.root), front);
    fa->Take(front);
    EXPECT_EQ(fb->FindCover(kSoldierAt, eye, enemy.root), back);
    // Freed when its holder is gone.
    world.destroy(*a.root);
    driver.advanceFrames(1);
    EXPECT_FALSE(front->isTaken());
    EXPECT_EQ(fb->FindCover(kSoldierAt, eye, enemy.root), front);
}

// The last argument says whether the soldier has arrived: it brings in the distance band, while
// the loss of hiding counts even on the way.
TEST_F(CoverFinding, ACoverThatNoLongerHidesIsLeft) {
    Soldier enemy = soldier({kEnemyAt, 180, 1, {0}}, "enemy");
    Soldier s = walker({kSoldierAt, 0, 0, {1}}, SquadAIType::Tactical);
    auto* finder = s.root->getComponent<SquadCoverFinder>();
    SquadCoverPoint* c = cover({3, 0, -1.5f});
    finder->Take(c);
    const Vector3 eye = enemy.target->aimPosition();
    // In the band? No: 13.8 from the enemy, so it moves on once there...
    EXPECT_TRUE(finder->NeedsNewCover(c->position(), eye, enemy.root, true));
    // ...but not while still on its way.
    EXPECT_FALSE(finder->NeedsNewCover(kSoldierAt, eye, enemy.root, false));
    // The enemy walks round the wall's end: the cover hides nothing now.
    const Vector3 flank{12, 1.2f, -1.5f};
    // The flank shares the cover's z of -1.5, so the line between them runs alongside the wall
    // instead of through it.
    EXPECT_TRUE(finder->NeedsNewCover(kSoldierAt, flank, enemy.root, false));
    finder->maxCoverDistanceFromEnemy = 15;
    EXPECT_FALSE(finder->NeedsNewCover(c->position(), eye, enemy.root, true));
}

TEST_F(CoverFinding, DistancesThatMakeNoSenseAreRefusedWithAWarning) {
    LogCapture log;
    // Built inactive so the bad values are in place before activation corrects them: -3 becomes 0,
    // and the maximum of 4 is raised to the minimum of 12.
    Soldier s = soldier({kSoldierAt}, "s", false);
    auto* finder = s.root->addComponent<SquadCoverFinder>();
    finder->minAdvance = -3;
    finder->minCoverDistanceFromEnemy = 12;
    finder->maxCoverDistanceFromEnemy = 4;
    s.root->setActive(true);
    EXPECT_EQ(finder->minAdvance, 0);
    EXPECT_EQ(finder->maxCoverDistanceFromEnemy, 12);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "refused"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "upside down"));
}

}  // namespace
