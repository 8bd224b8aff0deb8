// The sniper rifle as the player handles it: the scope zoom and overlay,
// the fire cadence, reloads with a full or a short reserve, the empty gun,
// the casing pool, and the gun's sway behind turns of the view.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "menus/LevelselectionPage.h"
#include "mission/Tutorial.h"
#include "mission/UIcontrol.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/CameraControllesAssaults.h"
#include "player/genericShooter.h"
#include "player/raycastfire.h"
#include "player/shell.h"
#include "player/weaponSway.h"
#include "support/GameFixture.h"

namespace shootertest {

// Stands in for the shot resolver: notes when "fire" arrives.
class ResolverProbe : public engine::Component {
    ENGINE_COMPONENT(ResolverProbe, engine::Component)
public:
    // Scene times, in seconds, at which "fire" arrived. Tests use the count as the number of shots
    // and the values to measure the spacing between them.
    std::vector<double> shots;
    void fire() { shots.push_back(engine::Time::time()); }
};

}  // namespace shootertest

// The rifle is given the probe as a plain game object in rayfirer, so publishing "fire" under that
// op name is what lets the call reach this type. Renaming the op would leave the shot list empty.
ENGINE_CLASS_TABLE(shootertest::ResolverProbe, b.op("fire", &shootertest::ResolverProbe::fire))

namespace shootertest {

using engine::GameObject;
using engine::Vector3;

// Expected zoom steps and timing tolerances are computed from this step of about 0.0167 s, so it
// must match the step the driver advances by.
constexpr double kFrame = 1.0 / 60.0;
// Given both to the clip player and to the rifle's fireAnim. The last-cartridge test expects the
// reload to begin this long after the shot.
constexpr double kFireClip = 0.5;
// At 2.0 s the half-way point, where the magazine object reappears, falls at 1.0 s. The resume
// test also uses this length to turn a played fraction into seconds.
constexpr double kReloadClip = 2.0;

// Scene shared by the tests. The pointers stay null until buildRifle or addMissionController fills
// them, and they do not own what they point to, so after a rig is destroyed they are stale until
// the next build replaces them.
struct ShooterFixture : testsupport::GameFixture {
    GameObject* camObj = nullptr;
    engine::Camera* cam = nullptr;
    engine::Camera* weaponCam = nullptr;
    GameObject* gunObj = nullptr;
    genericShooter* gun = nullptr;
    engine::ClipPlayer* clips = nullptr;
    engine::AudioSource* audio = nullptr;
    engine::AudioSource* fireAudio = nullptr;
    ResolverProbe* resolver = nullptr;
    GameObject* muzzle = nullptr;
    GameObject* clipShell = nullptr;
    // buildRifle appends to this list and then walks all of it to fill GunMesh. A test that builds
    // a second rifle must clear it first, or the new gun would be wired to parts that were already
    // destroyed.
    std::vector<engine::MeshRenderer*> meshes;
    engine::SkinnedMeshRenderer* hands = nullptr;
    GameObject* casingOriginal = nullptr;
    // Stays null in tests that skip addMissionController, so those run the rifle without an
    // overlay or ammunition text.
    UIcontrol* ui = nullptr;
    engine::Image* scope = nullptr;
    engine::Text* ammoText = nullptr;

    // Clips are registered by name before a rifle is built, because buildRifle dereferences the
    // result of each lookup. The distinct names let tests tell which sound is playing, and the
    // lengths decide how long a source counts as busy.
    ShooterFixture() {
        engine::AudioClips::add("empty", 0.2);
        engine::AudioClips::add("shot", 0.8);
        engine::AudioClips::add("ready", 0.6);
        engine::AudioClips::add("reloadsound", 2.0);
        engine::AudioClips::add("clink1", 0.1);
        engine::AudioClips::add("clink2", 0.1);
    }

    engine::ScriptedInput& input() { return world.service<engine::InputSystem>().script(); }

    // A mission controller that never runs (its briefing would pause the
    // clock); the rifle only reaches its overlay and ammunition text.
    void addMissionController() {
        GameObject& holder = world.createObject("UIcontrolHolder");
        holder.setActive(false);
        ui = holder.addComponent<UIcontrol>();
        // Set by hand, since the controller's object is inactive and the rifle must still find its
        // overlay and text.
        UIcontrol::Obj = ui;
        GameObject& hud = world.createObject("Hud");
        scope = world.createObject("Sniperscope", &hud).addComponent<engine::Image>();
        // Starting disabled means that a later enabled overlay can be credited to the rifle.
        scope->setEnabled(false);
        ammoText = world.createObject("AmmoCount", &hud).addComponent<engine::Text>();
        ui->Sniperscope = scope;
        ui->AmmoCount = ammoText;
    }

