// The shot resolver as the player meets it: what a shot on each kind of
// target does, the head-shot count of a neck box, balloons and bonus boards,
// the decal pool, the kill camera's records, the crosshair under the centre
// ray and how long the body counts as shooting.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "enemies/CheckCivilian.h"
#include "enemies/CivilianController.h"
#include "enemies/HitBox.h"
#include "enemies/MoveObject.h"
#include "enemies/SoldierHealth.h"
#include "mission/UIcontrol.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Templates.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/BulletHit.h"
#include "player/Finalbullet.h"
#include "player/Poolmanager.h"
#include "player/playercontroller.h"
#include "player/raycastfire.h"
#include "support/GameFixture.h"
#include "support/ProbeTable.h"

using engine::Component;
using engine::GameObject;
using engine::Vector3;

// Stand-ins for the components the resolver tells of a hit.

namespace raycasttest {

// A scripted soldier or the helicopter: counts the messages of a shot.
class MessageProbe : public Component {
    ENGINE_COMPONENT(MessageProbe, Component)
public:
    int headShots = 0;
    int healthChecks = 0;
    void CheckHeadShot() { ++headShots; }
    void CheckHealth() { ++healthChecks; }
};

// A soldier's health that notes each hit as it arrives and keeps its
// health: the resolver's part is under test, not the kill rules.
class NotingHealth : public SoldierHealth {
    // Damage does not call the base class, so health never falls, the soldier outlives any number
    // of shots and each hit can be counted.
    ENGINE_COMPONENT(NotingHealth, SoldierHealth)
public:
    struct Hit {
        float amount;
        bool isShot;
        Component* shooter;
        bool isShotByPlayer;
        // Copied inside the call, which lets a test tell whether the position was recorded before
        // the damage or only after it.
        Vector3 victimRecordedAtTheTime;
    };
    // Points to the vector of the running fixture, which owns it; null outside a fixture, so
    // Damage checks it first.
    static std::vector<Hit>* journal;
    void Damage(float damage, bool isShot, engine::Ref<Component> shooter, bool isShotByPlayer) override {
        if (journal) journal->push_back({damage, isShot, shooter.get(), isShotByPlayer, Finalbullet::Finalcharacterpos});
    }
};
std::vector<NotingHealth::Hit>* NotingHealth::journal = nullptr;

// The strings are the message names the resolver sends; each op ties one to a method, and a
// message without an op would go uncounted.
PROBE_TABLE(MessageProbe, "raycasttest::MessageProbe",
            b.op("CheckHeadShot", &MessageProbe::CheckHeadShot).op("CheckHealth", &MessageProbe::CheckHealth))
PROBE_TABLE(NotingHealth, "raycasttest::NotingHealth", (void)b)

}  // namespace raycasttest

using namespace raycasttest;

namespace {

constexpr const char* kDecal = "RaycastTest.Decal";
constexpr const char* kDust = "RaycastTest.Dust";
constexpr const char* kBlood = "RaycastTest.Blood";
constexpr const char* kSpark = "RaycastTest.Spark";
// Becomes the resolver's Damagevalue in its first run; a squad hit then sends 2 x 30 = 60 to the
// hit box.
constexpr int kGunDamage = 30;

// Blue is neither the red of a live enemy nor the white of scenery, so a crosshair that keeps or
// regains its first colour can be recognised.
const engine::Color kStartColour{0, 0, 1, 1};
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kWhite{1, 1, 1, 1};

// The constructor prepares only the templates and the journal. The pointers to the scene stay null
// until a test calls buildRig, so that call has to come before the first shoot or look.
struct ShotFixture : testsupport::GameFixture {
    GameObject* gun = nullptr;
    GameObject* rayOrigin = nullptr;
    raycastfire* resolver = nullptr;
    engine::Camera* cam = nullptr;
    UIcontrol* ui = nullptr;
    engine::Image* crosshair = nullptr;
    engine::Text* label = nullptr;
    engine::Text* bonusEarned = nullptr;
    engine::AudioSource* sounds = nullptr;
    GameObject* headshotBanner = nullptr;
    playercontroller* body = nullptr;
    std::vector<NotingHealth::Hit> damages;
    GameObject* hitObject = nullptr;  // what a case expects the shot to report

