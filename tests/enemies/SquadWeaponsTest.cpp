// A squad soldier's weapons as the game has them: the shot that hurts the
// player only through its clear ray, the player damage of the level's band,
// bullets from the effect pool that spare their own side and take the
// level's damage, grenades only where the career allows them, and the hit
// box's labels under the crosshair.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SquadWeaponsFixture.h"
#include "menus/Menupage.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "enemies/Teammodehandler.h"

using namespace squadweapons;
using engine::GameObject;
using engine::Vector3;

namespace squadweapons {

// The gun with its game steps within reach of a test: one shot where the
// test aims it, and the grenade permission asked directly.
class ExposedGun : public SoldierGun {
    ENGINE_COMPONENT(ExposedGun, SoldierGun)
public:
    using SoldierGun::MayThrowGrenade;
    using SoldierGun::Shoot;
};

}  // namespace squadweapons

// The table body only discards b, so ExposedGun registers nothing of its own here. What the class
// adds is access: its using lines make Shoot and MayThrowGrenade public.
ENGINE_CLASS_TABLE(squadweapons::ExposedGun, (void)b)

namespace {

// Some tests write this into hitpoints before they shoot, but the hunting and wall tests compare
// against it without setting it. It therefore has to equal the hitpoints the fixture's player
// starts with.
constexpr float kPlayerHealth = 100;

// Valid only for a soldier made by soldier<ExposedGun>(). The cast is unchecked, and a soldier
// from plain soldier() carries a SoldierGun, for which it would be undefined behaviour.
ExposedGun& exposed(ArmedSoldier& s) { return static_cast<ExposedGun&>(*s.gun); }

// ---- the shot on the player ----------------------------------------------------------------

TEST_F(SquadWeaponsScene, AShotHurtsThePlayerOnlyWhenItsStraightRayMeetsHim) {
    // Each case runs in the same scene: a new soldier is made, build adds the obstacle, and both
    // are destroyed before the next case, so an earlier wall can't decide a later shot.
    struct Case {
        const char* what;
        // Builds what stands in the way; returns the shot's origin.
        std::function<Vector3(SquadWeaponsScene&)> build;
        // A point in the world, not a direction. The test turns it into a unit direction by
        // subtracting the origin that build returned.
        Vector3 aimAt;
        bool hurts;
    };
    // The same point as the Muzzle part of a soldier at the origin with yaw 0. Aimed at the chest,
    // the ray sinks from 1.4 to 1.2 and crosses z = 10 at a height of about 1.3, which is inside
    // the wall (0 to 3) and inside another soldier's body box (0.5 to 1.5).
    const Vector3 muzzle{0, 1.4f, 0.5f};
    const Vector3 chest{0, 1.2f, kPlayerDistance};
    // The miss is aimed 1.5 units to the side, well outside the hit area's radius of 0.4. The shot
    // from z = -1 starts behind the shooter and passes through its own body box on the way, so it
    // shows that the shooter's own colliders don't stop the ray.
    const std::vector<Case> cases = {
        {"a clear line", [&](SquadWeaponsScene&) { return muzzle; }, chest, true},
        {"a wall between them", [&](SquadWeaponsScene& t) { t.wall({0, 1.5f, 10}); return muzzle; }, chest, false},
        {"aimed a step beside him", [&](SquadWeaponsScene&) { return muzzle; }, chest + Vector3(1.5f, 0, 0), false},
        {"from behind its own body, which the ray passes", [&](SquadWeaponsScene&) { return Vector3(0, 1.2f, -1); },
         chest, true},
        {"a decoy tagged \"Player\" without his body",
         [&](SquadWeaponsScene& t) {
             // The wall blocks the line exactly as in the second case, and the tag is the one
             // difference. The expected result shows that damage takes more than meeting a
             // collider tagged as the player.
             t.wall({0, 1.5f, 10}).setTag(tags::kPlayer);
             return muzzle;
         },
         chest, false},
        {"another soldier in the way",
         [&](SquadWeaponsScene& t) {
             ArmedSoldier other = t.soldier({{0, 0, 10}, 180, true}, "InTheWay");
             // Without this the soldier in the way could fire at the player itself, and the
             // hitpoints would no longer tell what the one test shot did.
             holdFire(other);
             engine::Physics::syncTransforms();
             return muzzle;
         },
         chest, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted before the soldier is made, so that the slice taken below holds the soldier as
        // well as whatever build adds. This relies on new root objects being appended at the end
        // of the list.
        const int roots = int(world.roots().size());
        ArmedSoldier s = soldier<ExposedGun>();
        holdFire(s);
        const Vector3 from = c.build(*this);
        // Copied before the shot, so objects that the shot brings into the world are not in the
        // list and are not destroyed with the case. The copy also keeps the loop below from
        // walking the root list while destroy changes it.
        const std::vector<GameObject*> added(world.roots().begin() + roots, world.roots().end());
        driver.advanceFrames(1);
        player->hitpoints = kPlayerHealth;
        // The shot is called directly rather than from a frame, so physics is given the current
        // places of the colliders first.
        engine::Physics::syncTransforms();

        exposed(s).Shoot(from, engine::math::normalized(c.aimAt - from));
        const float expected = c.hurts ? kPlayerHealth - s.gun->playerDamage() : kPlayerHealth;
        EXPECT_FLOAT_EQ(player->hitpoints, expected);
        // The bullet that follows the ray reaches him too, and hurts no more.
        driver.advanceSeconds(0.5);
        // The fixture's bullets have a speed of 200, so the roughly 20 units to the player take
        // about a tenth of a second. Half a second is ample for the bullet to arrive and for a
        // second loss of hitpoints to show.
        EXPECT_FLOAT_EQ(player->hitpoints, expected) << "only the ray hurts";

        for (GameObject* o : added) world.destroy(*o);
        driver.advanceFrames(1);
    }
}

TEST_F(SquadWeaponsScene, ASoldierHuntsThePlayerAndEveryShotOfItsCycleCounts) {
    ArmedSoldier s = soldier();
    ASSERT_TRUE(driver.advanceUntil([&] { return s.gun->ShotsFired() >= 4; }, 10));
    EXPECT_EQ(s.brain->currentTarget(), playerTarget) << "the player is the soldier's enemy";
    // The product holds because the fixture's gun has no spread and no grenades: with a clear
    // line, every shot is a hit worth the same amount. After four shots the player must have lost
    // exactly four times playerDamage().
    EXPECT_FLOAT_EQ(player->hitpoints, kPlayerHealth - float(s.gun->ShotsFired()) * s.gun->playerDamage());

    // A player lying dead behind the resume page is no target.
    player->IsDead = true;
    driver.advanceSeconds(1);
    EXPECT_FALSE(playerTarget->alive);
    // Read a second after the death, once the target is known to be marked dead. Shots fired
    // between the death and that change are thereby left out of the comparison, and the next three
    // seconds must add none.
    const int shots = s.gun->ShotsFired();
    driver.advanceSeconds(3);
    EXPECT_EQ(s.gun->ShotsFired(), shots);
    player->IsDead = false;
    driver.advanceFrames(1);
    EXPECT_TRUE(playerTarget->alive);
    player->Finalbulletnow = true;
    driver.advanceFrames(1);
    EXPECT_FALSE(playerTarget->alive) << "nor one whose kill camera runs";
}

TEST_F(SquadWeaponsScene, ABodyTheSoldiersHuntWithoutAHitAreaIsReported) {
    // Opened after the fixture has built its own player, so the count below covers just the two
    // bodies made here.
    engine::LogCapture log;
    for (bool withHitArea : {true, false}) {
        GameObject& body = world.createObject(withHitArea ? "Covered" : "Bare");
        // The body stays inactive while its parts are added. Activation then meets the finished
        // body, with the hit area already under it in the covered case.
        body.setActive(false);
        body.setTag(tags::kPlayer);
        body.addComponent<engine::CharacterController>();
        // Both bodies have a CharacterController of their own, and this child collider is the one
        // difference between them. The controller alone does not count as something that takes
        // shots.
        if (withHitArea) world.createObject("HitArea", &body).addComponent<engine::CapsuleCollider>();
        body.addComponent<playercontroller>()->isenabled = false;
        body.addComponent<engine::SquadTarget>()->teamId = 2;
        body.setActive(true);
    }
    driver.advanceFrames(1);
    // Two more playercontrollers have been created, so the static reference is pointed back at the
    // fixture's player.
    playercontroller::Obj = player;
    // Exactly one warning means the covered body passed in silence; the next check ties that
    // warning to the bare one.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains("\"Bare\": soldiers hunt him but nothing under the body takes their shots"));
}

TEST_F(SquadWeaponsScene, ASoldierBehindAWallNeverHurtsThePlayer) {
    wall({0, 1.5f, 10}, {6, 4, 0.3f});
    ArmedSoldier s = soldier();
    driver.advanceSeconds(5);
    // Zero shots is a stronger result than zero damage: the soldier does not open fire at all
    // without a sight line, rather than firing into the wall.
    EXPECT_EQ(s.gun->ShotsFired(), 0);
    EXPECT_FLOAT_EQ(player->hitpoints, kPlayerHealth);
}

TEST_F(SquadWeaponsScene, ThePlayerDamageIsThatOfTheLevelsBand) {
    struct Case {
        int level;
        bool teamMode;
        std::vector<float> table;
        float expected;
    };
    // Levels 1 and 2 take the first entry, 3 and 4 the second, 5 and 6 the third, and 7 upwards
    // the fourth. Level 9 would take the fourth entry, but the two-entry table ends at 20, so 20
    // is used.
    const std::vector<Case> cases = {
        {1, false, {10, 20, 30, 40}, 10},  {2, false, {10, 20, 30, 40}, 10},  {3, false, {10, 20, 30, 40}, 20},
        {4, false, {10, 20, 30, 40}, 20},  {5, false, {10, 20, 30, 40}, 30},  {6, false, {10, 20, 30, 40}, 30},
        {7, false, {10, 20, 30, 40}, 40},  {12, false, {10, 20, 30, 40}, 40}, {20, false, {10, 20, 30, 40}, 40},
        // The team match has one value for every soldier.
        {12, true, {10, 20, 30, 40}, 3.5f},
        // A scene's short table: the last band it has, and a warning.
        {9, false, {10, 20}, 20},
    };
    Teammodehandler::Applydamagevaluetoplayer = 3.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << (c.teamMode ? " team mode" : ""));
        LevelselectionPage::CurrentLevel = c.level;
        Menupage::IsSolomode = !c.teamMode;
        engine::LogCapture log;
        GameObject& root = world.createObject("Template");
        root.setActive(false);
        auto* gun = root.addComponent<SoldierGun>();
        gun->Playerdamageval = c.table;
        // Neither the value expected below nor a default: the gun's first run must replace 9 by 5,
        // whatever the template held.
        gun->Applydamagevalue = 9;
        root.setActive(true);
        driver.advanceFrames(1);
        EXPECT_FLOAT_EQ(gun->playerDamage(), c.expected);
        EXPECT_FLOAT_EQ(gun->Applydamagevalue, 5) << "what its bullets take off a soldier";
        EXPECT_EQ(log.count(engine::LogLevel::Warning), c.table.size() < 4 ? 1u : 0u);
        world.destroy(root);
    }
}