    // The rig of one gun; `tune` sets the rifle's scene values before it first runs.
    genericShooter& buildRifle(const std::function<void(genericShooter&)>& tune = {}) {
        // The cameras, the resolver and the gun with its parts all hang under this object, while
        // the casing template is a separate root. That is why tests that rebuild the rig destroy
        // both camObj and casingOriginal.
        camObj = &world.createObject("LookCamera");
        cam = camObj->addComponent<engine::Camera>();
        // 65 here and 32 on the weapon camera equal the rifle's default normal fields of view, so
        // the zoom has nothing to ease until the player aims.
        cam->fieldOfView = 65;
        GameObject& wc = world.createObject("WeaponCamera", camObj);
        weaponCam = wc.addComponent<engine::Camera>();
        weaponCam->fieldOfView = 32;

        GameObject& ray = world.createObject("Rayfirer", camObj);
        resolver = ray.addComponent<ResolverProbe>();

        gunObj = &world.createObject("Gun", camObj);
        // The gun stays inactive while its components are added and wired, so the rifle does not
        // start with half of its references unset.
        gunObj->setActive(false);
        clips = gunObj->addComponent<engine::ClipPlayer>();
        // Clip names and lengths are repeated in fireAnim, reloadAnim and readyAnim below. The two
        // sets must agree, or the rifle would ask for a clip the player does not hold or wait for
        // the wrong time.
        clips->addClip({"Fire", kFireClip});
        clips->addClip({"Reload", kReloadClip});
        clips->addClip({"Ready", 0.6});
        audio = gunObj->addComponent<engine::AudioSource>();
        audio->playOnAwake = false;
        // Shots have a source of their own, so their clip and pitch can be checked apart from the
        // ready, reload and empty sounds, which go through the first source.
        fireAudio = gunObj->addComponent<engine::AudioSource>();
        fireAudio->playOnAwake = false;
        muzzle = &world.createObject("Muzzle", gunObj);
        clipShell = &world.createObject("Magazine", gunObj);
        for (int i = 0; i < 2; ++i)
            meshes.push_back(world.createObject("Part" + std::to_string(i), gunObj).addComponent<engine::MeshRenderer>());
        GameObject& handsObj = world.createObject("Hands", gunObj);
        hands = handsObj.addComponent<engine::SkinnedMeshRenderer>();
        GameObject& shellPos = world.createObject("ShellPos", gunObj);

        casingOriginal = &world.createObject("Casing");
        // The template is kept inactive and is never meant to fly itself; the pool test checks
        // that no entry of Bulletshells is this object.
        casingOriginal->setActive(false);
        casingOriginal->addComponent<engine::Rigidbody>();
        casingOriginal->addComponent<shell>();

        gun = gunObj->addComponent<genericShooter>();
        gun->Cam = cam;
        gun->weaponcamera = weaponCam;
        gun->rayfirer = &ray;
        gun->myAudioSource = audio;
        gun->fireAudioSource = fireAudio;
        gun->emptySound = *engine::AudioClips::find("empty");
        gun->fireSound = *engine::AudioClips::find("shot");
        gun->readySound = *engine::AudioClips::find("ready");
        gun->reloadSound = *engine::AudioClips::find("reloadsound");
        gun->fireAnim = {"Fire", kFireClip};
        gun->reloadAnim = {"Reload", kReloadClip};
        gun->readyAnim = {"Ready", 0.6};
        gun->muzzle = muzzle;
        gun->clipShell = clipShell;
        for (auto* m : meshes) gun->GunMesh.emplace_back(&m->gameObject());
        gun->Hands = &handsObj;
        gun->shell = casingOriginal;
        gun->shellPos = &shellPos;
        // Casings appear 0.1 s after the shot, so tests that count them must let more than that
        // pass after the last shot.
        gun->shellejectdelay = 0.1f;
        // The three poses differ from one another, so a gun resting in the wrong one fails the
        // distance checks.
        gun->normalposition = {0.2f, -0.2f, 0.4f};
        gun->aimposition = {0, -0.1f, 0.3f};
        gun->retractPos = {0.2f, -0.6f, 0.2f};
        gun->speed = 1;
        gun->DelayForShoot = 1.0f;
        // Runs after the defaults above so that its values win, and before activation so that the
        // rifle's startup already sees them.
        if (tune) tune(*gun);
        // Placed after tune so that a changed normalposition is honoured. The gun begins in its
        // resting pose and has no distance to travel on the first frame.
        gunObj->transform().setLocalPosition(gun->normalposition);
        gunObj->setActive(true);
        return *gun;
    }