    ShotFixture() {
        // Templates must be known by name before the resolver's first run, which builds its decal
        // and dust pools from them.
        for (const char* name : {kDecal, kDust, kSpark}) engine::Templates::registerTemplate(name, [](GameObject&) {});
        engine::Templates::registerTemplate(kBlood, [](GameObject& root) { root.setTag("TestBlood"); });
        NotingHealth::journal = &damages;
    }
    // The journal is static and outlives the fixture's vector, so it is cleared here to leave no
    // dangling pointer behind.
    ~ShotFixture() override { NotingHealth::journal = nullptr; }

    // The HUD, the player body and the rifle's ray origin, 1 unit up, firing
    // along +z; the view camera looks the same way from 2 units up.
    void buildRig(const std::function<void(raycastfire&)>& tune = {}) {
        GameObject& hud = world.createObject("HUD");
        crosshair = world.createObject("Crosshair", &hud).addComponent<engine::Image>();
        crosshair->colour = kStartColour;
        label = world.createObject("AiRandomIndex", &hud).addComponent<engine::Text>();
        bonusEarned = world.createObject("BonusCoinEarned", &hud).addComponent<engine::Text>();
        headshotBanner = &world.createObject("Headshot", &hud);
        headshotBanner->setActive(false);
        sounds = world.createObject("Sounds", &hud).addComponent<engine::AudioSource>();
        // Silent from the start, so isPlaying can turn true only through a shot.
        sounds->playOnAwake = false;
        // The fields are filled in while the component is still held here, so it is complete when
        // the object takes it over. Moving the unique_ptr does not move the component, so ui stays
        // valid.
        auto owned = std::make_unique<UIcontrol>();
        ui = owned.get();
        ui->Crosshair = crosshair;
        ui->AiRandomIndex = label;
        ui->BonusCoinEarned = bonusEarned;
        ui->Headshotobj = headshotBanner;
        ui->Othersoundsource = sounds;
        // Ten clips named raycast0 to raycast9, so a test can tell from the clip's name which
        // entry was played.
        for (int i = 0; i < 10; ++i) ui->Othersoundclips.push_back(engine::AudioClips::add("raycast" + std::to_string(i), 1));
        hud.addComponent(std::move(owned));

        // Inactive, so only its fields take part: the body's own behaviour is not under test.
        GameObject& player = world.createObject("Player");
        player.setActive(false);
        body = player.addComponent<playercontroller>();
        // Must be set before the frame at the end of this function, when the resolver copies it.
        body->Assignweapondamagevalue = kGunDamage;
        playercontroller::Obj = body;

        gun = &world.createObject("Gun");
        gun->transform().setPosition({0, 0.5f, 0});
        rayOrigin = &world.createObject("rayfirer", gun);
        // The local offset adds to the gun's place: 0.5 + 0.5 gives the height of 1, and the ray
        // starts at z 0.25.
        rayOrigin->transform().setLocalPosition({0, 0.5f, 0.25f});
        GameObject& view = world.createObject("MainCamera");
        view.transform().setPosition({0, 2, 0});
        cam = view.addComponent<engine::Camera>();

        auto r = std::make_unique<raycastfire>();
        resolver = r.get();
        resolver->impactnormal = kDecal;
        resolver->impactnormalparticle = kDust;
        resolver->BloodPart2 = kBlood;
        resolver->Cam = cam;
        // Runs after the defaults and before the component is attached, so it can override them in
        // time for the pools of the first run.
        if (tune) tune(*resolver);
        rayOrigin->addComponent(std::move(r));
        driver.advanceFrames(1);
    }