// ---- bullets ---------------------------------------------------------------------------------

TEST_F(SquadWeaponsScene, EachShotTakesTheBulletOfItsKindFromThePoolAndMarksItAsItsSides) {
    // A soldier of the player's side, so that the side mark on its bullets is expected to be
    // false.
    ArmedSoldier s = soldier<ExposedGun>({{0, 0, 0}, 0, false});
    holdFire(s);
    s.gun->Applydamagevalue = 7;
    driver.advanceFrames(1);
    s.gun->Applydamagevalue = 7;  // the first run sets its own
    const Vector3 up{0, 1, 0};    // into the open sky: the bullets stay in flight

    for (EffectType type : {EffectType::Riflebullets, EffectType::shotgn, EffectType::smg, EffectType::sniper}) {
        SCOPED_TRACE(effectTemplate(type));
        s.gun->Bullettypevalue = int(type);
        exposed(s).Shoot({0, 2, 0}, up);
        // None of these kinds has been fired before in this scene, so one object in the list means
        // that the shot had the pool make it, and made it under the right kind.
        ASSERT_EQ(made(type).size(), 1u);
        auto* bullet = made(type)[0]->getComponent<SoldierBullet>();
        EXPECT_TRUE(bullet->InFlight());
        EXPECT_FLOAT_EQ(bullet->damage, 7);
        EXPECT_FALSE(bullet->IsAITeamFired) << "fired by the player's side";
        EXPECT_EQ(bullet->_Shotbythisplayer.get(), s.properties);
    }
    // No frame is advanced between the four shots, so no flash has had time to return to the pool
    // and be used again.
    EXPECT_EQ(made(EffectType::muzzleeffect).size(), 4u) << "a flash with every shot";
    EXPECT_EQ(made(EffectType::muzzleeffect)[3]->transform().position(), s.muzzle->transform().position());

    // A kind the pool does not know fires the last bullet again.
    GameObject* last = made(EffectType::sniper)[0].get();
    s.gun->Bullettypevalue = 7;
    driver.advanceFrames(3);
    // Three frames of flight give the bullet a distance above zero. Since the distance of one
    // flight can't shrink, a smaller value after the next shot proves that the same object was
    // launched from the start again.
    const float flown = last->getComponent<SoldierBullet>()->distanceFlown();
    exposed(s).Shoot({0, 2, 0}, up);
    EXPECT_LT(last->getComponent<SoldierBullet>()->distanceFlown(), flown) << "launched anew";
    for (EffectType type : {EffectType::Riflebullets, EffectType::shotgn, EffectType::smg, EffectType::sniper})
        EXPECT_EQ(made(type).size(), 1u);
}

