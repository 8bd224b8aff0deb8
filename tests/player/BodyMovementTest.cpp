// The player's body from the player's side: the gun it arms, the health it
// starts with, how fast it walks and when it may jump, its footsteps and
// the minimap that follows it.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "menus/LevelselectionPage.h"
#include "mission/UIcontrol.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/prefs/Prefs.h"
#include "player/Virtualjoystick.h"
#include "player/playercontroller.h"
#include "player/raycastfire.h"
#include "support/GameFixture.h"

using engine::Vector3;

namespace bodymovetest {

// Spawns a player body with camera, arms, guns, sound sources and minimap objects, then steps the
// world and reads the results from positions, animator values and sounds. spawn() builds the
// surroundings first, fills in the controller's fields and attaches it last, because arming the
// gun happens on creation; health and the joystick follow on the first frame. Level and gun index
// are static, so a test sets them before it spawns. Rig points at the parts of the latest spawn.
// Movement tests lay the ground and place a joystick before spawning.
struct Rig {
    playercontroller* body = nullptr;
    engine::GameObject* camera = nullptr;
    engine::GameObject* arms = nullptr;
    engine::Animator* armsAnim = nullptr;
    engine::Animator* camAnim = nullptr;
    engine::AudioSource* steps = nullptr;
    engine::AudioSource* hurt = nullptr;
    std::vector<engine::GameObject*> guns;
    engine::GameObject* mapCamera = nullptr;
    engine::GameObject* mapIcon = nullptr;
    engine::GameObject* snow = nullptr;
};

struct BodyFixture : testsupport::GameFixture {
    Rig rig;
    engine::ScriptedInput& input = world.service<engine::InputSystem>().script();

    BodyFixture() {
        // The step clips last 0.3 s, less than the 0.375 s between steps at full pace, so the
        // source falls silent between two steps and they can be counted.
        for (int i = 0; i < 3; ++i) engine::AudioClips::add("body_step" + std::to_string(i), 0.3);
        engine::AudioClips::add("body_land", 0.4);
        // Level 4 is outside the bonus gun cases and leaves the hitpoints as they were set, so
        // tests that do not care about levels see neither changed.
        LevelselectionPage::CurrentLevel = 4;
    }

    void ground() {
        engine::GameObject& g = world.createObject("Ground");
        // The box is 1 high and centred at -0.5, which puts its top at y = 0. Its 400 units of
        // width leave room for seconds of walking in any direction.
        g.transform().setPosition({0, -0.5f, 0});
        g.addComponent<engine::BoxCollider>()->size = {400, 1, 400};
    }

    // The body stands on the ground (its capsule of height 2 centred 1 above it).
    playercontroller& spawn(const std::function<void(playercontroller&)>& tune = {}, Vector3 at = {0, 1.05f, 0}) {
        engine::GameObject& o = world.createObject("Player");
        o.setTag("Player");
        o.transform().setPosition(at);
        o.addComponent<engine::CharacterController>();
        rig.camera = &world.createObject("LookCamera", &o);
        rig.camera->transform().setLocalPosition({0, 0.7f, 0});
        rig.camAnim = rig.camera->addComponent<engine::Animator>();
        rig.arms = &world.createObject("WeaponRoot", rig.camera);
        rig.armsAnim = rig.arms->addComponent<engine::Animator>();
        rig.steps = o.addComponent<engine::AudioSource>();
        // Sound on this source must come from the body, since tests take isPlaying as a sign of a
        // footstep.
        rig.steps->playOnAwake = false;
        rig.hurt = world.createObject("HurtSource", &o).addComponent<engine::AudioSource>();
        rig.hurt->playOnAwake = false;
        rig.guns.clear();
        for (int i = 0; i < 20; ++i) {
            engine::GameObject& g = world.createObject("Gun" + std::to_string(i), rig.arms);
            // All guns start inactive, so an active one was switched on by the body.
            g.setActive(false);
            rig.guns.push_back(&g);
        }
        rig.mapCamera = &world.createObject("MapCamera", &o);
        rig.mapIcon = &world.createObject("MapIcon", &o);
        rig.snow = &world.createObject("Snow", &o);
        rig.snow->setActive(false);

        auto owned = std::make_unique<playercontroller>();
        // The reference stays good after the move below: ownership passes to the object, but the
        // controller itself stays where it is on the heap.
        playercontroller& p = *owned;
        p.mycamera = rig.camera;
        p.weaponRoot = rig.arms;
        p.Playercamanim = rig.camAnim;
        p.myAudioSource = rig.steps;
        p.Hurtsoundsource = rig.hurt;
        for (int i = 0; i < 3; ++i) p.footSounds.push_back(*engine::AudioClips::find("body_step" + std::to_string(i)));
        p.Jumpsounds = {*engine::AudioClips::find("body_land")};
        for (auto* g : rig.guns) p.Allguns.push_back(g);
        // Each index has its own damage, so the value tells which gun was armed: gun 4 gives 30,
        // gun 11 gives 65.
        for (int i = 0; i < 20; ++i) p.WeaponDamagevalues.push_back(10 + 5 * i);
        p.MapCamera = rig.mapCamera;
        p.Mapset = rig.mapIcon;
        p.SnowEffect = rig.snow;
        // tune runs after the defaults and before the controller is attached, so its changes are
        // in place for the work done on creation.
        if (tune) tune(p);
        rig.body = static_cast<playercontroller*>(o.addComponent(std::move(owned)));
        return *rig.body;
    }