    // A box across the line of fire (or of the centre ray).
    GameObject& box(const std::string& name, const std::string& tag, int layer = 0, float z = 10, float y = 1,
                    GameObject* parent = nullptr) {
        GameObject& o = world.createObject(name, parent);
        o.setTag(tag);
        o.setLayer(layer);
        // World position set after parenting, so the box stands in the line of fire wherever its
        // parent is.
        o.transform().setPosition({0, y, z});
        // Centred on the position, so a box at z 10 has its near face at 9.5. A height of 0.6
        // spans 0.7 to 1.3 around y 1, which keeps targets of the shot out of the camera's ray at
        // height 2, and the reverse.
        o.addComponent<engine::BoxCollider>()->size = {4, 0.6f, 1};
        return o;
    }
    // A squad soldier: the root carries the health, the part hit carries its
    // own kinematic body and the hit box, as the rag-doll parts do.
    GameObject& squadSoldier(const std::string& part, bool aiTeam = true, float y = 1, bool dead = false) {
        GameObject& root = world.createObject("Soldier");
        // Away from the part's z of 10, so a recorded position shows whether it came from the root
        // or from the part.
        root.transform().setPosition({0, 0, 12});
        root.addComponent<NotingHealth>()->Isdead = dead;
        GameObject& p = box(part, "HitBox", 0, 10, y, &root);
        p.addComponent<engine::Rigidbody>()->isKinematic = true;
        // Solo play makes every box an enemy's when created; a team match's
        // sides are set afterwards, as here.
        p.addComponent<HitBox>()->IsAITeam = aiTeam;
        return p;
    }
    NotingHealth& healthOf(GameObject& part) { return *part.transform().root().gameObject().getComponent<NotingHealth>(); }