TEST_F(SquadWeaponsScene, ABulletBackFromItsFlightIsThePoolsAgain) {
    pool->Allbulletobjects[size_t(EffectType::Riflebullets)].Maximumvalue = 1;
    ArmedSoldier s = soldier<ExposedGun>();
    holdFire(s);
    driver.advanceFrames(1);
    exposed(s).Shoot({0, 2, 0}, {0, 1, 0});
    // Kept to follow this one object through the test: the flight's end switches it off but leaves
    // it in the pool's list, and the second shot has to switch the same object on again.
    GameObject* bullet = made(EffectType::Riflebullets)[0].get();
    ASSERT_TRUE(bullet->activeSelf());
    driver.advanceSeconds(3);  // past its range
    EXPECT_FALSE(bullet->activeSelf());
    exposed(s).Shoot({0, 2, 0}, {0, 1, 0});
    EXPECT_EQ(made(EffectType::Riflebullets).size(), 1u) << "the same bullet, not a new one";
    EXPECT_TRUE(bullet->activeSelf());
}

TEST_F(SquadWeaponsScene, BulletsSpareTheirOwnSideAndHurtTheOther) {
    struct Case {
        const char* what;
        bool firedByAITeam;
        bool victimAITeam;
        bool victimDead;
        bool hurts;
    };
    const std::vector<Case> cases = {
        {"enemy on enemy", true, true, false, false},
        {"player's side on player's side", false, false, false, false},
        {"enemy on the player's side", true, false, false, true},
        {"player's side on an enemy", false, true, false, true},
        {"on a body already dead", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArmedSoldier victim = soldier({{0, 0, 10}, 180, c.victimAITeam}, "Victim");
        holdFire(victim);
        victim.health->Isdead = c.victimDead;
        // Far more than the bullet's 5, so the hit doesn't kill the victim and its body can still
        // be examined afterwards.
        victim.health->health = 1000;
        driver.advanceFrames(1);
        // Launched without a gun, so the firing side and the damage are exactly what the case
        // sets, and no shooter's ray takes part. Both are written after the instance is created,
        // because creation adjusts the damage to the level.
        GameObject* bulletObject = world.instantiate(effectTemplate(EffectType::Riflebullets));
        auto* bullet = bulletObject->getComponent<SoldierBullet>();
        bullet->IsAITeamFired = c.firedByAITeam;
        bullet->damage = 5;
        // Effects from an earlier case may still be showing, so the test compares against this
        // count instead of expecting zero or one.
        const int effectsBefore = activeOf(EffectType::hiteffect);
        bullet->Launch({0, 1, 5}, {0, 0, 1});
        driver.advanceFrames(10);

        EXPECT_FALSE(bulletObject->activeSelf()) << "stopped by the body either way";
        // Each case has a new victim, so a time above zero can come only from this bullet.
        EXPECT_EQ(victim.body->lastDamageTime() > 0, c.hurts);
        if (c.hurts) {
            EXPECT_FLOAT_EQ(victim.body->lastDamage(), 5);
            ASSERT_EQ(activeOf(EffectType::hiteffect), effectsBefore + 1);
            const GameObject& effect = *made(EffectType::hiteffect).back();
            // The body box is 0.3 deep and centred on z = 10, so the face towards the bullet lies
            // at 9.85. Turning the soldier by 180 degrees doesn't move it.
            EXPECT_NEAR(effect.transform().position().z, 10 - 0.15f, 1e-3) << "on the body's near face";
        } else {
            EXPECT_EQ(activeOf(EffectType::hiteffect), effectsBefore);
        }
        world.destroy(*victim.root);
        driver.advanceFrames(1);
    }
}

TEST_F(SquadWeaponsScene, ABulletTellsThePlayerByItsTemplatesMessage) {
    struct Case {
        const char* what;
        std::optional<std::string> method;  // none: the template's default
        float hurt;
    };
    const std::vector<Case> cases = {
        {"the default: the gun's ray has hurt him already", std::nullopt, 0},
        {"a template that names the body's damage", "DamagePlayer", 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->hitpoints = kPlayerHealth;
        GameObject* bulletObject = world.instantiate(effectTemplate(EffectType::sniper));
        auto* bullet = bulletObject->getComponent<SoldierBullet>();
        if (c.method) bullet->Damagemethodname = *c.method;
        // Set after instantiation because the level has already written its own value by then. The
        // sum is then fixed: 100 stays 100 with the default message and becomes 99.5 with
        // DamagePlayer.
        bullet->Applydamagetoplayer = 0.5f;
        bullet->Launch({0, 1.2f, 10}, {0, 0, 1});
        driver.advanceFrames(10);
        EXPECT_FALSE(bulletObject->activeSelf()) << "it met the player";
        EXPECT_FLOAT_EQ(player->hitpoints, kPlayerHealth - c.hurt);
    }
}

TEST_F(SquadWeaponsScene, ABulletTakesTheDamageOfItsLevel) {
    // The two values differ from each other and from those of the lower levels, so the results
    // show whether a level replaced them or left them alone.
    engine::Templates::registerTemplate("SquadWeapons.Heavy", [](GameObject& root) {
        auto* b = root.addComponent<SoldierBullet>();
        b->damage = 7;
        b->Applydamagetoplayer = 2;
    });
    struct Case {
        int level;
        bool teamMode;
        float damage, toPlayer;
    };
    // Up to level 6 both values become 0.5, and at level 9 both become 1. Level 12 keeps the
    // template's 7 and 2, while team mode there replaces just the damage to the player, with the
    // static value of 3.
    const std::vector<Case> cases = {
        {1, false, 0.5f, 0.5f}, {3, false, 0.5f, 0.5f}, {6, false, 0.5f, 0.5f},
        {9, false, 1, 1},       {12, false, 7, 2},      {12, true, 7, 3},
    };
    Teammodehandler::Applydamagevaluetoplayer = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << (c.teamMode ? " team mode" : ""));
        // Level and mode must be in place before the instance is made. The values are checked
        // straight after instantiate, with no frame in between.
        LevelselectionPage::CurrentLevel = c.level;
        Menupage::IsSolomode = !c.teamMode;
        auto* bullet = world.instantiate("SquadWeapons.Heavy")->getComponent<SoldierBullet>();
        EXPECT_FLOAT_EQ(bullet->damage, c.damage);
        EXPECT_FLOAT_EQ(bullet->Applydamagetoplayer, c.toPlayer);
        world.destroy(bullet->gameObject());
    }
}

