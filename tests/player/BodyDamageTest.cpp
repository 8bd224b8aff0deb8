// The player being hurt: health, the health bar and the three blood
// pictures, the hurt sound, and what a death leads to: the resume page, the
// failed mission after the fifth resume, or a respawn in team mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "menus/LevelselectionPage.h"
#include "menus/Menupage.h"
#include "mission/UIcontrol.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/playercontroller.h"
#include "enemies/Teammodehandler.h"
#include "support/GameFixture.h"

using engine::Vector3;

namespace bodydamagetest {

// The team match without its own set-up: one respawn point, a kill target
// the test sets, and the HUD score of the AI side that shows each recount.
class BodyTeamProbe : public Teammodehandler {
    ENGINE_COMPONENT(BodyTeamProbe, Teammodehandler)
public:
    // Emptied so that the base class does not overwrite the target, clock and respawn points the
    // test sets, nor run the match on its own each frame.
    void onCreate() override {}
    void onFirstRun() override {}
    void onLateFrame() override {}
};

// Builds the HUD, the mission controller and the player by hand. A test that wants a controller
// calls controller() before spawn(), so the player finds it in place; without it ui, bar and
// overlay stay null. The pointers refer to objects the world owns and are replaced when a looping
// test builds again.
struct DamageFixture : testsupport::GameFixture {
    playercontroller* body = nullptr;
    UIcontrol* ui = nullptr;
    engine::GameObject* hudControl = nullptr;
    engine::Image* bar = nullptr;
    engine::Image* overlay = nullptr;
    engine::Text* failText = nullptr;
    engine::AudioSource* hurt = nullptr;

    DamageFixture() {
        // Both clips must be known before spawn() looks them up and dereferences the result. The
        // shared name prefix lets a test accept either one.
        engine::AudioClips::add("body_hurt0", 0.5);
        engine::AudioClips::add("body_hurt1", 0.5);
        // No mission flow of its own: no mode, no target page.
        UIcontrol::isCareerMode = UIcontrol::isChallengeMode = UIcontrol::isFreeWorldMode = false;
        LevelselectionPage::CurrentLevel = 4;
    }

    // Fills the controller while it is still a loose object, then hands it to the world, so its
    // references are set before it becomes a component. The template parameter lets a test use a
    // derived controller.
    template <class Controller = UIcontrol>
    Controller& controller() {
        engine::GameObject& canvas = world.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        auto image = [&](const char* name, bool active) {
            engine::GameObject& o = world.createObject(name, &canvas);
            engine::RectTransform::of(o);
            o.setActive(active);
            return o.addComponent<engine::Image>();
        };
        bar = image("Healthvalue", true);
        // The overlay starts hidden, so a test that finds it active knows a hit has shown it.
        overlay = image("Hiteffect", false);
        engine::GameObject& failMessage = world.createObject("LevelFailMessage", &canvas);
        failMessage.setActive(false);
        failText = world.createObject("LevelFailMessagetext", &failMessage).addComponent<engine::Text>();
        engine::GameObject& resumePage = world.createObject("Resumepageset", &canvas);
        resumePage.setActive(false);
        hudControl = &world.createObject("Shootbutton", &canvas);
        engine::GameObject& respawnTimer = world.createObject("Playerrespawntimerset", &canvas);
        respawnTimer.setActive(false);

        auto owned = std::make_unique<Controller>();
        owned->Healthvalue = bar;
        owned->Hiteffect = overlay;
        owned->Bloodlevel1 = "blood_light";
        owned->Bloodlevel2 = "blood_heavy";
        owned->Bloodlevel3 = "blood_critical";
        owned->LevelFailMessage = &failMessage;
        owned->LevelFailMessagetext = failText;
        owned->Resumepageset = &resumePage;
        owned->Maincontrols = {hudControl};
        owned->Playerrespawntimerset = &respawnTimer;
        auto* c = static_cast<Controller*>(world.createObject("UIcontrol").addComponent(std::move(owned)));
        ui = c;
        return *c;
    }

    playercontroller& spawn(float health = 100) {
        engine::GameObject& o = world.createObject("Player");
        o.transform().setPosition({1, 1.05f, 2});
        o.addComponent<engine::CharacterController>();
        hurt = world.createObject("HurtSource", &o).addComponent<engine::AudioSource>();
        // Silent until told to play, so isPlaying proves that damage started the sound.
        hurt->playOnAwake = false;
        auto owned = std::make_unique<playercontroller>();
        owned->hitpoints = health;
        owned->isenabled = false;  // stands still: this is about health
        owned->Hurtsoundsource = hurt;
        owned->Hurtsounds = {*engine::AudioClips::find("body_hurt0"), *engine::AudioClips::find("body_hurt1")};
        body = static_cast<playercontroller*>(o.addComponent(std::move(owned)));
        driver.advanceFrames(1);
        return *body;
    }