    void frames(long long n) { driver.advanceFrames(n); }
    void seconds(double s) { driver.advanceSeconds(s); }
    // Advances the scene until the condition holds and gives false when maxSeconds runs out first.
    // Callers wrap it in ASSERT_TRUE so that a state which never comes ends the test there.
    bool until(const std::function<bool()>& c, double maxSeconds) { return driver.advanceUntil(c, maxSeconds); }
};

// ---- creation -------------------------------------------------------------------------

TEST_F(ShooterFixture, UnsetFieldsTakeTheRifleDefaultsAndTheRifleRegistersItself) {
    // A bare object with no scene and no startup, so the values read from it are the declared
    // defaults and not something a first frame changed.
    genericShooter fresh;
    const engine::ClassInfo& info = genericShooter::staticClassInfo();
    const std::vector<std::pair<const char*, std::string>> defaults = {
        {"aimFOV", "45"},          {"normalFOV", "65"},      {"weaponnormalFOV", "32"}, {"weaponaimFOV", "20"},
        {"ammoToReload", "20"},    {"projectilecount", "1"}, {"inaccuracy", "0.02"},    {"spreadNormal", "0.08"},
        {"spreadAim", "0.02"},     {"force", "500"},         {"damage", "50"},          {"range", "100"},
        {"fireAnimSpeed", "1.1"},  {"ammo", "200"},          {"currentammo", "20"},     {"canaim", "true"},
        {"retract", "false"},      {"canfire", "true"},      {"canreload", "true"},     {"isreloading", "false"},
        {"timefire", "0"},         {"Bulletshells", "[]"},
    };
    for (const auto& [name, value] : defaults) {
        const engine::FieldInfo* f = info.findField(name);
        // An assert rather than an expect, because the next line dereferences the field.
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->toText(fresh), value) << name;
    }
    const engine::ClassInfo& sway = weaponSway::staticClassInfo();
    weaponSway freshSway;
    EXPECT_EQ(sway.findField("maxrotate")->toText(freshSway), "15");
    EXPECT_EQ(sway.findField("speed")->toText(freshSway), "2");
    EXPECT_EQ(sway.findField("smooth")->toText(freshSway), "0.3");
    shell freshShell;
    EXPECT_EQ(shell::staticClassInfo().findField("waitTime")->toText(freshShell), "2");

    genericShooter& g = buildRifle();
    frames(1);
    EXPECT_EQ(genericShooter::myScript.get(), &g);
    EXPECT_FALSE(muzzle->activeSelf()) << "the muzzle flash starts hidden";
    EXPECT_TRUE(clips->isPlaying("Ready"));
    EXPECT_EQ(audio->clip().name, "ready");
    EXPECT_TRUE(audio->isPlaying());
}

TEST_F(ShooterFixture, RifleHandsItsSpreadAndDamageToTheResolver) {
    GameObject& ray = world.createObject("RealResolver");
    ray.setActive(false);  // only its fields matter here
    auto* real = ray.addComponent<raycastfire>();
    const engine::ClassInfo& info = real->classInfo();
    // The names are looked up at run time, so a resolver lacking one of them skips the test
    // instead of dereferencing null further down.
    for (const char* name : {"inaccuracy", "damage", "range", "force", "projectilecount"})
        if (!info.findField(name)) GTEST_SKIP() << "the resolver has no field " << name << " yet";
    buildRifle([&](genericShooter& g) {
        g.rayfirer = &ray;
        // These five values all differ from the rifle's defaults (0.02, 50, 100, 500 and 1), so
        // defaults passed on in place of the tuned values would be noticed.
        g.inaccuracy = 0.05f;
        g.damage = 75;
        g.range = 300;
        g.force = 40;
        g.projectilecount = 3;
    });
    frames(1);
    EXPECT_EQ(info.findField("inaccuracy")->toText(*real), "0.05");
    EXPECT_EQ(info.findField("damage")->toText(*real), "75");
    EXPECT_EQ(info.findField("range")->toText(*real), "300");
    EXPECT_EQ(info.findField("force")->toText(*real), "40");
    EXPECT_EQ(info.findField("projectilecount")->toText(*real), "3");
}

TEST_F(ShooterFixture, BonusLevelMagazineOfTwoOnlyOnThePlayedBonusLevel) {
    struct Case {
        int level, key3, key7, size;
    };
    // Levels 100 and 3 go with BonusLevel_3, levels 200 and 7 with BonusLevel_7, and the key must
    // be exactly 1. So {100, 2, 0} keeps 20 because of the value 2, {3, 0, 1} because the other
    // key is set, and {5, 1, 1} because level 5 belongs to neither key.
    const std::vector<Case> cases = {
        {100, 1, 0, 2}, {3, 1, 0, 2},  {200, 0, 1, 2}, {7, 0, 1, 2},
        {100, 2, 0, 20}, {5, 1, 1, 20}, {3, 0, 1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " keys " << c.key3 << "/" << c.key7);
        // Both keys are written each round, so a value left by the previous case cannot decide
        // this one.
        engine::Prefs::setInt("BonusLevel_3", c.key3);
        engine::Prefs::setInt("BonusLevel_7", c.key7);
        LevelselectionPage::CurrentLevel = c.level;
        genericShooter& g = buildRifle();
        frames(1);
        EXPECT_EQ(g.ammoToReload, c.size);
        EXPECT_EQ(g.currentammo, 20) << "the magazine loaded at start is left alone";
        world.destroy(*camObj);
        world.destroy(*casingOriginal);
        frames(1);
        // The pointers refer to destroyed parts by now, and the next buildRifle would dereference
        // them.
        meshes.clear();
    }
}

