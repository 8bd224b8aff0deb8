// The package's parts that follow a soldier rather than drive it: the sound
// it makes, the pose it is in, and the captain its squad follows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SquadFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"

using namespace engine;
using squadtest::Soldier;
using squadtest::SoldierSetup;
using squadtest::SquadScene;

namespace {

// ---- sound ------------------------------------------------------------------------------

struct Voiced {
    Soldier s;
    // These point at components on the soldier's own object, so they are good for as long as that
    // object exists.
    SquadGun* gun;
    SquadSound* sound;
    AudioSource* source;
};

struct SquadSoundScene : SquadScene {
    // The clips are registered before a test body runs, because voiced() looks them up by name and
    // dereferences the result.
    SquadSoundScene() {
        AudioClips::add("shot", 0.2);
        AudioClips::add("shot2", 0.2);
        AudioClips::add("hurt", 0.5);
        AudioClips::add("death", 1);
    }

    // A team-1 soldier that fires at the team-0 target 20 ahead of it.
    Voiced voiced() {
        Soldier target = soldier({{0, 0, 20}, 180, 0}, "enemy");
        // Enough health to outlast the shooting, so the gun does not run out of an enemy during a
        // test.
        target.health->health = 1e9f;
        // Made inactive and switched on at the end, so the gun, the audio source and the sound
        // part are fully set up before they start.
        Soldier s = soldier({{0, 0, 0}, 0, 1, {0}}, "shooter", false);
        GameObject& muzzle = world.createObject("Muzzle", s.root);
        muzzle.transform().setLocalPosition({0, 1.4f, 0.4f});
        auto* gun = s.root->addComponent<SquadGun>();
        gun->muzzle = &muzzle;
        // No spread and no grenades: the gun fires straight ahead and the test has plain shots to
        // count.
        gun->spread = 0;
        gun->grenades = 0;
        auto* source = s.root->addComponent<AudioSource>();
        // Keeps the source quiet at the start, leaving the one-shots as what the tests observe.
        source->playOnAwake = false;
        auto* sound = s.root->addComponent<SquadSound>();
        // Two different clips, so that taking them in turn can be told from repeating one.
        sound->shotClips = {*AudioClips::find("shot"), *AudioClips::find("shot2")};
        sound->hurtClips = {*AudioClips::find("hurt")};
        sound->deathClips = {*AudioClips::find("death")};
        s.health->staggerChance = 0;
        s.root->setActive(true);
        return {s, gun, sound, source};
    }
};

TEST_F(SquadSoundScene, EveryFrameOfShotsIsHeardTakingTheClipsInTurn) {
    Voiced v = voiced();
    ASSERT_TRUE(driver.advanceUntil([&] { return v.gun->ShotsFired() >= 4; }, 10));
    // The sound follows the gun's count, so it gets one more frame to catch up with the last shot.
    driver.advanceFrames(1);
    EXPECT_EQ(v.sound->ShotsPlayed(), v.gun->ShotsFired()) << "one shot a frame at this firing rate";
    EXPECT_EQ(v.source->oneShotCount(), v.sound->ShotsPlayed());
    // The turn starts with "shot", so an odd count ends on it and an even one on "shot2": the
    // fourth shot played is "shot2".
    EXPECT_EQ(v.source->lastOneShot().name, v.sound->ShotsPlayed() % 2 ? "shot" : "shot2");
}

TEST_F(SquadSoundScene, HurtAndDeathAreHeardOnce) {
    Voiced v = voiced();
    // With the gun silent, the last one-shot can be compared with the hurt and death clips without
    // a shot coming in between.
    v.gun->setEnabled(false);
    driver.advanceFrames(2);
    // A hit it survives, unlike the 1000 further down.
    v.s.hitBox->ApplyDamage(30);
    driver.advanceFrames(2);
    EXPECT_EQ(v.sound->HurtsPlayed(), 1);
    EXPECT_EQ(v.source->lastOneShot().name, "hurt");
    v.s.hitBox->ApplyDamage(1000);
    driver.advanceFrames(2);
    EXPECT_EQ(v.sound->DeathsPlayed(), 1);
    EXPECT_EQ(v.sound->HurtsPlayed(), 1) << "the killing hit is the death cry alone";
    EXPECT_EQ(v.source->lastOneShot().name, "death");
}

TEST_F(SquadSoundScene, SwitchedOffItStaysSilentAndCatchesNothingUpLater) {
    Voiced v = voiced();
    // Switched off before the first shot, so the shots and the hit below pass while it is not
    // listening.
    v.sound->setEnabled(false);
    ASSERT_TRUE(driver.advanceUntil([&] { return v.gun->ShotsFired() >= 3; }, 10));
    v.s.hitBox->ApplyDamage(30);
    driver.advanceFrames(1);
    v.sound->setEnabled(true);
    // The gun goes off in the same frame as the sound comes back on. A one-shot heard from here on
    // would have to be an old one played late.
    v.gun->setEnabled(false);
    driver.advanceFrames(3);
    EXPECT_EQ(v.source->oneShotCount(), 0);
    v.sound->setEnabled(false);
    // Dying while the sound is off must not count as a cry.
    v.s.hitBox->ApplyDamage(1000);
    EXPECT_EQ(v.sound->DeathsPlayed(), 0);
}

// ---- animation ----------------------------------------------------------------------------

struct Posed {
    Soldier s;
    Animator* animator;
    SquadAnimation* poses;
};

struct SquadAnimationScene : SquadScene {
    // The animator sits on a child object and the pose part on the root, with nothing here linking
    // the two, so the pose part has to find the animator itself. Both exist before the soldier is
    // switched on.
    Posed posed(const SoldierSetup& setup) {
        Soldier s = soldier(setup, "posed", false);
        auto* animator = world.createObject("Model", s.root).addComponent<Animator>();
        auto* poses = s.root->addComponent<SquadAnimation>();
        s.root->setActive(true);
        return {s, animator, poses};
    }
};

TEST_F(SquadAnimationScene, DeathPosesTheFallAtOnceAndStopsTheRest) {
    Posed p = posed({});
    // Establishes the resting pose first, so that a flag set later is known to come from the
    // death.
    driver.advanceFrames(2);
    EXPECT_FALSE(p.animator->getBool("Dead"));
    EXPECT_FALSE(p.animator->getBool("Firing"));
    EXPECT_FALSE(p.animator->getBool("Crouch"));
    EXPECT_FLOAT_EQ(p.animator->getFloat("Speed"), 0);
    // One point of health and no shields, so the small hit below is certain to kill.
    p.s.health->health = 1;
    p.s.health->shields = 0;
    p.s.hitBox->ApplyDamage(5);
    EXPECT_TRUE(p.animator->getBool("Dead")) << "on the death message, before any frame";
    // Later frames go on setting poses, and they must not clear the fall.
    driver.advanceFrames(3);
    EXPECT_TRUE(p.animator->getBool("Dead"));
}

TEST_F(SquadAnimationScene, FiringFollowsTheGunsVolleys) {
    Soldier target = soldier({{0, 0, 20}, 180, 0}, "enemy");
    target.health->health = 1e9f;
    // Built by hand because posed() switches its soldier on before returning, and here the gun has
    // to be in place before that.
    Soldier s = soldier({{0, 0, 0}, 0, 1, {0}}, "posed", false);
    auto* animator = world.createObject("Model", s.root).addComponent<Animator>();
    GameObject& muzzle = world.createObject("Muzzle", s.root);
    muzzle.transform().setLocalPosition({0, 1.4f, 0.4f});
    auto* gun = s.root->addComponent<SquadGun>();
    gun->muzzle = &muzzle;
    gun->grenades = 0;
    s.root->addComponent<SquadAnimation>();
    s.root->setActive(true);
    ASSERT_TRUE(driver.advanceUntil([&] { return gun->IsFiring(); }, 10));
    // The pose is taken from the gun's state, so it is read one frame after the gun changes. The
    // same goes for the end of the volley.
    driver.advanceFrames(1);
    EXPECT_TRUE(animator->getBool("Firing"));
    // The enemy is still alive, so this is the pause after a volley and not the end of the fight.
    ASSERT_TRUE(driver.advanceUntil([&] { return !gun->IsFiring(); }, 10));
    driver.advanceFrames(1);
    EXPECT_FALSE(animator->getBool("Firing"));
}

TEST_F(SquadAnimationScene, CrouchesOnlyInItsCover) {
    Posed p = posed({});
    auto* finder = p.s.root->addComponent<SquadCoverFinder>();
    // The finder is added after the soldier was switched on, so the brain is handed it directly.
    p.s.brain->coverFinder = finder;
    GameObject& spot = world.createObject("Cover");
    auto* cover = spot.addComponent<SquadCoverPoint>();
    // The spot is moved and the soldier stays put. At (0.5, 0.5) it is about 0.7 from the origin
    // and counts as being in cover; at 3 units it is held but too far away to crouch.
    const struct {
        Vector3 at;
        bool crouched;
    } cases[] = {{{0.5f, 0, 0.5f}, true}, {{3, 0, 0}, false}};
    for (const auto& c : cases) {
        spot.transform().setPosition(c.at);
        finder->Take(cover);
        driver.advanceFrames(1);
        EXPECT_EQ(p.animator->getBool("Crouch"), c.crouched) << c.at.x;
    }
    // Lets go of the cover first, then moves the spot to the origin, closer than in the crouching
    // case. If distance alone decided, the soldier would crouch here.
    finder->Take(nullptr);
    spot.transform().setPosition({0, 0, 0});
    driver.advanceFrames(1);
    EXPECT_FALSE(p.animator->getBool("Crouch")) << "a cover it does not hold is no cover";
}

// ---- the captain -----------------------------------------------------------------------------

struct SquadCaptainScene : SquadScene {
    // These stay empty until a test calls squad(), which has to come before anything reads them.
    Soldier captainSoldier;
    SquadCaptain* captain = nullptr;
    std::vector<Soldier> members;

