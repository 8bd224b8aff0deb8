/*
 * Checks the statics that carry game state from one scene to the next, mostly through the engine's
 * registry, where each is found by a text name and read or written as text. One test compares the
 * registered statics with the start table, changes a few and checks that a single reset restores
 * the whole table. The others show that a value survives a scene load and that GameVar overwrites
 * the control scheme once it runs in a world. A static added to the table must be registered under
 * exactly the name listed there.
 */
#include <gtest/gtest.h>

#include "mission/UIcontrol.h"
#include "platform/core/StaticRegistry.h"
#include "state/GameVar.h"
#include "support/GameFixture.h"

namespace {

struct CrossSceneState : testsupport::GameFixture {};

// The process-start value of every cross-scene static, as the driver reads it.
const std::vector<std::pair<std::string, std::string>> kStartValues = {
    {"LevelselectionPage.CurrentLevel", "1"},  {"UIcontrol.isCareerMode", "false"},
    {"UIcontrol.isChallengeMode", "false"},    {"UIcontrol.isFreeWorldMode", "false"},
    {"Menupage.IsSolomode", "true"},           {"UIcontrol.Levelselected", "1"},
    {"UIcontrol.isSerialAiTarget", "false"},   {"UIcontrol.isAiNotToKill", "false"},
    {"UIcontrol.isKillAiWithinTime", "false"}, {"Upgradepage.Gunindexvalue", "0"},
    {"playercontroller.Gunindexvalue", "0"},   {"InGameUIManager.isFromIngame", "false"},
    {"Loadinganim.Levelname", ""},             {"Menupage.Isstarted", "false"},
    {"Menupage.IsFromChallengespage", "false"}, {"Menupage.IsFromDayNightmodepage", "false"},
    {"Menupage.IsMultiplayer", "false"},       {"UIcontrol.Obj", "none"},
    {"UIcontrol.Leveltarget", "0"},            {"UIcontrol.Noofenemieskilled", "0"},
    {"UIcontrol.Noofheadshots", "0"},          {"UIcontrol.Nooftimesplayeredead", "0"},
    {"UIcontrol.NoofAIplayerkilledbyplayer", "0"}, {"UIcontrol.AiNummberIndex", "0"},
    {"UIcontrol.AiPlayerNotToKill", "0"},      {"UIcontrol.ResumePageCount", "0"},
    {"UIcontrol.TotalBonusCoins", "0"},        {"UIcontrol.BonusGunIndex", "0"},
    {"UIcontrol.Enableshoot", "false"},        {"UIcontrol.Enablezoom", "false"},
    {"UIcontrol.CheckCrouch", "false"},        {"UIcontrol.CheckJump", "false"},
    {"Teammodehandler.Teammodelevelnumber", "0"}, {"Teammodehandler.AIteamhealthvalue", "0"},
    {"Teammodehandler.Playerteamhealthvalue", "0"}, {"Teammodehandler.Applydamagevaluetoplayer", "0"},
    {"Teammodehandler.AIteammemberskilled", "0"}, {"Teammodehandler.Playerteammemberskilled", "0"},
    {"Teammodehandler.Teamtargetvalue", "0"},  {"Teammodehandler.Stopchecking", "false"},
    {"Finalbullet.Finalcharacterpos", "(0, 0, 0)"}, {"Finalbullet.Hitobj", "none"},
    {"Finalbullet.IsFinalBullet", "false"},    {"ChallengeWave.WaveCount", "0"},
    {"FreeWorldTargetPage.AITargetVal", "3"},  {"FreeWorldTargetPage.AIDificulty", "0"},
    {"Checkslidervalue.Sensitivityvalue", "0"}, {"CameraControllesAssaults.CamerafingerId", "-1"},
    {"CameraControllesAssaults.Ignorenow", "false"}, {"CameraControllesAssaults._targetFieldOfView", "60"},
    {"raycastfire.IsShooting", "false"},       {"GameVar.GameControlles", "3"},
};

}  // namespace

TEST_F(CrossSceneState, EveryStaticStartsAtItsProcessStartValueAndResetsToIt) {
    for (const auto& [name, value] : kStartValues) {
        // Looked up by name, so a misspelt or unregistered static stops the test here, before the
        // null entry is used.
        const engine::StaticEntry* e = engine::StaticRegistry::find(name);
        ASSERT_NE(e, nullptr) << name << " is not registered";
        EXPECT_EQ(e->toText(), value) << name;
    }
    // Three entries of different types are moved off their start values, two through the C++
    // variable and one through its text form, so the reset has real work to do on both routes.
    UIcontrol::Noofenemieskilled = 5;
    UIcontrol::isCareerMode = true;
    ASSERT_TRUE(engine::StaticRegistry::find("Loadinganim.Levelname")->fromText("Theme_2"));
    engine::StaticRegistry::resetAll();
    // The entries are used without a null check because the first loop has already found each
    // name.
    for (const auto& [name, value] : kStartValues) EXPECT_EQ(engine::StaticRegistry::find(name)->toText(), value) << name;
}

TEST_F(CrossSceneState, StaticsOutliveSceneLoads) {
    engine::SceneManager::registerScene("StaticsA", 70, [](engine::World&) {});
    UIcontrol::Leveltarget = 4;
    world.scenes().load("StaticsA");
    // The frames let the requested load go through before the static is read again.
    driver.advanceFrames(2);
    EXPECT_EQ(UIcontrol::Leveltarget, 4);
}

TEST_F(CrossSceneState, GameVarPicksTheDesktopSchemeUnlessTesting) {
    auto* plain = world.createObject("GameVar").addComponent<GameVar>();
    driver.advanceFrames(1);
    EXPECT_EQ(GameVar::myScript.get(), plain);
    // The start value is 3, so reading 1 shows that the component wrote it.
    EXPECT_EQ(GameVar::GameControlles, 1);
    auto owned = std::make_unique<GameVar>();
    // Set before the component joins the world, so the flag is already there when it first runs.
    // The value then goes from 1 back to 3, which cannot be a leftover from the start.
    owned->Is_Test = true;
    world.createObject("TestVar").addComponent(std::move(owned));
    driver.advanceFrames(1);
    EXPECT_EQ(GameVar::GameControlles, 3);
}