    // The resume page's video was watched.
    void revive() { ui->Resumegame(); }
};

}  // namespace bodydamagetest

ENGINE_CLASS_TABLE(bodydamagetest::BodyTeamProbe, (void)b)

using namespace bodydamagetest;

// ---- damage --------------------------------------------------------------------------

struct HitCase {
    float health, damage;
    float left;
    std::string picture;
};

// Lets the test framework print a failing case as, for example, 35 hit by 10.
std::ostream& operator<<(std::ostream& os, const HitCase& c) {
    return os << c.health << " hit by " << c.damage;
}

struct BodyHit : DamageFixture, ::testing::WithParamInterface<HitCase> {};

TEST_P(BodyHit, LowersHealthFillsTheBarAndPicksTheBloodPicture) {
    const HitCase& c = GetParam();
    controller();
    playercontroller& p = spawn(c.health);
    p.DamagePlayer(c.damage);
    EXPECT_FLOAT_EQ(p.hitpoints, c.left);
    // The bar is a share of 100 and stops at full: 70 left gives 0.7, while 105 left gives 1.
    EXPECT_FLOAT_EQ(bar->fillAmount(), std::min(c.left / 100, 1.0f));
    EXPECT_EQ(overlay->sprite, c.picture);
    EXPECT_TRUE(overlay->gameObject().activeSelf()) << "the hit overlay shows";
    EXPECT_FALSE(p.IsDead);
    EXPECT_TRUE(hurt->isPlaying());
    // A starts-with check: rfind from position 0 returns 0 when the name begins with the prefix.
    // Which of the two clips played is left open.
    EXPECT_EQ(hurt->clip().name.rfind("body_hurt", 0), 0u);
}

// The picture depends on the health left, not on the size of the hit. Several cases sit on the
// borders: 61 is still light and 60 heavy, 31 is still heavy and 30 critical. The last starts at
// 110, so 105 left exceeds the bar's range.
INSTANTIATE_TEST_SUITE_P(Body, BodyHit,
                         ::testing::Values(HitCase{35, 10, 25, "blood_critical"}, HitCase{100, 30, 70, "blood_light"},
                                           HitCase{100, 39, 61, "blood_light"}, HitCase{100, 40, 60, "blood_heavy"},
                                           HitCase{50, 19, 31, "blood_heavy"}, HitCase{100, 70, 30, "blood_critical"},
                                           HitCase{110, 5, 105, "blood_light"}));

TEST_F(DamageFixture, AHurtSoundStillPlayingIsNotCutOff) {
    controller();
    playercontroller& p = spawn();
    p.DamagePlayer(5);
    ASSERT_TRUE(hurt->isPlaying());
    const std::string first = hurt->clip().name;
    // Three frames are far less than the clip's 0.5 s, yet they move its time off zero, so a
    // restart by the later hits would show as time 0.
    driver.advanceFrames(3);
    for (int i = 0; i < 10; ++i) p.DamagePlayer(1);
    EXPECT_EQ(hurt->clip().name, first);
    EXPECT_GT(hurt->time(), 0.0) << "the sound went on, it was not restarted";
    EXPECT_FLOAT_EQ(p.hitpoints, 85);
}

TEST_F(DamageFixture, IgnoredWhileDeadDuringTheKillCameraOrWhenNotANumber) {
    controller();
    playercontroller& p = spawn(50);
    // Each guard is lifted before the next is tried, so each refused hit has one reason. A hit of
    // 20 that slipped through would leave 30 of the 50.
    p.IsDead = true;
    p.DamagePlayer(20);
    p.IsDead = false;
    p.Finalbulletnow = true;
    p.DamagePlayer(20);
    p.Finalbulletnow = false;
    {
        engine::LogCapture log;
        // Needs its own check: comparisons with NaN are false, so it could pass an ordinary limit
        // test and turn the health into NaN for good.
        p.DamagePlayer(std::numeric_limits<float>::quiet_NaN());
        EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "not a number"));
    }
    EXPECT_FLOAT_EQ(p.hitpoints, 50);
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    EXPECT_FALSE(hurt->isPlaying());
    EXPECT_EQ(ui->Resumecount, 0);
    EXPECT_FALSE(ui->Isresumepageopened);
}