// ---- zoom and scope -----------------------------------------------------------------

TEST_F(ShooterFixture, ZoomEasesBothCamerasAndSwapsGunForScope) {
    addMissionController();
    genericShooter& g = buildRifle();
    frames(2);
    ASSERT_FALSE(scope->enabled());

    UIcontrol::Enablezoom = true;
    // The eased values are compared with these readings, so the check does not depend on the
    // cameras standing at exactly 65 and 32.
    const float worldBefore = cam->fieldOfView, weaponBefore = weaponCam->fieldOfView;
    frames(1);
    // The zoom eases before the aim test of the same frame sets its targets.
    EXPECT_FLOAT_EQ(cam->fieldOfView, worldBefore);
    frames(1);
    const float dt = float(kFrame);
    // One step closes 5 * dt of the gap: from 65 that is 65 - 20 * 5 / 60, about 63.33. The weapon
    // camera uses rate 2 and goes from 32 to about 31.6.
    EXPECT_NEAR(cam->fieldOfView, worldBefore + (45 - worldBefore) * 5 * dt, 1e-3);
    EXPECT_NEAR(weaponCam->fieldOfView, weaponBefore + (20 - weaponBefore) * 2 * dt, 1e-3);
    // The look controller is given the current eased angle, not the final 45.
    EXPECT_FLOAT_EQ(CameraControllesAssaults::_targetFieldOfView, cam->fieldOfView);
    EXPECT_FLOAT_EQ(g.inaccuracy, g.spreadAim);
    EXPECT_FALSE(scope->enabled()) << "the view switches only 0.05 s later";
    EXPECT_TRUE(meshes[0]->enabled());

    // Slightly more than the 0.05 s delay, enough for the overlay to come on and the gun's
    // renderers to go off.
    seconds(0.06);
    EXPECT_TRUE(scope->enabled());
    for (auto* m : meshes) EXPECT_FALSE(m->enabled());
    EXPECT_FALSE(hands->enabled());

    seconds(2);
    EXPECT_NEAR(cam->fieldOfView, 45, 0.5);
    // The slower rate needs the wider tolerance. Closing 1/30 of a 12 degree gap per frame still
    // leaves about 0.2 degrees after 120 frames, while the world camera is practically at its
    // target.
    EXPECT_NEAR(weaponCam->fieldOfView, 20, 1.0);
    EXPECT_NEAR(engine::math::distance(gunObj->transform().localPosition(), g.aimposition), 0, 1e-4);

    UIcontrol::Enablezoom = false;
    frames(1);
    // The spread changes on the frame the aim ends, while the scope overlay lingers for the same
    // short delay as on the way in.
    EXPECT_FLOAT_EQ(g.inaccuracy, g.spreadNormal);
    EXPECT_TRUE(scope->enabled());
    seconds(0.06);
    EXPECT_FALSE(scope->enabled());
    for (auto* m : meshes) EXPECT_TRUE(m->enabled());
    EXPECT_TRUE(hands->enabled());
    seconds(3);
    EXPECT_NEAR(cam->fieldOfView, 65, 0.5);
    EXPECT_NEAR(engine::math::distance(gunObj->transform().localPosition(), g.normalposition), 0, 1e-4);
}

TEST_F(ShooterFixture, KeyZAimsAndTheSwayAimsWithIt) {
    genericShooter& g = buildRifle();
    auto* sway = gunObj->addComponent<weaponSway>();
    frames(1);
    // The key is tested apart from the on-screen control: this test does not touch Enablezoom. The
    // sway's doaim is not set here either, so it has to follow the rifle's state.
    input().press(engine::KeyCode::Z);
    frames(2);
    EXPECT_TRUE(g.aiming());
    EXPECT_TRUE(sway->doaim);
    input().release(engine::KeyCode::Z);
    frames(2);
    EXPECT_FALSE(g.aiming());
    EXPECT_FALSE(sway->doaim);
}

TEST_F(ShooterFixture, RetractedGunLowersBlocksFireAndComesBackWithDoNormal) {
    genericShooter& g = buildRifle();
    frames(1);
    g.doRetract();
    UIcontrol::Enableshoot = true;
    UIcontrol::Enablezoom = true;
    // A ready gun fires on the first frame of a hold, so a full second without a shot shows that
    // the retracted state blocks it.
    seconds(1);
    EXPECT_TRUE(resolver->shots.empty());
    EXPECT_FALSE(g.canfire);
    EXPECT_NEAR(g.nextField, g.aimFOV, 1e-4) << "the aim test runs after the retract step";
    UIcontrol::Enablezoom = false;

    g.doNormal();
    // Checked without advancing a frame, so doNormal itself must restore these flags.
    EXPECT_FALSE(g.retract);
    EXPECT_TRUE(g.canfire);
    // Enableshoot is still on from before, so a single frame is enough for one shot.
    frames(1);
    EXPECT_EQ(resolver->shots.size(), 1u);
}

// ---- fire -------------------------------------------------------------------------------