    int activeIn(const std::vector<engine::Ref<GameObject>>& pool) const {
        int n = 0;
        for (const auto& o : pool) n += o && o->activeSelf();
        return n;
    }
    // The fixture does not clear blood between shots, so a test that shoots repeatedly compares
    // the count before and after.
    int blood() const { return int(world.findAllWithTag("TestBlood").size()); }
    void shoot() {
        // Targets are placed through their transforms, often without a frame in between; without
        // this step the ray could test the colliders at their old places.
        engine::Physics::syncTransforms();
        rayOrigin->sendMessage("fire");
    }
    // One frame with the centre ray on whatever is in front of the camera.
    void look() {
        engine::Physics::syncTransforms();
        driver.advanceFrames(1);
    }
};

// ---- the hit rules ------------------------------------------------------------------------

TEST_F(ShotFixture, FirstRunMakesThePoolsAndTakesTheGunDamage) {
    buildRig();
    EXPECT_EQ(raycastfire::_instance.get(), resolver);
    EXPECT_EQ(resolver->Damagevalue, kGunDamage);
    // All bits set except bit 9 (0x200), so the ray meets every layer but layer 9.
    EXPECT_EQ(resolver->_layermask, 0xFFFFFDFFu);
    ASSERT_EQ(resolver->Allbulletshots.size(), 10u);
    ASSERT_EQ(resolver->Allbulletimpactparticle.size(), 10u);
    EXPECT_EQ(activeIn(resolver->Allbulletshots) + activeIn(resolver->Allbulletimpactparticle), 0);
}

// Every field defaults to nothing happening, so a case lists just the effects it expects and any
// other effect fails it. Designated initialisers must follow the order of the fields.
struct Outcome {
    int blood = 0;
    int decals = 0;
    int headShotMessages = 0;
    int healthMessages = 0;
    int squadDamage = 0;
    bool victimRecorded = false;
    int civilianKills = 0;
};

TEST_F(ShotFixture, EachTargetGetsTheFirstRuleThatMatches) {
    buildRig();
    struct Case {
        const char* what;
        // Builds the target; returns the object that carries the message probe, if any.
        std::function<MessageProbe*(ShotFixture&)> build;
        Outcome expected;
    };
    // A scripted soldier's body: one kinematic rigid body on layer 10, with
    // parts below it that the ray meets.
    auto scripted = [](ShotFixture& f, const char* partTag, int partLayer, const char* rootTag, bool hitBox) {
        GameObject& root = f.world.createObject("Scripted");
        root.setTag(rootTag);
        root.setLayer(10);
        root.transform().setPosition({0, 0, 10});
        root.addComponent<engine::Rigidbody>()->isKinematic = true;
        auto* probe = root.addComponent<MessageProbe>();
        GameObject& part = f.box("Part", partTag, partLayer, 10, 1, &root);
        // A part without a body of its own belongs to the root's rigid body, so the root is what
        // the hit reports. With its own body, as below, the part itself is reported, yet the
        // message must still reach the probe on the root.
        f.hitObject = &root;
        if (hitBox) {
            // A squad soldier's head: a rag-doll part with a body of its own.
            part.addComponent<engine::Rigidbody>()->isKinematic = true;
            part.addComponent<HitBox>();
            f.hitObject = &part;
        }
        return probe;
    };
    // The first matching rule ends the search. A "Head" collider on layer 10 would also fit the
    // layer rule, but the expected result is one CheckHeadShot and no CheckHealth. Blood can come
    // on top, as the second case shows.
    const std::vector<Case> cases = {
        {"head collider on a layer-10 body: the head rule wins",
         [&](ShotFixture& f) { return scripted(f, "Head", 10, "Untagged", false); },
         {.headShotMessages = 1}},
        {"head collider with an enemy hit box bleeds (and still only the head rule)",
         [&](ShotFixture& f) { return scripted(f, "Head", 10, "Untagged", true); },
         {.blood = 1, .headShotMessages = 1}},
        {"untagged body part on layer 10 bleeds, not a decal",
         [&](ShotFixture& f) { return scripted(f, "Untagged", 10, "Untagged", false); },
         {.blood = 1, .healthMessages = 1}},
        {"helicopter on layer 10 takes damage without blood",
         [&](ShotFixture& f) { return scripted(f, "Untagged", 10, "Helicopter", false); },
         {.healthMessages = 1}},
        {"enemy squad hit box", [](ShotFixture& f) { f.squadSoldier("Spine"); return nullptr; },
         {.blood = 1, .squadDamage = 1, .victimRecorded = true}},
        {"allied squad hit box bleeds only", [](ShotFixture& f) { f.squadSoldier("Spine", false); return nullptr; },
         {.blood = 1}},
        {"\"HitBox\" without a squad hit box bleeds only", [](ShotFixture& f) { f.box("Crate", "HitBox"); return nullptr; },
         {.blood = 1}},
        {"scripted \"Hitbox\" part with an enemy hit box bleeds",
         [](ShotFixture& f) { f.box("Arm", "Hitbox").addComponent<HitBox>(); return nullptr; },
         {.blood = 1}},
        {"scripted \"Hitbox\" part without a hit box: nothing", [](ShotFixture& f) { f.box("Arm", "Hitbox"); return nullptr; },
         {}},
        {"civilian's \"Hitbox\" part kills the civilian",
         [](ShotFixture& f) {
             GameObject& root = f.world.createObject("Civilian");
             root.setTag("civilian");
             root.addComponent<CivilianController>();
             f.box("Leg", "Hitbox", 0, 10, 1, &root);
             return nullptr;
         },
         {.civilianKills = 1}},
        {"a tag in other case is another tag", [](ShotFixture& f) { f.box("Odd", "hitbox"); return nullptr; }, {}},
        {"a tag the resolver does not know", [](ShotFixture& f) { f.box("Me", "Player"); return nullptr; }, {}},
        {"scenery", [](ShotFixture& f) { f.box("Wall", "Untagged"); return nullptr; }, {.decals = 1}},
        {"layer 9 lets the ray through to the scenery behind",
         [](ShotFixture& f) {
             // Tagged and fitted to bleed, and nearer than the wall: blood instead of a decal
             // would mean that the ray stopped here.
             f.box("Foliage", "HitBox", 9, 5).addComponent<HitBox>();
             f.box("Wall", "Untagged");
             return nullptr;
         },
         {.decals = 1}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New roots are appended, so everything from this index on belongs to the case. The list
        // is copied before the shot, because destroying the objects later changes roots() itself.
        const int roots = int(world.roots().size());
        MessageProbe* probe = c.build(*this);
        const std::vector<GameObject*> made(world.roots().begin() + roots, world.roots().end());
        damages.clear();
        // Static, so the victim of the case before would otherwise count for this one.
        Finalbullet::Hitobj = nullptr;
        auto* civilian = [&]() -> CivilianController* {
            for (GameObject* o : made)
                if (auto* p = o->getComponent<CivilianController>()) return p;
            return nullptr;
        }();
        // Marks of earlier cases remain, so only the increase counts. Just two cases leave a
        // decal, well within the pool of ten.
        const int bloodBefore = blood();
        const int decalsBefore = activeIn(resolver->Allbulletshots);

        shoot();

        Outcome got;
        got.blood = blood() - bloodBefore;
        got.decals = activeIn(resolver->Allbulletshots) - decalsBefore;
        got.headShotMessages = probe ? probe->headShots : 0;
        got.healthMessages = probe ? probe->healthChecks : 0;
        got.squadDamage = int(damages.size());
        // Head hits record an object too; those cases carry a probe and are checked separately
        // below.
        got.victimRecorded = Finalbullet::Hitobj && !probe;
        got.civilianKills = civilian && civilian->isdie ? 1 : 0;
        EXPECT_EQ(got.blood, c.expected.blood);
        EXPECT_EQ(got.decals, c.expected.decals);
        EXPECT_EQ(got.headShotMessages, c.expected.headShotMessages);
        EXPECT_EQ(got.healthMessages, c.expected.healthMessages);
        EXPECT_EQ(got.squadDamage, c.expected.squadDamage);
        EXPECT_EQ(got.victimRecorded, c.expected.victimRecorded);
        EXPECT_EQ(got.civilianKills, c.expected.civilianKills);
        if (probe && probe->headShots) {
            EXPECT_EQ(Finalbullet::Hitobj.get(), hitObject) << "the head hit is the bullet's aim";
        }
        if (civilian && civilian->isdie) {
            EXPECT_EQ(civilian->dir, Vector3(0, 0, 1)) << "pushed along the line of fire";
        }

        // The target must be gone before the next case, or it would stay in the line of fire; the
        // frame lets the destruction take effect.
        for (GameObject* o : made) world.destroy(*o);
        driver.advanceFrames(1);
    }
}

TEST_F(ShotFixture, EnemySquadHitDealsTwiceTheGunDamageAndRecordsTheVictimFirst) {
    buildRig();
    GameObject& neck = squadSoldier("NeckHead");
    auto* box = neck.getComponent<HitBox>();
    box->bodyPart = engine::SquadBodyPart::Neck;
    // The resolver passes 2 x 30 = 60 and the hit box multiplies by 1.5, so the soldier receives
    // 90.
    box->damageMultiplier = 1.5f;

    shoot();
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_FLOAT_EQ(damages[0].amount, 2.0f * kGunDamage * 1.5f) << "twice the gun's damage, times the part's worth";
    EXPECT_TRUE(damages[0].isShot);
    EXPECT_EQ(damages[0].shooter, nullptr) << "the player is no soldier";
    EXPECT_TRUE(damages[0].isShotByPlayer);
    // The last kill starts the kill camera inside the damage; it must already
    // see this victim.
    EXPECT_EQ(damages[0].victimRecordedAtTheTime, Vector3(0, 0, 12));
    EXPECT_EQ(Finalbullet::Finalcharacterpos, Vector3(0, 0, 12)) << "the soldier's root, not the part hit";
    // In world space the ray origin is at height 1; the 0.5 here shows that the local position is
    // stored.
    EXPECT_EQ(Finalbullet::Finalcampos, Vector3(0, 0.5f, 0.25f)) << "the ray origin's local position";
    EXPECT_EQ(Finalbullet::Hitobj.get(), &neck);

    // Each neck box counts one head-shot at most; the damage goes on.
    EXPECT_EQ(UIcontrol::Noofheadshots, 1);
    EXPECT_TRUE(headshotBanner->activeSelf());
    // The name gains "shot" with the first count. The second shot meets the renamed box: damage
    // arrives again, the count stays at 1.
    EXPECT_EQ(neck.name(), "NeckHeadshot");
    shoot();
    EXPECT_EQ(damages.size(), 2u);
    EXPECT_EQ(UIcontrol::Noofheadshots, 1);
}

TEST_F(ShotFixture, TheShotPushesThePartAlongTheLineOfFireAFrameLater) {
    buildRig();
    GameObject& spine = squadSoldier("Spine");
    auto* part = spine.getComponent<engine::Rigidbody>();
    // A kinematic body would ignore the push, and without gravity the push is the one source of
    // speed.
    part->isKinematic = false;
    part->useGravity = false;
    driver.advanceFrames(1);
    shoot();
    driver.advanceFrames(2);
    // Speed is impulse divided by mass: an impulse of 50 gives a mass of 1 a speed of 50 and a
    // mass of 2 a speed of 25.
    EXPECT_NEAR(part->velocity().z, 50 / part->mass, 0.05f);
    EXPECT_NEAR(part->velocity().x, 0, 1e-4);
}

TEST_F(ShotFixture, RecordsTheRayOriginsLocalTurn) {
    buildRig();
    rayOrigin->transform().setLocalEulerAngles({0, 10, 0});
    GameObject& part = squadSoldier("Spine");
    // From z 0.25 to 10 the ray covers 9.75, and 9.75 x tan 10° is about 1.72, hence an x of 1.7
    // for the part.
    part.transform().setPosition({1.7f, 1, 10});  // where the turned ray passes
    shoot();
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_NEAR(Finalbullet::Finalcamrot.y, 10, 1e-3);
    EXPECT_EQ(UIcontrol::Noofheadshots, 0) << "only a neck box counts a head-shot";
}

TEST_F(ShotFixture, NothingResolvesOnceTheKillCameraHasBegun) {
    buildRig();
    squadSoldier("NeckHead");
    box("Wall", "Untagged", 0, 20);
    // The body is inactive, but the resolver still reads its flag; with it set, a shot ends before
    // any damage, blood or head-shot count.
    body->Finalbulletnow = true;
    shoot();
    EXPECT_TRUE(damages.empty());
    EXPECT_EQ(blood(), 0);
    EXPECT_EQ(UIcontrol::Noofheadshots, 0);
    EXPECT_FALSE(Finalbullet::Hitobj);
    EXPECT_TRUE(raycastfire::IsShooting) << "the shot itself still happened";
}

TEST_F(ShotFixture, HelicopterHitTakesAPooledSparkOnTheSurface) {
    auto& pools = *world.createObject("Pool").addComponent<Poolmanager>();
    pools.Allbulletobjects.resize(kEffectTypeCount);
    pools.Allbulletobjects[int(EffectType::Machinebullet)].Objecttoinstantiate = kSpark;
    buildRig();
    GameObject& chopper = box("Chopper", "Helicopter", 10);
    auto* probe = chopper.addComponent<MessageProbe>();

    shoot();
    const auto& made = pools.Allbulletobjects[int(EffectType::Machinebullet)].Objectpool;
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0]->activeSelf());
    EXPECT_NEAR(made[0]->transform().position().z, 9.5f, 1e-3) << "on the near face";
    const Vector3 up = made[0]->transform().up();
    EXPECT_NEAR(up.z, -1, 1e-4) << "its up axis along the surface normal";
    // Asking the pool for an index leaves the type here, so this shows which effect the resolver
    // asked for.
    EXPECT_EQ(pools.CurrentEffectType, EffectType::Machinebullet);
    EXPECT_EQ(probe->healthChecks, 1);
    EXPECT_EQ(blood(), 0);
}