TEST_F(DamageFixture, ReachableByNameAsTheEnemiesCallIt) {
    controller();
    playercontroller& p = spawn();
    EXPECT_TRUE(p.call("DamagePlayer", 30));
    EXPECT_FLOAT_EQ(p.hitpoints, 70);
}

TEST_F(DamageFixture, NoMissionControllerStillHurtsAndKills) {
    Menupage::IsSolomode = true;
    // Spawned without controller(), so there is no HUD or resume page; the death counter is static
    // and still counts.
    playercontroller& p = spawn(20);
    p.DamagePlayer(25);
    EXPECT_TRUE(p.IsDead);
    EXPECT_EQ(UIcontrol::Nooftimesplayeredead, 1);
    EXPECT_TRUE(hurt->isPlaying());
}

// ---- solo death ----------------------------------------------------------------------------------

TEST_F(DamageFixture, FiveDeathsBringTheResumePageTheSixthFailsTheMission) {
    Menupage::IsSolomode = true;
    UIcontrol& u = controller();
    playercontroller& p = spawn();
    // Each pass dies, is hit again while dead, and is revived, so the counters must grow by one
    // per pass although two hits arrive.
    for (int death = 1; death <= 5; ++death) {
        p.DamagePlayer(150);
        EXPECT_TRUE(p.IsDead);
        EXPECT_EQ(u.Resumecount, death);
        EXPECT_EQ(UIcontrol::Nooftimesplayeredead, death);
        EXPECT_TRUE(u.Isresumepageopened);
        EXPECT_TRUE(u.Resumepageset->activeSelf());
        EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
        EXPECT_EQ(overlay->sprite, "blood_critical");
        p.DamagePlayer(10);
        EXPECT_EQ(u.Resumecount, death) << "a dead player dies once";
        revive();
        EXPECT_FALSE(p.IsDead);
        EXPECT_FALSE(u.Resumepageset->activeSelf());
    }
    EXPECT_FALSE(u.LevelFailMessage->activeSelf());
    // A hit of 100 is expected to kill, so a revived player has no more than 100 health.
    p.DamagePlayer(100);
    EXPECT_EQ(u.Resumecount, 6);
    EXPECT_EQ(UIcontrol::Nooftimesplayeredead, 6);
    EXPECT_FALSE(u.Isresumepageopened) << "no resume page the sixth time";
    EXPECT_TRUE(u.LevelFailMessage->activeSelf());
    EXPECT_EQ(failText->text, "Out of Health!");
}

// ---- team death ----------------------------------------------------------------------------------

struct TeamDeathCase {
    const char* what;
    int target;
    std::string theirScore;
    bool matchOver;
};

TEST_F(DamageFixture, ATeamDeathCountsForTheOtherSideRevivesAndRespawnsElsewhere) {
    // One kill falls short of a target of 5 but meets a target of 1, which ends the match. That
    // difference decides below whether the controls come back.
    for (const TeamDeathCase& c : {TeamDeathCase{"match goes on", 5, "1 / 5", false},
                                   TeamDeathCase{"the deciding death", 1, "1 / 1", true}}) {
        SCOPED_TRACE(c.what);
        Menupage::IsSolomode = false;
        UIcontrol& u = controller();
        engine::Text& theirs = *world.createObject("TeamBkillscountext").addComponent<engine::Text>();
        u.TeamBkillscountext = &theirs;
        auto* team = world.createObject("Teammode").addComponent<BodyTeamProbe>();
        Teammodehandler::Obj = team;
        Teammodehandler::Teamtargetvalue = c.target;
        team->Gametimervalue = 120;
        const Vector3 spawnPoint{40, 2, -15};
        engine::GameObject& point = world.createObject("RespawnPoint");
        point.transform().setPosition(spawnPoint);
        team->Respawnpositions = {engine::Ref<engine::GameObject>(&point)};
        // Set again because the reset at the end of the previous pass may undo what the fixture's
        // constructor set.
        LevelselectionPage::CurrentLevel = 4;
        playercontroller& p = spawn(10);
        // The match opens on its target pop-up, which holds the clock.
        driver.advanceSeconds(0.6);
        u.Closeteamtargetpopup();

        // 12 damage on 10 health kills. No frame passes before the checks down to the overlay, so
        // the count, the move to the respawn point and the revival all happen inside this one
        // call.
        p.DamagePlayer(12);
        EXPECT_EQ(Teammodehandler::Playerteammemberskilled, 1);
        EXPECT_EQ(UIcontrol::Nooftimesplayeredead, 1);
        EXPECT_EQ(u.Resumecount, 0) << "team mode has no resume page";
        EXPECT_EQ(theirs.text, c.theirScore) << "the match recounted";
        EXPECT_EQ(Teammodehandler::Stopchecking, c.matchOver);
        EXPECT_FALSE(hudControl->activeSelf()) << "the controls are hidden while the player waits";
        EXPECT_TRUE(u.Playerrespawntimerset->activeSelf()) << "the respawn countdown runs";
        EXPECT_EQ(p.transform().position(), spawnPoint);
        EXPECT_FALSE(p.IsDead);
        EXPECT_FLOAT_EQ(p.hitpoints, 100);
        EXPECT_FLOAT_EQ(bar->fillAmount(), 1) << "the bar shows the revived player";
        EXPECT_EQ(overlay->sprite, "blood_light");

        // Outlasts the respawn countdown, after which the controls return if the match is still
        // open.
        driver.advanceSeconds(5.2);
        EXPECT_EQ(hudControl->activeSelf(), !c.matchOver) << "the controls come back only while the match goes on";
        // Statics outlive the world's objects, so they are reset before the next pass; otherwise
        // the kill count would start at 1. The roots are copied first because destroying one may
        // change the list being walked.
        engine::StaticRegistry::resetAll();
        for (engine::GameObject* r : std::vector<engine::GameObject*>(world.roots())) world.destroy(*r);
        driver.advanceFrames(1);
    }
}