    // A joystick whose stick is held at `input` (no touch: its value is read as is).
    Virtualjoystick& stick(Vector3 input) {
        // Create it before the body's first frame, which is when the body looks for its joystick.
        // It has no pad or knob; the body just reads the input vector.
        auto* j = world.createObject("Joystick").addComponent<Virtualjoystick>();
        j->inputvector = input;
        return *j;
    }

    Vector3 position() const { return rig.body->transform().position(); }
    // Gives the index of the one active gun, -1 when none is active and -2 when several are, so a
    // single comparison also proves that the others are off.
    int activeGun() const {
        int found = -1;
        for (size_t i = 0; i < rig.guns.size(); ++i)
            if (rig.guns[i]->activeSelf()) {
                if (found >= 0) return -2;  // more than one
                found = int(i);
            }
        return found;
    }
};

}  // namespace bodymovetest

using namespace bodymovetest;

// ---- creation ------------------------------------------------------------------------

struct GunCase {
    // A bonus value of 1 means armed; the table also tries 0 and 2, which leave the chosen gun
    // alone. armed is the index expected after creation.
    int level;
    int bonus3, bonus7;
    int chosen;
    int armed;
};

// Lets GoogleTest print a failing case in words rather than as raw bytes.
std::ostream& operator<<(std::ostream& os, const GunCase& c) {
    return os << "level " << c.level << " BonusLevel_3=" << c.bonus3 << " BonusLevel_7=" << c.bonus7 << " gun "
              << c.chosen;
}

struct BodyArmsGun : BodyFixture, ::testing::WithParamInterface<GunCase> {};

TEST_P(BodyArmsGun, ChosenInTheShopUnlessABonusLevelIsArmed) {
    const GunCase& c = GetParam();
    LevelselectionPage::CurrentLevel = c.level;
    engine::Prefs::setInt("BonusLevel_3", c.bonus3);
    engine::Prefs::setInt("BonusLevel_7", c.bonus7);
    // Creation reads the static index and may overwrite it, so it is set before spawn(), and the
    // check below looks at the same static. No frame is run: arming must be finished when spawn()
    // returns.
    playercontroller::Gunindexvalue = c.chosen;
    playercontroller& p = spawn();
    EXPECT_EQ(playercontroller::Obj.get(), &p);
    EXPECT_EQ(playercontroller::Gunindexvalue, c.armed);
    EXPECT_EQ(activeGun(), c.armed) << "exactly the armed gun is active";
    EXPECT_EQ(p.Assignweapondamagevalue, 10 + 5 * c.armed);
}