// ---- grenades and the volley's effects ----------------------------------------------------------

TEST_F(SquadWeaponsScene, GrenadesBelongToTheLaterCareerLevelsButLevelFourteen) {
    struct Case {
        const char* mode;
        int level;
        bool allowed;
    };
    // Levels 9 and 10 mark the lower edge, and 14 is the gap between two allowed levels. The other
    // modes are tried at 15, a level the career allows, so it is the mode that refuses.
    const std::vector<Case> cases = {
        {"career", 9, false},     {"career", 10, true},     {"career", 14, false}, {"career", 15, true},
        {"challenge", 15, false}, {"free world", 15, false}, {"team", 15, false},
    };
    ArmedSoldier s = soldier<ExposedGun>();
    holdFire(s);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << " level " << c.level);
        // The word "team" matches none of the three comparisons below, so that case runs with all
        // three mode flags off.
        const std::string mode = c.mode;
        UIcontrol::isCareerMode = mode == "career";
        UIcontrol::isChallengeMode = mode == "challenge";
        UIcontrol::isFreeWorldMode = mode == "free world";
        LevelselectionPage::CurrentLevel = c.level;
        EXPECT_EQ(exposed(s).MayThrowGrenade(), c.allowed);
    }
    // The last case left the level at 15, so with career mode restored the grenade would be
    // allowed. The refusal that follows therefore comes from grenadesAllowed alone.
    UIcontrol::isCareerMode = true;
    s.gun->grenadesAllowed = false;
    EXPECT_FALSE(exposed(s).MayThrowGrenade()) << "the soldier's own setting still holds";
}

