// The autoplay bot in a whole mission of the real level scene: it closes the
// briefing, kills three scripted soldiers (one of them walking about) and
// waits out a civilian who keeps crossing in front of one of them, and the
// mission ends with the kill camera and the complete set.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/MissionBot.h"
#include "content/Content.h"
#include "content/SoldierKit.h"
#include "menus/LevelselectionPage.h"
#include "mission/UIcontrol.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "player/raycastfire.h"
#include "support/GameFixture.h"
#include "support/ScopedScene.h"

using engine::GameObject;
using engine::Vector3;

namespace {

struct AutoplayMission : testsupport::GameFixture {};

}  // namespace

TEST_F(AutoplayMission, KillsEverySoldierSparesTheCivilianAndCompletesTheMission) {
    content::registerAll();
    const engine::SceneBuilder theme = engine::SceneManager::findScene("Theme_1")->builder;
    std::vector<AIplayercontrol*> soldiers;
    GameObject* civilian = nullptr;
    testsupport::ScopedScene fixture("Theme_1", [&](engine::World& w) {
        theme(w);
        GameObject* missions = nullptr;
        UIcontrol* controller = nullptr;
        for (GameObject* r : w.roots()) {
            if (r->name() == "Missions") missions = r;
            if (!controller) controller = r->getComponent<UIcontrol>();
        }
        engine::Transform* found = missions ? missions->transform().find("Level4") : nullptr;
        if (!found) return;
        GameObject& level = found->gameObject();
        // Down range of the start point (0, 0, -40), beyond where the kill
        // camera's bullet sets off.
        const Vector3 places[] = {{-8, 0, 12}, {7, 0, 18}, {0, 0, 28}};
        for (int i = 0; i < 3; ++i) {
            content::SoldierSpec spec;
            spec.position = places[i];
            spec.walkable = i == 1;
            spec.hidePoints = {places[i] + Vector3{3, 0, 4}};
            soldiers.push_back(&content::buildScriptedSoldier(level, "Soldier" + std::to_string(i + 1), spec, controller));
        }
        // The walker sets off at once, so it is on the move when its turn comes.
        soldiers[1]->Idletime = 0.1f;
        content::setMissionTarget(level, 3);
        // A passer-by: a root tagged "civilian" with a "Hitbox" body.
        civilian = &w.createObject("Civilian", &level);
        civilian->setTag("civilian");
        GameObject& body = w.createObject("Body", civilian);
        body.setTag("Hitbox");
        body.addComponent<engine::BoxCollider>()->size = {0.6f, 1.8f, 0.4f};
        body.transform().setLocalPosition({0, 0.9f, 0});
    });

    UIcontrol::isCareerMode = true;
    LevelselectionPage::CurrentLevel = 4;
    ASSERT_TRUE(world.scenes().load("Theme_1"));
    driver.advanceFrames(1);
    ASSERT_EQ(soldiers.size(), 3u);
    ASSERT_NE(civilian, nullptr);

    std::ostringstream out;
    app::MissionBot bot(world, 1.0 / 60, out);
    bot.begin(4);
    const Vector3 walkerStart = soldiers[1]->transform().position();
    int civilianHits = 0, civilianInSight = 0;
    bool playing = true;
    for (int frame = 0; playing && frame < 60 * 120; ++frame) {
        // Back and forth across the line to the far soldier, 10 m out.
        const float x = float(std::fmod(1.5 * world.time(), 8.0));
        civilian->transform().setPosition({x < 4 ? x - 2 : 6 - x, 0, -30});
        playing = bot.step();
        const engine::RaycastHit& shot = raycastfire::_instance->hit;
        if (shot.collider && app::BotSight::belongsTo(shot, *civilian)) ++civilianHits;
        if (auto under = bot.sight().underCrosshair(); under && app::BotSight::belongsTo(*under, *civilian))
            ++civilianInSight;
    }

    const std::string transcript = out.str();
    EXPECT_EQ(bot.transcript().outcome(), app::MissionTranscript::Outcome::Won) << transcript;
    EXPECT_NE(transcript.find("briefing: \"Soldier you finally found out the enemy's hideout"), std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("briefing closed"), std::string::npos);
    for (const char* kill : {"kill 1 / 3", "kill 2 / 3", "kill 3 / 3"}) EXPECT_NE(transcript.find(kill), std::string::npos) << kill;
    EXPECT_LT(transcript.find("kill 3 / 3"), transcript.find("kill camera"));
    EXPECT_LT(transcript.find("kill camera"), transcript.find("level complete"));
    EXPECT_NE(transcript.find("kills: 3, head-shots: 0, reward: 1250"), std::string::npos) << transcript;
    for (AIplayercontrol* s : soldiers) EXPECT_TRUE(s->IsDead);
    EXPECT_GT(glm::length(soldiers[1]->transform().position() - walkerStart), 1.0f) << "the walker was on the move";
    EXPECT_GT(civilianInSight, 0) << "the civilian did cross the line of fire";
    EXPECT_EQ(civilianHits, 0);
}