    // A team-1 captain facing +Z and three members behind it that notice
    // nothing farther than a unit; the enemy, if any, stands 10 ahead.
    void squad(bool enemyInView) {
        captainSoldier = soldier({{0, 0, 0}, 0, 1, {0}}, "captain", false);
        captain = captainSoldier.root->addComponent<SquadCaptain>();
        captainSoldier.root->setActive(true);
        std::vector<Ref<GameObject>> objects;
        for (int i = 0; i < 3; ++i) {
            // The members stand at x = -2, 0 and 2, ten units behind the captain and facing away
            // from the enemy. With the short notice distance they cannot pick up the fight by
            // themselves.
            Soldier m = soldier({{float(i) * 2 - 2, 0, -10}, 180, 1, {0}}, "member", false);
            m.brain->noticeDistance = 1;
            m.root->setActive(true);
            members.push_back(m);
            objects.emplace_back(m.root);
        }
        objects.emplace_back(captainSoldier.root);  // its own name in the list changes nothing
        captain->SetMembers(objects);
        // The enemy comes last, when the squad is complete and the captain has its list.
        if (enemyInView) soldier({{0, 0, 10}, 180, 0, {1}}, "enemy");
    }
};

TEST_F(SquadCaptainScene, MembersJoinTheCaptainsFight) {
    squad(true);
    // Four objects were handed over and three are kept: the captain's own is left out.
    ASSERT_EQ(captain->members.size(), 3u);
    ASSERT_TRUE(driver.advanceUntil([&] { return captainSoldier.brain->IsEngaging(); }, 3));
    // A frame for the captain's call to reach the members after it engages.
    driver.advanceFrames(1);
    for (const Soldier& m : members) {
        EXPECT_TRUE(m.brain->IsEngaging());
        EXPECT_FALSE(m.brain->HasTarget()) << "they were told, they did not see";
    }
    EXPECT_EQ(captain->MembersCalled(), 3);
    // A further second of fighting, in which a captain that repeated its call would push the count
    // above 3.
    driver.advanceSeconds(1);
    EXPECT_EQ(captain->MembersCalled(), 3) << "a member already fighting is not told again";
}

TEST_F(SquadCaptainScene, QuietCaptainLeavesItsSquadAlone) {
    squad(false);
    // Time enough for a call to happen, as the captain with an enemy in view engages within 3
    // seconds in the tests beside this one.
    driver.advanceSeconds(2);
    for (const Soldier& m : members) EXPECT_FALSE(m.brain->IsEngaging());
    EXPECT_EQ(captain->MembersCalled(), 0);
}

TEST_F(SquadCaptainScene, DeadAndSwitchedOffMembersAreLeftAlone) {
    squad(true);
    // One member is switched off, one is dead and one is fit, so exactly one call is expected.
    // Both changes are made before the captain notices the enemy.
    members[0].brain->setEnabled(false);
    members[1].health->destroyBodyOnDeath = false;  // kept, to be looked at
    members[1].health->Die();
    ASSERT_TRUE(driver.advanceUntil([&] { return captainSoldier.brain->IsEngaging(); }, 3));
    driver.advanceFrames(1);
    EXPECT_FALSE(members[0].brain->IsEngaging());
    EXPECT_FALSE(members[1].brain->IsEngaging());
    EXPECT_TRUE(members[2].brain->IsEngaging());
    EXPECT_EQ(captain->MembersCalled(), 1);
}

}  // namespace