TEST_F(ShooterFixture, HoldingFireShootsAtTheDelayRate) {
    // One delay is longer than the 0.5 s fire clip and the other shorter, which shows that the
    // cadence follows DelayForShoot and not the clip.
    for (double delay : {1.5, 0.25}) {
        SCOPED_TRACE(delay);
        genericShooter& g = buildRifle([&](genericShooter& s) { s.DelayForShoot = float(delay); });
        frames(1);
        resolver->shots.clear();
        const double start = world.time();
        UIcontrol::Enableshoot = true;
        // Four shots fit, at 0, 1, 2 and 3 delays. With 0.25 the window is 0.85 s: the fourth shot
        // comes at about 0.75 and a fifth would come at 1.0, so the 0.1 s margin absorbs frame
        // rounding without admitting another.
        seconds(3 * delay + 0.1);
        UIcontrol::Enableshoot = false;
        ASSERT_EQ(resolver->shots.size(), 4u);
        // A shot may land anywhere from its ideal time to two frames later. The error is bounded
        // per shot against the common start, so drift that built up over the burst would fail.
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(resolver->shots[i] - start, double(i) * delay + kFrame, kFrame + 1e-6) << "shot " << i;
        EXPECT_EQ(g.currentammo, 16);
        EXPECT_TRUE(muzzle->activeSelf());
        EXPECT_EQ(fireAudio->clip().name, "shot");
        EXPECT_GE(fireAudio->pitch, 0.98f);
        EXPECT_LE(fireAudio->pitch, 1.08f);
        EXPECT_FLOAT_EQ(clips->state("Fire")->speed, 1.1f);
        world.destroy(*camObj);
        world.destroy(*casingOriginal);
        frames(1);
        meshes.clear();
    }
}

TEST_F(ShooterFixture, KeyFFiresAndShotsShowTheAmmunition) {
    addMissionController();
    buildRifle([](genericShooter& g) { g.DelayForShoot = 0.2f; });
    frames(1);
    input().press(engine::KeyCode::F);
    // With a delay of 0.2 s, shots fall at about 0 and 0.2 and the third would need 0.4. Two
    // cartridges leave the magazine of 20, and the reserve of 200 is untouched, hence 18/200.
    seconds(0.3);
    input().release(engine::KeyCode::F);
    frames(1);
    EXPECT_EQ(resolver->shots.size(), 2u);
    EXPECT_EQ(ammoText->text, "18/200");
}

// ---- reload -------------------------------------------------------------------------

TEST_F(ShooterFixture, LastCartridgeReloadsAfterTheShotClipForTheWholeReloadClip) {
    addMissionController();
    genericShooter& g = buildRifle([](genericShooter& s) {
        s.currentammo = 1;
        s.ammo = 50;
        // Shorter than the fire clip, so the wait before the reload cannot be put down to the fire
        // delay.
        s.DelayForShoot = 0.1f;
    });
    frames(1);
    // Aiming comes first so that the overlay is on when the reload begins and its removal can be
    // observed.
    UIcontrol::Enablezoom = true;
    seconds(0.2);
    ASSERT_TRUE(scope->enabled());

    UIcontrol::Enableshoot = true;
    frames(1);
    UIcontrol::Enableshoot = false;
    ASSERT_EQ(resolver->shots.size(), 1u);
    const double shotAt = resolver->shots[0];
    EXPECT_EQ(g.currentammo, 0);
    EXPECT_FALSE(g.isreloading) << "the shot clip plays first";

    ASSERT_TRUE(until([&] { return g.isreloading; }, 2));
    const double reloadAt = world.time();
    EXPECT_NEAR(reloadAt - shotAt, kFireClip, 2 * kFrame);
    EXPECT_FALSE(scope->enabled()) << "the overlay goes at once";
    EXPECT_FALSE(clipShell->activeSelf());
    // The cartridges move when the reload starts, not when it ends: 50 in reserve gives up 20 and
    // keeps 30.
    EXPECT_EQ(g.currentammo, 20);
    EXPECT_EQ(g.ammo, 30);
    EXPECT_EQ(audio->clip().name, "reloadsound");
    EXPECT_TRUE(clips->isPlaying("Reload"));

    // Enablezoom is still on, so aiming must be refused by the reload itself. For the same reason
    // the aim returns later without a new press.
    frames(1);
    EXPECT_FALSE(g.aiming()) << "no aiming while reloading";
    UIcontrol::Enableshoot = true;
    seconds(kReloadClip * 0.5 + 0.05);
    EXPECT_TRUE(clipShell->activeSelf()) << "the magazine is back after half the clip";
    EXPECT_EQ(resolver->shots.size(), 1u) << "no fire while reloading";
    // Fire is released before the reload ends; otherwise a shot on the first free frame would
    // disturb the count checked at the end.
    UIcontrol::Enableshoot = false;

    ASSERT_TRUE(until([&] { return !g.isreloading; }, 3));
    EXPECT_NEAR(world.time() - reloadAt, kReloadClip, 2 * kFrame);
    EXPECT_TRUE(g.canaim);
    frames(1);
    EXPECT_TRUE(g.aiming());
    UIcontrol::Enableshoot = true;
    frames(1);
    EXPECT_EQ(resolver->shots.size(), 2u);
}