TEST_F(ShotFixture, EveryProjectileIsARay) {
    buildRig([](raycastfire& r) { r.projectilecount = 3; });
    box("Wall", "Untagged");
    shoot();
    // All three rays may land on the same spot; each still takes a decal of its own from the pool.
    EXPECT_EQ(activeIn(resolver->Allbulletshots), 3);
}

// ---- bonus boards and balloons -----------------------------------------------------------------

TEST_F(ShotFixture, BonusBoardIsToldAndRingsOnlyWhenItCanPay) {
    buildRig();
    GameObject& plain = box("Board", "BonusPoint");
    shoot();
    EXPECT_FALSE(sounds->isPlaying()) << "a board without its payer stays silent";

    auto* board = plain.addComponent<BulletHit>();
    board->Score = 7;
    const int before = UIcontrol::TotalBonusCoins;
    shoot();
    EXPECT_EQ(UIcontrol::TotalBonusCoins - before, 7) << "the board is told of the hit and pays";
    // The last of the ten clips, index 9, is the sound of a paying board.
    EXPECT_EQ(sounds->clip().name, "raycast9");
    EXPECT_TRUE(sounds->isPlaying());
}

TEST_F(ShotFixture, BalloonPaysTwoToFourHundredCoinsWithOrWithoutItsMover) {
    buildRig();
    GameObject& balloon = box("Balloon", "Baloon");
    // The payment varies from shot to shot, so many are fired and each must lie in 200 to 399. The
    // balloon has no MoveObject yet and stays up for all forty.
    for (int shot = 0; shot < 40; ++shot) {
        const int before = UIcontrol::TotalBonusCoins;
        shoot();
        const int paid = UIcontrol::TotalBonusCoins - before;
        ASSERT_GE(paid, 200);
        ASSERT_LE(paid, 399);
    }
    EXPECT_EQ(bonusEarned->text, std::to_string(UIcontrol::TotalBonusCoins));

    GameObject& burst = world.createObject("Burst");
    burst.setTag("TestBurst");
    // Hidden, and the tag search counts active objects only, so the one it finds after the shot is
    // the copy and not this original.
    burst.setActive(false);
    balloon.addComponent<MoveObject>()->BaloonEffect = &burst;
    const int before = UIcontrol::TotalBonusCoins;
    shoot();
    EXPECT_EQ(world.findAllWithTag("TestBurst").size(), 1u) << "the balloon bursts where it was; the original stays hidden";
    // Checked before a frame has run, while the balloon is marked for destruction but still there
    // to ask.
    EXPECT_TRUE(balloon.isDestroying()) << "and makes way for the next one";
    EXPECT_GE(UIcontrol::TotalBonusCoins - before, 200);
}