TEST_F(SquadWeaponsScene, AGrenadeComesFromThePoolAndItsBlastSparesThePlayer) {
    GameObject& ground = world.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    // One unit thick and centred at -0.5, so its top is at height 0, where the soldier stands.
    ground.addComponent<engine::BoxCollider>()->size = {100, 1, 100};
    LevelselectionPage::CurrentLevel = 10;
    engine::LogCapture log;
    // The values go in through the tuning function, before the soldier is activated. A chance of 1
    // removes the luck, and a reach of 30 covers the 20 units to the player.
    ArmedSoldier s = soldier({}, "Grenadier", [](ArmedSoldier& g) {
        g.properties->_currentgranade = Granadetype::Granade2;
        g.gun->grenades = 1;
        g.gun->grenadeChance = 1;
        g.gun->grenadeMaxDistance = 30;
    });

    ASSERT_TRUE(driver.advanceUntil([&] { return s.gun->GrenadesThrown() == 1; }, 10));
    EXPECT_TRUE(made(EffectType::granade1).empty());
    ASSERT_EQ(made(EffectType::granade2).size(), 1u);
    GameObject* grenade = made(EffectType::granade2)[0].get();
    const float beforeBlast = player->hitpoints;
    // The soldier keeps shooting while the grenade is on its way. Shots fired from here on are
    // charged to the expected hitpoints, so any loss beyond them would have to come from the
    // blast.
    const int shots = s.gun->ShotsFired();
    ASSERT_TRUE(driver.advanceUntil([&] { return !grenade->activeSelf(); }, 5)) << "back to the pool once it went off";
    ASSERT_EQ(made(EffectType::Explosion1).size(), 1u);
    // The blast must be close to the player, or his unchanged hitpoints would say nothing about
    // being spared.
    EXPECT_LT(glm::distance(made(EffectType::Explosion1)[0]->transform().position(), playerObject->transform().position()),
              3.f);
    EXPECT_TRUE(log.contains("Exists in this..."));
    EXPECT_FLOAT_EQ(player->hitpoints, beforeBlast - float(s.gun->ShotsFired() - shots) * s.gun->playerDamage())
        << "only the shots hurt him";
}