TEST_F(ShooterFixture, CutReloadResumesForTheUnplayedRestWithoutLoadingTwice) {
    genericShooter& g = buildRifle([](genericShooter& s) {
        s.currentammo = 0;
        s.ammo = 50;
    });
    // The magazine is empty from the start, so the rifle begins this reload on its own, with no
    // shot and no key.
    ASSERT_TRUE(until([&] { return g.isreloading; }, 2));
    const double reloadAt = world.time();
    ASSERT_EQ(g.currentammo, 20);
    seconds(1.5);
    ASSERT_TRUE(g.isreloading);
    // The fraction of the reload clip already played, about 0.75 after 1.5 s of 2.0. It must
    // survive the interruption, because the resumed clip starts from it.
    const float played = g.frame;
    // Guards the magazine check further down, which holds only once the clip is past its half.
    ASSERT_GT(played, 0.6f);

    // A scene binding lowers and raises the gun mid-reload; the gun object
    // is switched off meanwhile, which stops its routines.
    g.doRetract();
    gunObj->setActive(false);
    frames(1);
    gunObj->setActive(true);
    g.doNormal();
    const double resumedAt = world.time();
    EXPECT_TRUE(g.isreloading);
    EXPECT_FALSE(g.canaim);
    EXPECT_EQ(g.currentammo, 20) << "the cartridges moved once";
    EXPECT_EQ(g.ammo, 30);
    // The fraction is turned back into clip time: 0.75 * 2.0 puts the clip at 1.5 s.
    EXPECT_NEAR(clips->state("Reload")->time, played * kReloadClip, 1e-4);
    EXPECT_TRUE(clipShell->activeSelf()) << "past the half, the magazine stays in";

    ASSERT_TRUE(until([&] { return !g.isreloading; }, 3));
    // Only the rest is played: 2.0 * (1 - 0.75) is about 0.5 s, counted from doNormal.
    EXPECT_NEAR(world.time() - resumedAt, kReloadClip * (1 - played), 2 * kFrame);
    // The frame spent switched off is added to the two played parts, so the whole takes longer
    // than one uncut clip.
    EXPECT_GT(world.time() - reloadAt, kReloadClip);
    EXPECT_TRUE(g.canaim);
    EXPECT_TRUE(g.canfire);
}

TEST_F(ShooterFixture, ShortReserveLoadsWhatIsLeftAndShrinksLaterReloads) {
    struct Case {
        int reserve, magazine, loaded, reserveAfter;
    };
    // The load is the smaller of the reserve and the magazine size. A reserve of 20 is the
    // boundary where the magazine fills and nothing is left; a reserve of 5 loads 5.
    const std::vector<Case> cases = {{50, 20, 20, 30}, {20, 20, 20, 0}, {5, 20, 5, 0}, {1, 20, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "reserve " << c.reserve);
        genericShooter& g = buildRifle([&](genericShooter& s) {
            s.currentammo = 0;
            s.ammo = c.reserve;
            s.ammoToReload = c.magazine;
        });
        ASSERT_TRUE(until([&] { return g.isreloading; }, 1));
        EXPECT_EQ(g.currentammo, c.loaded);
        EXPECT_EQ(g.ammo, c.reserveAfter);
        EXPECT_EQ(g.ammoToReload, c.loaded) << "the clamped size is kept";
        world.destroy(*camObj);
        world.destroy(*casingOriginal);
        frames(1);
        meshes.clear();
    }

    // After the short reload a pick-up of 20 still loads only 5 a reload.
    genericShooter& g = buildRifle([](genericShooter& s) {
        s.currentammo = 0;
        s.ammo = 5;
        s.DelayForShoot = 0.05f;
    });
    ASSERT_TRUE(until([&] { return g.isreloading; }, 1));
    ASSERT_TRUE(until([&] { return !g.isreloading; }, 3));
    // The reserve goes from 0 to 20. The magazine size was clamped to 5 by the first reload, so
    // the next one takes 5 and leaves 15.
    g.ammo += 20;
    g.UpdateAmmoCount();
    UIcontrol::Enableshoot = true;
    ASSERT_TRUE(until([&] { return g.currentammo == 0; }, 3));
    UIcontrol::Enableshoot = false;
    ASSERT_TRUE(until([&] { return g.isreloading; }, 2));
    EXPECT_EQ(g.currentammo, 5);
    EXPECT_EQ(g.ammo, 15);
}