// ---- the decal pool ------------------------------------------------------------------------------

TEST_F(ShotFixture, TenDecalsThenNoneUntilOneIsBack) {
    buildRig();
    box("Wall", "Untagged");
    // Shots 10 and 11 both expect ten: the last one finds no inactive entry and leaves no mark,
    // rather than taking a decal still in use.
    for (int shot = 1; shot <= 11; ++shot) {
        shoot();
        EXPECT_EQ(activeIn(resolver->Allbulletshots), std::min(shot, 10)) << "shot " << shot;
        EXPECT_EQ(activeIn(resolver->Allbulletimpactparticle), std::min(shot, 10)) << "shot " << shot;
    }
    EXPECT_EQ(resolver->Allbulletshots.size(), 10u) << "the pool never grows";

    // A decal whose life ended deactivates itself and is next in line.
    GameObject& faded = *resolver->Allbulletshots[3];
    faded.setActive(false);
    // Moved 1 to the side so the reused decal must be placed anew to pass; the wall reaches from x
    // -2 to 2 and is still hit.
    rayOrigin->transform().setLocalPosition({1, 0.5f, 0.25f});
    shoot();
    EXPECT_TRUE(faded.activeSelf());
    EXPECT_NEAR(faded.transform().position().x, 1, 1e-4);
    EXPECT_NEAR(faded.transform().position().z, 9.5f, 1e-4);
    EXPECT_NEAR(faded.transform().up().z, -1, 1e-4);
}