// An armed bonus gives gun 11, but only on its own level: level 3, or 100 on a retry, for
// BonusLevel_3; level 7, or 200, for BonusLevel_7. So {7, 1, 0, 2, 2} keeps gun 2, and {5, 1, 1,
// 6, 6} keeps gun 6 with both bonuses armed. The last case takes index 19, the end of the gun
// list.
INSTANTIATE_TEST_SUITE_P(Body, BodyArmsGun,
                         ::testing::Values(GunCase{3, 1, 0, 4, 11}, GunCase{3, 2, 0, 4, 4}, GunCase{7, 0, 1, 0, 11},
                                           GunCase{7, 1, 0, 2, 2}, GunCase{3, 0, 1, 2, 2}, GunCase{5, 1, 1, 6, 6},
                                           // a retry of the bonus level starts with the level already mapped
                                           GunCase{100, 1, 0, 3, 11}, GunCase{200, 0, 1, 3, 11},
                                           GunCase{1, 0, 0, 19, 19}));

TEST_F(BodyFixture, AGunIndexOutsideTheRigIsReportedAndDoesNoDamage) {
    engine::LogCapture log;
    // The guns run from 0 to 19, so 20 is one past the end, and the damage list is cut to five
    // entries as well. Each lookup has to check its own list and report its own error.
    playercontroller::Gunindexvalue = 20;
    playercontroller& p = spawn([](playercontroller& b) { b.WeaponDamagevalues.resize(5); });
    EXPECT_EQ(activeGun(), -1);
    EXPECT_EQ(p.Assignweapondamagevalue, 0);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no gun object for gun index 20"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no damage value for gun index 20"));
    driver.advanceSeconds(0.2);  // and the body still runs
}

TEST_F(BodyFixture, SnowFallsOnlyInTheThirdTheme) {
    const engine::SceneInfo* real = engine::SceneManager::findScene("Theme_3");
    std::optional<engine::SceneInfo> saved;
    // Copied by value, because the loop registers another builder under the same name and the
    // original has to be put back afterwards.
    if (real) saved = *real;
    for (const char* scene : {"Theme_3", "BodySnowless"}) {
        // The body is spawned by the scene's builder, so it is created as part of that scene and
        // can tell which theme it is in. The second scene is the counter-check: same body, no
        // snow.
        engine::SceneManager::registerScene(scene, std::string(scene) == "Theme_3" ? 135 : 136,
                                            [this](engine::World&) { spawn(); });
        ASSERT_TRUE(world.scenes().load(scene));
        driver.advanceFrames(1);
        ASSERT_EQ(world.scenes().activeSceneName(), scene);
        EXPECT_EQ(rig.snow->activeSelf(), std::string(scene) == "Theme_3") << scene;
    }
    if (saved) engine::SceneManager::registerScene(saved->name, saved->buildIndex, saved->builder);
}

TEST_F(BodyFixture, HealthByLevel) {
    for (auto [level, health] : std::vector<std::pair<int, float>>{{1, 100}, {3, 100}, {4, 80}, {6, 110}, {100, 80}}) {
        LevelselectionPage::CurrentLevel = level;
        // The starting 80 differs from the 100 and 110 set on other levels, so levels 4 and 100
        // show that the old value is kept there.
        playercontroller& p = spawn([](playercontroller& b) { b.hitpoints = 80; });
        EXPECT_EQ(p.hitpoints, 80) << "set when it first runs, not when created";
        driver.advanceFrames(1);
        EXPECT_EQ(p.hitpoints, health) << "level " << level;
        // The old body goes before the next level is tried, so two players never share the world.
        world.destroy(p.gameObject());
        driver.advanceFrames(1);
    }
}

TEST_F(BodyFixture, FirstRunTriggersTheStandingCameraTakesTheJoystickAndStoresTheStartLater) {
    Virtualjoystick& j = stick({0, 0, 0});
    // There is no ground here. With isenabled off the body does not fall, which the exact height
    // of 1.05 at the end depends on.
    playercontroller& p = spawn([](playercontroller& b) { b.isenabled = false; }, {3, 1.05f, 4});
    driver.advanceFrames(1);
    EXPECT_TRUE(rig.camAnim->isTriggerSet("Normalmode"));
    EXPECT_EQ(p._Joystickinput.get(), &j);
    EXPECT_EQ(p._UIcontrolref.get(), nullptr) << "no mission controller in this scene";
    EXPECT_EQ(p.Initialpos, Vector3(0));
    // Moved between the first frame and the half second, so the stored point shows when it was
    // read: the spawn point (3, 4) would mean too early.
    p.transform().setPosition({5, 1.05f, 6});
    driver.advanceSeconds(0.5);
    EXPECT_EQ(p.Initialpos, Vector3(5, 1.05f, 6)) << "stored half a second in";
}