TEST_F(ShooterFixture, EmptyGunClicksOncePerPressAndRefillRearmsIt) {
    genericShooter& g = buildRifle([](genericShooter& s) {
        s.currentammo = 0;
        s.ammo = 0;
    });
    frames(2);
    UIcontrol::Enableshoot = true;
    seconds(0.5);
    EXPECT_TRUE(resolver->shots.empty());
    EXPECT_FALSE(g.canfire);
    EXPECT_FALSE(g.isreloading);
    EXPECT_EQ(g.ammoToReload, 20) << "an empty reserve does not shrink the magazine";
    UIcontrol::Enableshoot = false;

    int clicks = 0;
    for (int press = 0; press < 3; ++press) {
        input().tap(engine::KeyCode::Mouse0);
        for (int f = 0; f < 4; ++f) {
            frames(1);
            // A one-shot sits at position 0 only on the frame it starts. The clip lasts 0.2 s,
            // about 12 frames, and outlives the 4 frames between presses, so counting every listed
            // sound would count one click several times.
            for (const auto& s : audio->oneShots())
                if (s.clip.name == "empty" && s.position == 0) ++clicks;
        }
    }
    EXPECT_EQ(clicks, 3);

    // The click lands on the last empty frame, then a pick-up refills the reserve.
    input().tap(engine::KeyCode::Mouse0);
    frames(1);
    // The empty click has switched reloading off. The refill has to lift this, or the gun would
    // stay dead with cartridges in reserve.
    ASSERT_FALSE(g.canreload);
    g.ammo += 20;
    g.UpdateAmmoCount();
    ASSERT_TRUE(until([&] { return g.isreloading; }, 1)) << "the refill reloads";
    EXPECT_EQ(g.currentammo, 20);
    ASSERT_TRUE(until([&] { return !g.isreloading; }, 3));
    EXPECT_TRUE(g.canfire) << "a completed reload re-arms the gun";
    UIcontrol::Enableshoot = true;
    frames(1);
    EXPECT_EQ(resolver->shots.size(), 1u);
}

TEST_F(ShooterFixture, LastShotWithNoReserveLeavesTheMagazineSizeAlone) {
    // Without a shot clip nothing holds the reload back at the last shot.
    genericShooter& g = buildRifle([](genericShooter& s) {
        s.currentammo = 1;
        s.ammo = 0;
        s.fireAnim = {};
    });
    // The ready clip lasts 0.6 s, and a clip still playing could hold the reload back and hide
    // what is tested here.
    seconds(1);  // past the draw clip
    ASSERT_FALSE(clips->isPlaying());
    UIcontrol::Enableshoot = true;
    frames(2);
    UIcontrol::Enableshoot = false;
    ASSERT_EQ(resolver->shots.size(), 1u);
    EXPECT_FALSE(g.isreloading);
    // Clamping to an empty reserve would make the size 0, and the reload after the refill would
    // then load nothing.
    EXPECT_EQ(g.ammoToReload, 20);
    // Unlike the test before, UpdateAmmoCount is not called, so the rifle must notice the larger
    // reserve by itself.
    g.ammo += 20;
    ASSERT_TRUE(until([&] { return g.isreloading; }, 1));
    EXPECT_EQ(g.currentammo, 20);
    EXPECT_EQ(g.ammo, 0);
}

TEST_F(ShooterFixture, ReloadAdvancesTheTutorialOnlyFromStepTwo) {
    addMissionController();
    LevelselectionPage::CurrentLevel = 1;
    GameObject& tut = world.createObject("Tutorial");
    auto* tutorial = tut.addComponent<Tutorial>();
    auto* button = world.createObject("Shootbtn", &tut).addComponent<engine::Image>();
    tutorial->Shootbtn = button;
    for (int i = 0; i < 9; ++i) tutorial->Alltutorialtexts.emplace_back(&world.createObject("Hint", &tut));
    ui->Tutorialref = tutorial;
    frames(1);

    for (int step : {1, 2, 3}) {
        SCOPED_TRACE(step);
        tutorial->count = step;
        // No hint has index -1. This puts away the hint shown in the round for step 2, which the
        // round for step 3 expects to be off.
        tutorial->Enabletexts(-1);
        button->raycastTarget = true;
        genericShooter& g = buildRifle([](genericShooter& s) {
            s.currentammo = 0;
            s.ammo = 40;
        });
        ASSERT_TRUE(until([&] { return g.isreloading; }, 1));
        // Step 2 is the one that moves on: the count becomes 3, hint 3 appears and the shoot
        // button stops taking touches. Steps 1 and 3 must leave all three alone.
        EXPECT_EQ(tutorial->count, step == 2 ? 3 : step);
        EXPECT_EQ(tutorial->Alltutorialtexts[3]->activeSelf(), step == 2);
        EXPECT_EQ(button->raycastTarget, step != 2);
        world.destroy(*camObj);
        world.destroy(*casingOriginal);
        frames(1);
        meshes.clear();
    }
}

// ---- casings --------------------------------------------------------------------------