TEST_F(ShotFixture, MissingTemplatesLeaveNoMarksAndNoFault) {
    buildRig([](raycastfire& r) {
        // Cleared before the first run, when the pools would be filled. One pool's name is empty
        // and the other's unknown; both must lead to an empty pool.
        r.impactnormal.clear();
        r.impactnormalparticle = "RaycastTest.NoSuchTemplate";
        r.BloodPart2.clear();
    });
    EXPECT_TRUE(resolver->Allbulletshots.empty());
    EXPECT_TRUE(resolver->Allbulletimpactparticle.empty());
    box("Wall", "Untagged", 0, 20);
    shoot();
    EXPECT_EQ(blood(), 0);
    squadSoldier("Spine", true, 1);
    shoot();
    EXPECT_EQ(damages.size(), 1u) << "the squad hit still lands without its blood";
    EXPECT_EQ(blood(), 0);
}

// ---- the centre ray ------------------------------------------------------------------------------

TEST_F(ShotFixture, CrosshairColourFollowsWhatTheViewRests) {
    buildRig();
    struct Case {
        const char* what;
        std::function<void(ShotFixture&)> build;
        engine::Color colour;
        bool labelCleared;
    };
    // Targets at the camera's height (y = 2), out of the line of fire.
    const std::vector<Case> cases = {
        {"live enemy soldier", [](ShotFixture& f) { f.squadSoldier("Spine", true, 2); }, kRed, false},
        {"dead enemy soldier", [](ShotFixture& f) { f.squadSoldier("Spine", true, 2, true); }, kStartColour, false},
        {"allied soldier", [](ShotFixture& f) { f.squadSoldier("Spine", false, 2); }, kStartColour, false},
        {"\"HitBox\" without a hit box", [](ShotFixture& f) { f.box("Crate", "HitBox", 0, 10, 2); }, kStartColour, false},
        {"scripted \"Hitbox\" part", [](ShotFixture& f) { f.box("Arm", "Hitbox", 0, 10, 2); }, kStartColour, false},
        {"scenery", [](ShotFixture& f) { f.box("Wall", "Untagged", 0, 10, 2); }, kWhite, true},
        {"a layer-10 body", [](ShotFixture& f) { f.box("Body", "Untagged", 10, 10, 2); }, kWhite, true},
        {"sky", [](ShotFixture&) {}, kStartColour, false},
        {"live enemy behind layer 9",
         [](ShotFixture& f) {
             // Untagged scenery would turn the crosshair white, so red proves that the ray passed
             // it to the soldier behind.
             f.box("Foliage", "Untagged", 9, 5, 2);
             f.squadSoldier("Spine", true, 2);
         },
         kRed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int roots = int(world.roots().size());
        c.build(*this);
        const std::vector<GameObject*> made(world.roots().begin() + roots, world.roots().end());
        // Colour and label are set back by hand; "4" is an arbitrary text that shows whether the
        // frame cleared the label or left it alone.
        crosshair->colour = kStartColour;
        label->text = "4";
        look();
        EXPECT_EQ(crosshair->colour, c.colour);
        EXPECT_EQ(label->text, c.labelCleared ? "" : "4");
        for (GameObject* o : made) world.destroy(*o);
        driver.advanceFrames(1);
    }
}

TEST_F(ShotFixture, CentreRayAsksForTheLabelTheMissionShows) {
    buildRig();
    struct Case {
        bool serial, notToKill, withinTime;
        const char* label;
    };
    // A serial mission overrides both other flags, not-to-kill comes before the time limit, and
    // with no flag the text "4" stays. The last row also leaves all three flags off for the
    // civilian below.
    const std::vector<Case> cases = {
        {false, true, false, "Not To Kill"}, {false, false, true, "7"}, {false, true, true, "Not To Kill"},
        {true, true, true, "4"},             {false, false, false, "4"},
    };
    GameObject& part = squadSoldier("Spine", true, 2);
    // The agent, already hit, with seven seconds left on its clock.
    NotingHealth& soldier = healthOf(part);
    // The two numbers are made equal, which makes this soldier the agent the labels speak of.
    soldier.AiRandomNumber = UIcontrol::AiPlayerNotToKill = 3;
    soldier.isHitBullet = true;
    soldier.AiKillTimer = 7;
    soldier.Killtimer = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "serial " << c.serial << " not-to-kill " << c.notToKill << " within-time "
                                          << c.withinTime);
        UIcontrol::isSerialAiTarget = c.serial;
        UIcontrol::isAiNotToKill = c.notToKill;
        UIcontrol::isKillAiWithinTime = c.withinTime;
        label->text = "4";
        look();
        EXPECT_EQ(label->text, c.label);
    }

    // A civilian's body part supplies its own label.
    world.destroy(part.transform().root().gameObject());
    GameObject& leg = box("Leg", "Hitbox", 0, 8, 2);
    leg.addComponent<CheckCivilian>();
    look();
    EXPECT_EQ(label->text, "Civilian");
    // Cleared by hand, so the text can return only if it is written again on the next frame.
    label->setText("");
    look();
    EXPECT_EQ(label->text, "Civilian") << "every frame the view rests on it";
}