TEST_F(SquadWeaponsScene, TheGunsEffectsShowWhileAVolleyLasts) {
    ArmedSoldier s = soldier();
    s.gun->shotsPerBurst = 3;
    // With one burst of three shots to a volley, the pause of 2 seconds leaves a clear gap. The
    // count is still 3 and the effects are still off when they are checked.
    s.gun->timeBetweenVolleys = 2;
    ASSERT_TRUE(driver.advanceUntil([&] { return s.gun->ShotsFired() == 1; }, 10));
    EXPECT_TRUE(s.gun->IsFiring());
    EXPECT_TRUE(s.gunEffects->activeSelf());
    ASSERT_TRUE(driver.advanceUntil([&] { return !s.gun->IsFiring(); }, 2));
    EXPECT_EQ(s.gun->ShotsFired(), 3);
    EXPECT_FALSE(s.gunEffects->activeSelf());
}

// ---- the hit box ---------------------------------------------------------------------------------

TEST_F(SquadWeaponsScene, EveryHitBoxIsTheEnemysInSoloPlay) {
    for (bool solo : {true, false}) {
        SCOPED_TRACE(solo ? "solo" : "team mode");
        Menupage::IsSolomode = solo;
        GameObject& part = world.createObject("Part");
        part.setActive(false);
        // Set before activation. Solo play overwrites it with true and team mode leaves it as it
        // is, so the expected value equals solo. This is also why the fixture assigns a soldier's
        // side after activating it.
        part.addComponent<HitBox>()->IsAITeam = false;
        part.setActive(true);
        EXPECT_EQ(part.getComponent<HitBox>()->IsAITeam, solo);
    }
}

