// The autoplay bot in a mission played with the assault rifle: a knot of
// squad soldiers close in on the player, the bot holds the fire button while
// its crosshair is on one of them, lets the rifle pace and reload itself, and
// wins with the kill camera. The transcript says which rifle it was.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "app/AssaultTrigger.h"
#include "app/MissionBot.h"
#include "content/GunTable.h"
#include "content/PlayerRig.h"
#include "content/SquadKit.h"
#include "menus/LevelselectionPage.h"
#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "player/GenericShooter_Assault.h"
#include "player/genericShooter.h"
#include "player/playercontroller.h"
#include "support/AssaultScene.h"
#include "support/GameFixture.h"
#include "support/Process.h"

using engine::GameObject;
using engine::Vector3;

namespace {

struct AutoplayAssault : testsupport::GameFixture {
    std::ostringstream out;

    AutoplayAssault() { engine::Log::setThreshold("off"); }
    ~AutoplayAssault() override { engine::Log::setThreshold("warning"); }

    // Challenge level 10 of "Theme_2": four soldiers 18 to 26 units ahead
    // of the start point, coming for the player.
    testsupport::ScopedScene closeQuarters(bool armed) {
        return testsupport::withChallengeMission("Theme_2", "Chall10", [armed](GameObject& mission) {
            const Vector3 start = mission.transform().find("StartPoint")->position();
            const Vector3 places[] = {{-6, 0, 18}, {0, 0, 22}, {6, 0, 18}, {0, 0, 26}};
            int n = 0;
            for (const Vector3& at : places) {
                content::SquadPlacement placement;
                placement.position = start + at;
                content::buildSquadSpawner(mission, "CreateAIplayer" + std::to_string(++n), placement);
            }
            if (armed) content::armWithAssaultRifle(mission);
        });
    }