TEST_F(BodyFixture, MinimapHangsAboveThePlayerAndTurnsWithTheCameraOnly) {
    ground();
    playercontroller& p = spawn({}, {7, 1.05f, -3});
    p.transform().setEulerAngles({0, 40, 0});
    // The body's 40 and the camera's 25 add up to 65 degrees. The pitch of 20 is there to show
    // that looking down does not tilt the map.
    rig.camera->transform().setLocalEulerAngles({20, 25, 0});  // camera yaw 65 in the world
    driver.advanceFrames(2);
    // Both were created as children of the player. They have to be detached, or the body's own
    // turn would swing them along; from then on they follow by position.
    EXPECT_EQ(rig.mapCamera->transform().parent(), nullptr);
    EXPECT_EQ(rig.mapIcon->transform().parent(), nullptr);
    Vector3 cam = rig.mapCamera->transform().position(), icon = rig.mapIcon->transform().position();
    Vector3 body = p.transform().position();
    EXPECT_NEAR(cam.x, body.x, 1e-3);
    EXPECT_NEAR(cam.y, 100, 1e-3);
    EXPECT_NEAR(cam.z, body.z, 1e-3);
    EXPECT_NEAR(icon.y, 25, 1e-3);
    EXPECT_NEAR(icon.x, body.x, 1e-3);
    Vector3 e = rig.mapCamera->transform().eulerAngles();
    EXPECT_NEAR(e.x, 90, 0.05);
    // Looking straight down, yaw and roll share an axis: compare the headings.
    Vector3 up = rig.mapCamera->transform().up();
    // The map camera's up vector is the heading at the top of the map. The look direction is
    // flattened before the comparison because of its pitch; a dot product above 0.999 means within
    // about 2.6 degrees.
    Vector3 camForward = rig.camera->transform().forward();
    camForward.y = 0;
    EXPECT_GT(glm::dot(glm::normalize(Vector3(up.x, 0, up.z)), glm::normalize(camForward)), 0.999f);
}

// ---- walking -------------------------------------------------------------------------------

struct PaceCase {
    const char* what;
    bool zoom, crouch, shooting;
    float speed;
};

struct BodyPace : BodyFixture, ::testing::WithParamInterface<PaceCase> {};

TEST_P(BodyPace, RunsUnlessZoomedCrouchedOrShooting) {
    const PaceCase& c = GetParam();
    ground();
    stick({0, 0, 1});
    playercontroller& p = spawn();
    // The stick is held forward while the body itself is not turned, so movement along x proves
    // that the camera sets the direction.
    rig.camera->transform().setLocalEulerAngles({0, 90, 0});  // forward is +x
    driver.advanceSeconds(0.3);  // settle on the ground
    UIcontrol::Enablezoom = c.zoom;
    UIcontrol::CheckCrouch = c.crouch;
    raycastfire::IsShooting = c.shooting;
    // Gives the new pace time to take hold before the measured second starts; over one second the
    // distance equals the speed.
    driver.advanceSeconds(0.2);
    Vector3 before = position();
    driver.advanceSeconds(1.0);
    Vector3 moved = position() - before;
    EXPECT_NEAR(moved.x, c.speed, 0.25) << c.what;
    EXPECT_NEAR(moved.z, 0, 0.05) << c.what;
    EXPECT_EQ(p.speed, c.speed);
    EXPECT_TRUE(rig.armsAnim->getBool("grounded"));
    // Both paces move the body, but at 6 the arms' walk cycle is held near zero, so a steady aim
    // does not sway.
    if (c.speed == 6) {
        EXPECT_LT(rig.armsAnim->getFloat("speed"), 0.5f) << "the walk animation is held still";
    } else {
        EXPECT_GT(rig.armsAnim->getFloat("speed"), 1.0f) << "the walk animation follows the pace";
    }
}

INSTANTIATE_TEST_SUITE_P(Body, BodyPace,
                         ::testing::Values(PaceCase{"free", false, false, false, 8},
                                           PaceCase{"zoomed", true, false, false, 6},
                                           PaceCase{"crouched", false, true, false, 6},
                                           PaceCase{"just fired", false, false, true, 6}));