// ---- the shooting timer ------------------------------------------------------------------------------

TEST_F(ShotFixture, BodyCountsAsShootingForOneAndAHalfSecondsOfGameTime) {
    buildRig();
    driver.advanceSeconds(1);
    shoot();
    EXPECT_TRUE(raycastfire::IsShooting);
    EXPECT_FLOAT_EQ(resolver->Maxtimeval - resolver->timeval, 1.5f);

    world.setTimeScale(0);
    // Frames go by, but at time scale 0 they add no game time, so the whole 1.5 seconds are still
    // to run.
    driver.advanceSeconds(3);
    EXPECT_TRUE(raycastfire::IsShooting) << "paused time does not count";
    world.setTimeScale(1);

    driver.advanceSeconds(1.4);
    EXPECT_TRUE(raycastfire::IsShooting);
    // 1.4 + 0.2 = 1.6 seconds of game time, just past the hold of 1.5.
    driver.advanceSeconds(0.2);
    EXPECT_FALSE(raycastfire::IsShooting);
    EXPECT_EQ(resolver->timeval, 0);

    // A new shot starts the hold afresh.
    shoot();
    driver.advanceSeconds(1);
    shoot();
    // Two seconds after the first shot but one after the second: still shooting shows that the
    // second shot replaced the first end time.
    driver.advanceSeconds(1);
    EXPECT_TRUE(raycastfire::IsShooting);
}

}  // namespace