    void loadLevel10() {
        UIcontrol::isChallengeMode = true;
        LevelselectionPage::CurrentLevel = 10;
        ASSERT_TRUE(world.scenes().load("Theme_2"));
        // The scene's switch, then the level setup's first run.
        driver.advanceFrames(2);
    }
};

TEST_F(AutoplayAssault, HoldsTheTriggerOnTargetLetsTheRifleReloadAndWins) {
    auto scene = closeQuarters(true);
    ASSERT_NO_FATAL_FAILURE(loadLevel10());
    // A magazine nearly spent, so the fight runs into a reload.
    ASSERT_NE(GenericShooter_Assault::inHand(), nullptr);
    GenericShooter_Assault::inHand()->currentammo = 5;
    app::MissionBot bot(world, 1.0 / 60, out);
    bot.begin(10);
    int framesHeldOffTarget = 0, framesHeld = 0;
    bool playing = true;
    for (int frame = 0; playing && frame < 60 * 120; ++frame) {
        playing = bot.step();
        if (!UIcontrol::Enableshoot) continue;
        ++framesHeld;
        // Held only with the crosshair on someone (the rifle may still be
        // finishing the frame that took him down).
        if (!bot.sight().underCrosshair() && !bot.sight().crosshairRed()) ++framesHeldOffTarget;
    }
    const std::string transcript = out.str();
    ASSERT_EQ(bot.transcript().outcome(), app::MissionTranscript::Outcome::Won) << transcript;
    EXPECT_NE(transcript.find("weapon: assault rifle, 5/240"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("kill 4 / 4"), std::string::npos) << transcript;
    EXPECT_LT(transcript.find("kill 4 / 4"), transcript.find("kill camera"));
    EXPECT_LT(transcript.find("kill camera"), transcript.find("level complete"));

    const GenericShooter_Assault* rifle = GenericShooter_Assault::inHand();
    ASSERT_NE(rifle, nullptr) << "the rifle stayed in hand to the end";
    const app::AssaultTranscript& told = bot.transcript().rifle();
    const int spent = 5 + content::kAssaultRifle.reserve - rifle->currentammo - rifle->ammo;
    EXPECT_EQ(told.roundsFired(), spent) << "every round told";
    EXPECT_EQ(bot.shotsFired(), spent);
    EXPECT_GE(spent, 6) << transcript;
    EXPECT_GE(told.reloads(), 1) << transcript;
    EXPECT_EQ(told.reloads(), (content::kAssaultRifle.reserve - rifle->ammo) / content::kAssaultRifle.magazine);
    EXPECT_NE(transcript.find("reload: 5 rounds fired so far, 30/210"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find(*told.summary()), std::string::npos);
    EXPECT_GT(bot.marksman().trigger().bursts(), 0);
    EXPECT_LT(bot.marksman().trigger().bursts(), spent) << "held for several rounds at a time, not pressed per shot";
    EXPECT_GT(framesHeld, 0);
    EXPECT_LE(framesHeldOffTarget, 2 * bot.marksman().trigger().bursts()) << "the trigger comes up off target";
}

// The same soldiers with the menu's rifle: one press per aimed shot, and no
// word of an assault rifle in the transcript.
TEST_F(AutoplayAssault, AnUnarmedMissionIsPlayedWithTheMenuRifleAsBefore) {
    auto scene = closeQuarters(false);
    ASSERT_NO_FATAL_FAILURE(loadLevel10());
    app::MissionBot bot(world, 1.0 / 60, out);
    bot.begin(10);
    for (int frame = 0; frame < 60 * 20 && bot.step(); ++frame) {
    }
    EXPECT_EQ(GenericShooter_Assault::inHand(), nullptr);
    EXPECT_EQ(out.str().find("assault rifle"), std::string::npos) << out.str();
    EXPECT_EQ(bot.marksman().trigger().bursts(), 0);
    EXPECT_GT(bot.marksman().shotsFired(), 0) << "the bot did shoot, with presses";
}

}  // namespace

// Through the real program: the bot wins both assault missions of the
// challenge with a fixed seed, fired with the assault rifle all through.
TEST(AutoplayAssaultProgram, WinsBothAssaultMissionsWithTheAssaultRifle) {
    for (const char* level : {"10", "20"}) {
        SCOPED_TRACE(level);
        testsupport::TempDir data;
        const std::string dir = data.path().string();
        ASSERT_EQ(testsupport::runLongshot({"--data-dir", dir, "prefs", "set", "LEVELS_CHALLENGING", "20"}).status, 0);
        const testsupport::ProcessResult r =
            testsupport::runLongshot({"--data-dir", dir, "autoplay", "--mode", "challenge", "--level", level, "--seed", "7"});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        const std::string& t = r.out;
        const size_t weapon = t.find("weapon: assault rifle, 30/240");
        ASSERT_NE(weapon, std::string::npos) << t;
        EXPECT_LT(t.find("target:"), weapon);
        EXPECT_LT(weapon, t.find("kill 1 /")) << "armed before the first kill";
        EXPECT_NE(t.find("kill camera"), std::string::npos) << t;
        EXPECT_NE(t.find("level complete"), std::string::npos) << t;
        // The summary agrees with the reloads told on the way.
        const size_t summary = t.find("assault rifle: ");
        ASSERT_NE(summary, std::string::npos) << t;
        int rounds = 0, reloads = -1;
        ASSERT_EQ(std::sscanf(t.c_str() + summary, "assault rifle: %d rounds fired, %d reload", &rounds, &reloads), 2);
        int told = 0;
        for (size_t at = t.find("reload: "); at != std::string::npos; at = t.find("reload: ", at + 1)) ++told;
        EXPECT_EQ(reloads, told);
        EXPECT_GE(rounds, 30 * reloads) << "a reload comes only with the magazine spent";
        EXPECT_NE(t.find(", " + std::to_string(rounds) + " shots"), std::string::npos) << "the result line counts the same rounds";
    }
}
