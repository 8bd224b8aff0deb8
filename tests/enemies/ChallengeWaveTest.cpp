// A challenge mission fought in waves: the controller keeps every wave back
// until its turn, the last kill of a wave clears the counters and brings the
// next one with its banner, and only the last wave's final kill starts the
// kill camera.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/ChallengeWave.h"
#include "enemies/SquadSoldierFixture.h"
#include "platform/core/Log.h"

namespace squadsoldiertest {
namespace {

// Squad mission with a message banner and a wave controller. The constructor prepares the mode
// flags and the banner, but the controller and the waves exist only once a test calls mission(),
// so any change to the modes belongs before that call.
struct Waves : SquadMission {
    ChallengeWave* controller = nullptr;
    GameObject* controllerObj = nullptr;
    GameObject* banner = nullptr;
    engine::Text* bannerText = nullptr;
    std::vector<GameObject*> waves;

    Waves() {
        UIcontrol::isCareerMode = false;
        UIcontrol::isChallengeMode = true;
        ui->ChallengeLevelHealthvalues.assign(20, 100);
        banner = &child(ui->gameObject(), "WaveMessageBar");
        // Hidden from the start, so a test that later finds it active knows the mission switched
        // it on.
        banner->setActive(false);
        bannerText = child(*banner, "waveMsgText").addComponent<engine::Text>();
        ui->WaveMessageBar = banner;
        ui->waveMsgText = bannerText;
    }

    // A wave controller whose waves hold `sizes[i]` spawners each, in a row
    // ahead of the player; built switched off, then woken as the level setup
    // wakes a mission. The waves are left on, as a designer may leave them.
    void mission(std::vector<int> sizes) {
        controllerObj = &world.createObject("Waves");
        controllerObj->setActive(false);
        controller = controllerObj->addComponent<ChallengeWave>();
        // Runs on across the waves and is not reset: sizes {2, 3} put spawners at x 0 and 3, then
        // 6, 9 and 12, so no two share a place.
        float x = 0;
        for (size_t w = 0; w < sizes.size(); ++w) {
            GameObject& wave = world.createObject("Wave" + std::to_string(w + 1), controllerObj);
            for (int i = 0; i < sizes[w]; ++i) {
                GameObject& point = world.createObject("Spawner", &wave);
                point.transform().setPosition({x, 0, 0});
                point.addComponent<CreateAIplayer>();
                x += 3;
            }
            // Both lists keep the same order, so waves[0] is wave 1. The fixture's own list holds
            // plain pointers: once a test destroys a wave, it must not touch that entry again.
            controller->Waves.push_back(&wave);
            waves.push_back(&wave);
        }
        // Last, because the controller must find its list of waves filled when it wakes.
        controllerObj->setActive(true);
    }

    // The soldiers the spawners of wave `w` (1 on) made.
    std::vector<AIproperties*> soldiersOf(int w) {
        std::vector<AIproperties*> out;
        for (CreateAIplayer* s : waves[size_t(w - 1)]->getComponentsInChildren<CreateAIplayer>(true)) {
            // A spawner without a soldier is reported and skipped, so the result can be shorter
            // than the wave.
            EXPECT_TRUE(s->obj) << "wave " << w << " is out";
            if (s->obj) out.push_back(s->obj->getComponent<AIproperties>());
        }
        return out;
    }

    size_t livingSoldiers() const {
        size_t n = 0;
        for (const auto& s : ui->AllAiplayers)
            if (s && !s->getComponent<SoldierHealth>()->Isdead) ++n;
        return n;
    }
};

TEST_F(Waves, OnlyTheFirstWaveComesOut) {
    // Captures before mission(), so that messages from the controller's waking are caught too.
    engine::LogCapture log;
    mission({2, 3});
    EXPECT_EQ(ChallengeWave::Obj.get(), controller);
    EXPECT_EQ(ChallengeWave::WaveCount, 0);
    EXPECT_FALSE(waves[0]->activeSelf()) << "no wave before the controller's first frame";
    EXPECT_FALSE(waves[1]->activeSelf());
    EXPECT_EQ(UIcontrol::Leveltarget, 0);

    driver.advanceFrames(2);
    EXPECT_TRUE(waves[0]->activeSelf());
    EXPECT_FALSE(waves[1]->activeSelf());
    EXPECT_EQ(ChallengeWave::WaveCount, 1);
    EXPECT_EQ(UIcontrol::Leveltarget, 2);
    EXPECT_EQ(livingSoldiers(), 2u);
    EXPECT_EQ(targetText->text, "0 / 2");
    EXPECT_TRUE(log.contains("WaveCount:==1"));
}

// Waves of different sizes tell a fresh count from a running one: after the second kill the target
// must read 3, not 2 + 3 = 5.
TEST_F(Waves, AWavesLastKillBringsTheNextAndTheLastWavesEndsTheMission) {
    mission({2, 3});
    driver.advanceFrames(2);
    const std::vector<AIproperties*> first = soldiersOf(1);
    ASSERT_EQ(first.size(), 2u);

    shoot(*first[0]);
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_EQ(ChallengeWave::WaveCount, 1);

    shoot(*first[1]);
    EXPECT_TRUE(health(*first[1]).Isdead) << "the wave's last man dies there and then";
    EXPECT_FALSE(player->Finalbulletnow) << "waves are left: no kill camera";
    // The kill that would have made the count 2 opens the next wave, which sets it back to 0.
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 0);
    EXPECT_EQ(UIcontrol::Leveltarget, 3) << "the count starts again with the new wave's soldiers alone";
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(bannerText->text, "Next Wave...");
    EXPECT_TRUE(waves[1]->activeSelf());
    EXPECT_EQ(ChallengeWave::WaveCount, 2);
    EXPECT_EQ(targetText->text, "0 / 3");