TEST_F(DamageFixture, ATeamDeathWithoutATeamControllerStaysPut) {
    Menupage::IsSolomode = false;
    UIcontrol& u = controller();
    Teammodehandler::Obj = nullptr;
    playercontroller& p = spawn(10);
    const Vector3 diedAt = p.transform().position();
    p.DamagePlayer(50);
    EXPECT_EQ(Teammodehandler::Playerteammemberskilled, 1);
    EXPECT_FALSE(p.IsDead) << "revived";
    EXPECT_FLOAT_EQ(p.hitpoints, 100);
    EXPECT_FALSE(hudControl->activeSelf()) << "the controls are hidden while the player waits";
    EXPECT_TRUE(u.Playerrespawntimerset->activeSelf()) << "the respawn countdown runs";
    // No frame has run since the death, so an exact comparison holds: neither gravity nor movement
    // can have shifted the body.
    EXPECT_EQ(p.transform().position(), diedAt);
}

// The real controllers, whichever of these operations they have in this
// build: each one missing is skipped with a warning, and the death is
// counted all the same.
TEST_F(DamageFixture, OperationsAControllerLacksAreSkipped) {
    // Solo and team deaths call different operations, so both are tried against the same real
    // classes.
    for (bool solo : {true, false}) {
        SCOPED_TRACE(solo ? "solo" : "team");
        Menupage::IsSolomode = solo;
        UIcontrol& u = controller<UIcontrol>();
        auto* team = world.createObject("Teammode").addComponent<Teammodehandler>();
        Teammodehandler::Obj = team;
        playercontroller& p = spawn(10);
        // Opened after the set-up, so the warnings it holds come from the death.
        engine::LogCapture log;
        p.DamagePlayer(150);
        EXPECT_EQ(UIcontrol::Nooftimesplayeredead, 1);
        if (solo) {
            EXPECT_EQ(u.Resumecount, 1);
            // The expectation follows the class table: a warning is required when the operation is
            // not registered, and nothing is demanded of the log otherwise.
            if (!u.classInfo().findOperation("ShowResuemPage")) {
                EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no \"ShowResuemPage\"; skipped"));
            }
        } else {
            EXPECT_EQ(Teammodehandler::Playerteammemberskilled, 1);
            for (const char* op : {"ResumePlayer", "Maincontrolstats", "Playerrespawn"})
                if (!u.classInfo().findOperation(op)) {
                    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, std::string("no \"") + op + "\"; skipped"));
                }
            EXPECT_NEAR(p.transform().position().x, 1, 1e-4) << "no spawn point: the body stays";
        }
        // Both passes expect the static death counter at 1, which holds only after a reset.
        engine::StaticRegistry::resetAll();
        for (engine::GameObject* r : std::vector<engine::GameObject*>(world.roots())) world.destroy(*r);
        driver.advanceFrames(1);
    }
}