TEST_F(ShooterFixture, TenCasingsAtMostThenTheFirstInactiveIsReused) {
    genericShooter& g = buildRifle([](genericShooter& s) {
        s.DelayForShoot = 0.05f;
        s.currentammo = 20;
    });
    frames(1);
    UIcontrol::Enableshoot = true;
    // Twelve shots are two more than the pool holds, yet fewer than the 20 in the magazine, so no
    // reload interrupts the burst.
    ASSERT_TRUE(until([&] { return resolver->shots.size() == 12; }, 3));
    UIcontrol::Enableshoot = false;
    // Gives the last shots time to pass the 0.1 s ejection delay before the pool is counted.
    seconds(0.3);
    ASSERT_EQ(g.Bulletshells.size(), 10u) << "the 11th and 12th shot find every casing still flying";
    for (const auto& s : g.Bulletshells) {
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->activeSelf());
        EXPECT_NE(s.get(), casingOriginal);
        EXPECT_NE(s->getComponent<shell>(), nullptr);
    }
    auto* first = g.Bulletshells[0]->getComponent<engine::Rigidbody>();
    EXPECT_NE(first->velocity(), Vector3(0)) << "ejected with a push";

    // An entry from the middle, and the one casing put to rest, so reuse must search the pool by
    // active state rather than take the first or last.
    GameObject* spent = g.Bulletshells[3].get();
    spent->setActive(false);
    // Moved far off so that being near shellPos afterwards proves the casing was put back at the
    // ejection point.
    spent->transform().setPosition({50, 50, 50});
    UIcontrol::Enableshoot = true;
    frames(1);
    UIcontrol::Enableshoot = false;
    seconds(0.15);
    EXPECT_EQ(g.Bulletshells.size(), 10u);
    EXPECT_TRUE(spent->activeSelf());
    EXPECT_LT(engine::math::distance(spent->transform().position(), g.shellPos->transform().position()), 1.0f);
    // One physics step after the push the casing climbs against gravity.
    EXPECT_GT(spent->getComponent<engine::Rigidbody>()->velocity().y, 0);
}

TEST_F(ShooterFixture, CasingClinksOnlyWhenSilent) {
    GameObject& o = world.createObject("Casing");
    auto* src = o.addComponent<engine::AudioSource>();
    src->playOnAwake = false;
    auto* s = o.addComponent<shell>();
    s->myAudioSource = src;
    s->shellsounds = {*engine::AudioClips::find("clink1"), *engine::AudioClips::find("clink2")};
    frames(1);
    s->onCollisionEnter(engine::Collision{});
    ASSERT_TRUE(src->isPlaying());
    const std::string first = src->clip().name;
    // Either sound is accepted, since the test does not fix which of the two is picked.
    EXPECT_TRUE(first == "clink1" || first == "clink2");
    // One frame is well inside the 0.1 s clip, so the second collision arrives while the first
    // clink still plays.
    frames(1);
    const double at = src->time();
    s->onCollisionEnter(engine::Collision{});
    EXPECT_EQ(src->clip().name, first);
    EXPECT_DOUBLE_EQ(src->time(), at) << "a playing clink is not restarted";
}

// ---- sway -------------------------------------------------------------------------------

TEST_F(ShooterFixture, GunLagsBehindTurnsLessWhileAimingAndHoldsWhenPaused) {
    struct Case {
        bool aim;
        float limit;
    };
    // With default settings the tilt limit is maxrotate, 15 degrees, and it drops to 2.5 while
    // aiming.
    for (const Case& c : {Case{false, 15}, Case{true, 2.5f}}) {
        SCOPED_TRACE(c.aim);
        GameObject& camera = world.createObject("Look");
        GameObject& gunRoot = world.createObject("SwayGun", &camera);
        gunRoot.transform().setLocalEulerAngles({0, 0, 0});
        auto* sway = gunRoot.addComponent<weaponSway>();
        sway->myCamera = &camera;
        sway->doaim = c.aim;
        frames(1);
        // A fast turn to the right, 6 degrees a frame.
        float yaw = 0;
        for (int i = 0; i < 30; ++i) {
            yaw += 6;
            camera.transform().setEulerAngles({0, yaw, 0});
            frames(1);
        }
        EXPECT_FLOAT_EQ(sway->clamp, c.limit);
        EXPECT_FLOAT_EQ(sway->Ytilt, c.limit) << "360 degrees a second tilts to the limit";
        // Gives the yaw as a signed angle, so a lag stored as 350 degrees counts as -10 and its
        // direction can be tested.
        const float local = engine::math::deltaAngle(0, gunRoot.transform().localEulerAngles().y);
        EXPECT_LT(local, 0) << "the gun lags the other way";
        EXPECT_GT(local, -c.limit);

        engine::Time::setTimeScale(0);
        const engine::Quaternion held = gunRoot.transform().localRotation();
        // A turn this large would move the gun if time ran, so an unchanged rotation shows that
        // the sway holds while paused.
        camera.transform().setEulerAngles({0, yaw + 20, 0});
        frames(3);
        EXPECT_EQ(gunRoot.transform().localRotation(), held);
        // The scale is global, so it must be restored or the next case would run with its clock
        // stopped.
        engine::Time::setTimeScale(1);
        world.destroy(camera);
        frames(1);
    }
}

}  // namespace shootertest