TEST_F(BodyFixture, StrafesAlongTheCameraRightAndStopsWhenTheStickIsReleased) {
    ground();
    Virtualjoystick& j = stick({1, 0, 0});
    // A run speed of 5 instead of the usual 8 shows that the pace comes from the field: one second
    // sideways covers 5 units.
    playercontroller& p = spawn([](playercontroller& b) { b.runspeed = 5; });
    rig.camera->transform().setLocalEulerAngles({0, 180, 0});  // facing -z: right is -x
    driver.advanceSeconds(0.3);
    Vector3 before = position();
    driver.advanceSeconds(1.0);
    EXPECT_NEAR((position() - before).x, -5, 0.25);
    EXPECT_NEAR(p.right.x, -1, 1e-4);

    // Letting go sets the input vector to zero. Two frames are longer than one physics step of
    // 0.02 s, so the body has taken a step with the new input before the position is read.
    j.onPointerUp({});
    driver.advanceFrames(2);
    before = position();
    driver.advanceSeconds(0.5);
    EXPECT_LT(engine::math::magnitude(position() - before), 1e-3f);
}

TEST_F(BodyFixture, TheBodyIsSolidOnlyInsideItsStep) {
    ground();
    playercontroller& p = spawn();
    // The check runs between physics steps. The controller is switched on for the body's own move
    // and off again after it, so code that needs it enabled has to run inside the step.
    driver.advanceFrames(3);
    EXPECT_FALSE(p.controller->enabled()) << "rays pass the body between steps";

    p.mb_AutoMove = true;
    driver.advanceFrames(3);
    EXPECT_TRUE(p.controller->enabled()) << "scripted walking keeps it solid";
}

TEST_F(BodyFixture, ScriptedWalkingAnimatesAndStepsWithoutMoving) {
    ground();
    // The stick is pushed forward on purpose: the body must stay put in spite of it.
    stick({0, 0, 1});
    playercontroller& p = spawn([](playercontroller& b) {
        b.mb_AutoMove = true;
        b.isenabled = false;
    });
    Vector3 start = position();
    // A growth of 4.5 per second adds 0.9 in 0.2 s, still short of 8. A second later the value
    // equals 8 exactly, so it is clamped at the cap and not just close to it.
    driver.advanceSeconds(0.2);
    EXPECT_GT(p._walkspeed, 6.5f);
    EXPECT_LT(p._walkspeed, 8.0f);
    driver.advanceSeconds(1.0);
    EXPECT_EQ(p._walkspeed, 8.0f) << "grows at 4.5 per second up to 8";
    EXPECT_GT(rig.armsAnim->getFloat("speed"), 1.0f);
    // The interval is 3 divided by the walk speed, so at 8 a step falls every 0.375 s.
    EXPECT_NEAR(p.stepinterval, 3.0f / 8.0f, 1e-5);
    EXPECT_FALSE(rig.steps->clip().name.empty()) << "footsteps in time with the walk";
    EXPECT_LT(engine::math::magnitude(position() - start), 1e-3f) << "the body itself is not moved";
}

TEST_F(BodyFixture, FootstepsComeAtThePaceOfTheWalkWithAVariedPitch) {
    ground();
    stick({0, 0, 1});
    playercontroller& p = spawn();
    int steps = 0;
    std::string last;
    bool wasPlaying = false;
    for (int frame = 0; frame < 180; ++frame) {
        driver.advanceFrames(1);
        bool playing = rig.steps->isPlaying();
        // Counts the frames where sound sets in. Even at the lowest pitch, 0.98, a 0.3 s clip ends
        // after about 0.31 s, so there is a silent gap before the next step.
        if (playing && !wasPlaying) {
            ++steps;
            EXPECT_GE(rig.steps->pitch, 0.98f);
            EXPECT_LE(rig.steps->pitch, 1.08f);
            EXPECT_EQ(rig.steps->clip().name.rfind("body_step", 0), 0u) << rig.steps->clip().name;
        }
        wasPlaying = playing;
    }
    // Running at 8: a step every 3 / 8 s once the body moves, so about 7 in 3 s.
    EXPECT_GE(steps, 5);
    EXPECT_LE(steps, 9);
    EXPECT_NEAR(p.stepinterval, 3.0f / 8.0f, 0.02f);
}