    driver.advanceFrames(1);
    const std::vector<AIproperties*> second = soldiersOf(2);
    ASSERT_EQ(second.size(), 3u);
    // Wave 1 used up the numbers 1 and 2, so the first soldier here is the third.
    EXPECT_EQ(health(*second[0]).AiRandomNumber, 3) << "the numbers run on across the waves";
    shoot(*second[0]);
    shoot(*second[1]);
    EXPECT_FALSE(player->Finalbulletnow);
    shoot(*second[2]);
    EXPECT_TRUE(player->Finalbulletnow);
    EXPECT_FALSE(health(*second[2]).Isdead) << "the kill camera finishes the mission's last man";
    // The last kill is already counted although its man is still alive for the camera.
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 3);
    EXPECT_EQ(UIcontrol::Leveltarget, 3);
    EXPECT_EQ(ChallengeWave::WaveCount, 2);
}

// Wave 2 is still waiting when wave 1's single soldier is shot, yet the kill camera starts:
// outside the challenge, waves in reserve do not hold back the ending.
TEST_F(Waves, OutsideTheChallengeAWaveControllerChangesNoEnding) {
    UIcontrol::isChallengeMode = false;
    UIcontrol::isCareerMode = true;
    ui->LevelHealthvalues.assign(20, 100);
    mission({1, 1});
    driver.advanceFrames(2);
    shoot(*soldiersOf(1).front());
    EXPECT_TRUE(player->Finalbulletnow);
    EXPECT_EQ(ChallengeWave::WaveCount, 1);
    EXPECT_FALSE(banner->activeSelf());
}

TEST_F(Waves, NoWaveLeftToOpenIsAWarningNotACrash) {
    mission({1});
    driver.advanceFrames(2);
    engine::LogCapture log;
    // Called directly, with no kill behind it. The count must stay at 1, and the wave already out
    // must keep its soldier.
    controller->ActivateNewWave();
    EXPECT_EQ(ChallengeWave::WaveCount, 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no wave 2 to open"));
    EXPECT_EQ(livingSoldiers(), 1u);
}

TEST_F(Waves, AMissionWithoutWavesSaysSo) {
    engine::LogCapture log;
    mission({});
    driver.advanceFrames(2);
    EXPECT_EQ(ChallengeWave::WaveCount, 0);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "without waves"));
}

TEST_F(Waves, AWaveThatIsGoneIsPassedOver) {
    mission({1, 1, 2});
    driver.advanceFrames(2);
    // Wave 2 goes while wave 1 is still out. The frame that follows lets the destruction take
    // effect before the kill looks for the next wave.
    world.destroy(*waves[1]);
    driver.advanceFrames(1);
    engine::LogCapture log;
    shoot(*soldiersOf(1).front());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "wave 2 is gone"));
    EXPECT_TRUE(waves[2]->activeSelf());
    // The missing wave still uses up its number: the count goes from 1 to 3, while the target
    // holds wave 3's two soldiers.
    EXPECT_EQ(ChallengeWave::WaveCount, 3);
    EXPECT_EQ(UIcontrol::Leveltarget, 2);
}

// A destroyed wave does not count as one that is left, so the kill camera starts and WaveCount
// stays at 1 instead of moving past the gap.
TEST_F(Waves, WithOnlyGoneWavesAfterItTheWaveOutIsTheLast) {
    mission({1, 1});
    driver.advanceFrames(2);
    world.destroy(*waves[1]);
    driver.advanceFrames(1);
    shoot(*soldiersOf(1).front());
    EXPECT_TRUE(player->Finalbulletnow);
    EXPECT_EQ(ChallengeWave::WaveCount, 1);
}

}  // namespace
}  // namespace squadsoldiertest