TEST_F(SquadWeaponsScene, TheCrosshairLabelsComeFromTheSoldierUnderIt) {
    GameObject& hud = world.createObject("HUD");
    hud.setActive(false);
    auto* ui = hud.addComponent<UIcontrol>();
    auto* label = world.createObject("AiRandomIndex").addComponent<engine::Text>();
    ui->AiRandomIndex = label;
    // The HUD object stays inactive in this test, so the static reference and the label are
    // connected by hand.
    UIcontrol::Obj = ui;
    ArmedSoldier s = soldier();
    holdFire(s);
    driver.advanceFrames(1);

    struct Case {
        const char* what;
        std::function<void(SoldierHealth&)> set;
        std::function<void(HitBox&)> call;
        const char* label;
        bool logsTheTimer;
    };
    const auto numbered = [](int n) { return [n](SoldierHealth& h) { h.AiRandomNumber = n; }; };
    const auto hit = [](bool dead) {
        return [dead](SoldierHealth& h) {
            h.isHitBullet = true;
            h.Isdead = dead;
        };
    };
    // The text "-" is written before each call, so finding it afterwards means the call wrote
    // nothing. Number 3 matches AiPlayerNotToKill and gets the label, while 2 does not.
    const std::vector<Case> cases = {
        {"its number", numbered(4), [](HitBox& b) { b.ShowAiRandomIndex(); }, "4", false},
        {"the agent", numbered(3), [](HitBox& b) { b.showNotToKillAI(); }, "Not To Kill", false},
        {"any other soldier", numbered(2), [](HitBox& b) { b.showNotToKillAI(); }, "-", false},
        {"a soldier hit, its clock running", hit(false), [](HitBox& b) { b.ShowAiKillTimer(); }, "7", true},
        {"a soldier not hit yet", [](SoldierHealth&) {}, [](HitBox& b) { b.ShowAiKillTimer(); }, "-", false},
        {"a soldier dead", hit(true), [](HitBox& b) { b.ShowAiKillTimer(); }, "-", false},
    };
    UIcontrol::isAiNotToKill = UIcontrol::isKillAiWithinTime = true;
    UIcontrol::AiPlayerNotToKill = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoldierHealth& h = *s.health;
        // The same soldier serves all the cases, so its flags and clock are reset before the case
        // sets what it needs.
        h.isHitBullet = h.Isdead = false;
        h.AiKillTimer = 7;
        c.set(h);
        label->text = "-";
        engine::LogCapture log;
        // Called on the neck-and-head box, while the checks at the end use the body box: either
        // part reaches the health of the soldier it belongs to.
        c.call(*s.neckHead);
        EXPECT_EQ(label->text, c.label);
        EXPECT_EQ(log.contains("7:==KIll Time"), c.logsTheTimer);
    }

    // The mission's own kind decides whether the label is shown at all.
    UIcontrol::isAiNotToKill = UIcontrol::isKillAiWithinTime = false;
    s.health->AiRandomNumber = 3;
    s.health->isHitBullet = true;
    label->text = "-";
    s.body->showNotToKillAI();
    s.body->ShowAiKillTimer();
    EXPECT_EQ(label->text, "-");
}

}  // namespace