TEST_F(BodyFixture, StandingStillMakesNoFootsteps) {
    ground();
    // A joystick at rest is present, so the silence is due to zero input and not to a missing
    // stick.
    stick({0, 0, 0});
    spawn();
    driver.advanceSeconds(2.0);
    EXPECT_FALSE(rig.steps->isPlaying());
}

// ---- jumping -----------------------------------------------------------------------------------

TEST_F(BodyFixture, JumpsLiftAtTwoFallAtTwentyAndWaitAFullIntervalAfterLanding) {
    ground();
    playercontroller& p = spawn();
    UIcontrol::CheckJump = true;  // held all along
    std::vector<double> jumps, landings;
    std::vector<float> flight;  // moveDirection.y, each new value, during the first jump
    bool airborne = false, wasJumping = false;
    // Five seconds are enough for two jumps: settling takes under 0.1 s, the first jump comes near
    // 1.6 s and lands about 0.2 s later, and the second follows 1.5 s after that.
    while (engine::Time::time() < 5.0) {
        driver.advanceFrames(1);
        bool jumping = rig.armsAnim->getBool("jump");
        // Only the change to jumping is noted, since the flag stays up for the whole flight.
        if (jumping && !wasJumping) jumps.push_back(engine::Time::time());
        wasJumping = jumping;
        bool grounded = p.controller->isGrounded();
        // A landing counts only after a time in the air, so standing on the ground adds none.
        if (!grounded) airborne = true;
        if (airborne && grounded) {
            landings.push_back(engine::Time::time());
            airborne = false;
        }
        // Records from the first jump to the landing after it. Frames are shorter than the 0.02 s
        // physics step, so some see no new value; repeats are dropped to leave one entry per step:
        // 2.0, 1.6, 1.2 and so on.
        if (jumps.size() == 1 && landings.size() == 1 && (flight.empty() || flight.back() != p.moveDirection.y))
            flight.push_back(p.moveDirection.y);
    }
    // The body settles onto the ground first (landing 0), then jumps, lands, jumps again.
    ASSERT_GE(landings.size(), 2u);
    ASSERT_GE(jumps.size(), 2u);
    EXPECT_GE(jumps[0], 1.2) << "no jump before the first allowed time";
    for (size_t k = 0; k < 2; ++k) {
        // Times are read at the end of a frame, not at the step where the change happened, hence
        // the small margins on both sides.
        EXPECT_GE(jumps[k] - landings[k], 1.5 - 0.03) << "jump " << k << ": pressed within 1.5 s of landing, nothing";
        EXPECT_LT(jumps[k] - landings[k], 1.5 + 0.06) << "jump " << k << ": held, it comes as soon as allowed";
    }

    ASSERT_GE(flight.size(), 4u);
    EXPECT_FLOAT_EQ(flight[0], 2.0f) << "a jump lifts at 2 units per second";
    for (size_t k = 1; k + 1 < flight.size(); ++k)
        EXPECT_NEAR(flight[k - 1] - flight[k], 20 * 0.02f, 1e-4) << "pulled down at 20 per second squared, step " << k;
}

TEST_F(BodyFixture, LandingPlaysTheJumpSoundOnce) {
    ground();
    playercontroller& p = spawn();
    // Jumping is refused for 1.5 s after a landing, and settling onto the ground counts as one, so
    // the press has to wait this long.
    driver.advanceSeconds(1.8);  // settled, and a full interval on the ground
    UIcontrol::CheckJump = true;
    // Two frames are sure to contain a physics step that sees the press. Releasing it afterwards
    // keeps a second jump from following.
    driver.advanceFrames(2);
    UIcontrol::CheckJump = false;
    ASSERT_TRUE(rig.armsAnim->getBool("jump"));
    ASSERT_TRUE(driver.advanceUntil([&] { return !rig.armsAnim->getBool("jump"); }, 2.0));
    // The landing sound goes through the hurt source as a one-shot, apart from the footstep
    // source. Jumpsounds has a single clip, so its name is certain.
    ASSERT_EQ(rig.hurt->oneShots().size(), 1u);
    EXPECT_EQ(rig.hurt->oneShots()[0].clip.name, "body_land");
    EXPECT_TRUE(p.controller->isGrounded());
}
