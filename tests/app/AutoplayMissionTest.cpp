// The autoplay bot in a whole mission of the real level scene: it closes the
// briefing, kills three scripted soldiers (one of them walking about) and
// waits out a civilian who keeps crossing in front of one of them, and the
// mission ends with the kill camera and the complete set.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>

#include "app/MissionBot.h"
#include "content/Content.h"
#include "content/PropKit.h"
#include "content/SoldierKit.h"
#include "content/SquadKit.h"
#include "enemies/CheckMapobject.h"
#include "enemies/CreateAIplayer.h"
#include "enemies/SoldierHealth.h"
#include "enemies/CivilianController.h"
#include "menus/LevelselectionPage.h"
#include "menus/Menupage.h"
#include "mission/Levelshandler.h"
#include "mission/UIcontrol.h"
#include "platform/prefs/Prefs.h"
#include "state/StoreManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "player/playercontroller.h"
#include "player/raycastfire.h"
#include "support/GameFixture.h"
#include "support/ScopedScene.h"

using engine::GameObject;
using engine::Vector3;

namespace {

struct AutoplayMission : testsupport::GameFixture {
    std::ostringstream out;

    // The real level scene of `theme` whose mission `missionName` is
    // replaced by an empty one (same start point) that `fill` furnishes;
    // everything is inactive while the scene builds.
    testsupport::ScopedScene withMission(const std::string& theme, const std::string& missionName,
                                         std::function<void(GameObject& mission)> fill) {
        content::registerAll();
        const engine::SceneBuilder base = engine::SceneManager::findScene(theme)->builder;
        return testsupport::ScopedScene(theme, [=](engine::World& w) {
            base(w);
            GameObject* missions = nullptr;
            Levelshandler* handler = nullptr;
            for (GameObject* r : w.roots()) {
                if (r->name() == "Missions") missions = r;
                if (!handler) handler = r->getComponent<Levelshandler>();
            }
            engine::Transform* found = missions ? missions->transform().find(missionName) : nullptr;
            if (!found || !handler) return;  // the test fails: nothing was furnished
            GameObject& real = found->gameObject();
            GameObject& replacement = w.createObject(missionName, missions);
            real.transform().find("StartPoint")->setParent(&replacement.transform());
            std::erase_if(handler->Alllevels, [&](const auto& m) { return m.get() == &real; });
            w.destroy(real);
            handler->Alllevels.emplace_back(&replacement);
            replacement.setActive(false);
            fill(replacement);
        });
    }

    // A soldier walled in where no shot can reach him: a mission the bot
    // plays on and cannot end. `more` adds to it.
    testsupport::ScopedScene withWalledInSoldier(std::function<void(GameObject& mission)> more = {}) {
        return withMission("Theme_1", "Level4", [more](GameObject& level) {
            content::SoldierPlacement placement;
            placement.position = {0, 0, 40};
            content::buildScriptedSoldier(level, "Walledin", placement);
            GameObject& wall = level.world().createObject("Wall", &level);
            wall.transform().setPosition({0, 2, 36});
            wall.addComponent<engine::BoxCollider>()->size = {8, 4, 1};
            if (more) more(level);
        });
    }

    // Career level 4 in "Theme_1", its mission switched on.
    void loadCareerLevel4() {
        UIcontrol::isCareerMode = true;
        LevelselectionPage::CurrentLevel = 4;
        ASSERT_TRUE(world.scenes().load("Theme_1"));
        driver.advanceFrames(1);
    }

    // Plays the loaded level to its end (or `seconds` of game).
    app::MissionTranscript::Outcome play(int level, double seconds) {
        app::MissionBot bot(world, 1.0 / 60, out);
        return bot.play(level, seconds);
    }
};

}  // namespace

TEST_F(AutoplayMission, KillsEverySoldierSparesTheCivilianAndCompletesTheMission) {
    std::vector<AIplayercontrol*> soldiers;
    GameObject* civilian = nullptr;
    auto fixture = withMission("Theme_1", "Level4", [&](GameObject& level) {
        // Down range of the start point (0, 0, -40), beyond where the kill
        // camera's bullet sets off.
        const Vector3 places[] = {{-8, 0, 12}, {7, 0, 18}, {0, 0, 28}};
        for (int i = 0; i < 3; ++i) {
            content::SoldierPlacement placement;
            placement.position = places[i];
            placement.walkable = i == 1;
            placement.hidePoints = {places[i] + Vector3{3, 0, 4}};
            soldiers.push_back(&content::buildScriptedSoldier(level, "Soldier" + std::to_string(i + 1), placement));
        }
        // The walker sets off at once, so it is on the move when its turn comes.
        soldiers[1]->Idletime = 0.1f;
        content::setMissionTarget(level, 3);
        // A civilian walking to and fro across the line to the far soldier, 10 m out.
        civilian = &content::buildCivilian(level, "Civilian", {-3, 0, -30}, {{3, 0, -30}, {-3, 0, -30}}).gameObject();
    });

    ASSERT_NO_FATAL_FAILURE(loadCareerLevel4());
    ASSERT_EQ(soldiers.size(), 3u);
    ASSERT_NE(civilian, nullptr);

    app::MissionBot bot(world, 1.0 / 60, out);
    bot.begin(4);
    const Vector3 walkerStart = soldiers[1]->transform().position();
    int civilianHits = 0, civilianInSight = 0;
    bool playing = true;
    for (int frame = 0; playing && frame < 60 * 120; ++frame) {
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

// A civilian standing a hand's breadth beside the line of fire: the shot would
// pass him, but too close to risk. The bot does not wait on that soldier for
// ever; it goes for the other one, though he is a longer turn away.
TEST_F(AutoplayMission, ACivilianStandingInTheLineSendsTheBotToAnotherSoldier) {
    std::vector<AIplayercontrol*> soldiers;
    CivilianController* civilian = nullptr;
    auto fixture = withMission("Theme_1", "Level4", [&](GameObject& level) {
        const Vector3 places[] = {{0, 0, 20}, {14, 0, 20}};
        for (int i = 0; i < 2; ++i) {
            content::SoldierPlacement placement;
            placement.position = places[i];
            placement.hidePoints = {places[i]};
            soldiers.push_back(&content::buildScriptedSoldier(level, "Soldier" + std::to_string(i + 1), placement));
        }
        content::setMissionTarget(level, 2);
        civilian = &content::buildCivilian(level, "Civilian", {0.3f, 0, -10}, {{0.3f, 0, -10}});
    });
    ASSERT_NO_FATAL_FAILURE(loadCareerLevel4());
    ASSERT_EQ(soldiers.size(), 2u);
    ASSERT_NE(civilian, nullptr);

    app::MissionBot bot(world, 1.0 / 60, out);
    bot.begin(4);
    for (int frame = 0; frame < 60 * 8 && !soldiers[1]->IsDead; ++frame) ASSERT_TRUE(bot.step()) << out.str();
    EXPECT_TRUE(soldiers[1]->IsDead) << out.str();
    EXPECT_FALSE(soldiers[0]->IsDead) << "he was never in a clear line";
    EXPECT_FALSE(civilian->isdie);
}

TEST_F(AutoplayMission, AnArmedBonusLevelIsShotAtUntilItsCountdownEndsAndPaysTheCoins) {
    auto fixture = withMission("Theme_3", "Level100", [](GameObject& level) {
        content::buildBonusRange(level, {0, 0, -15});
    });
    engine::Prefs::setInt("BonusLevel_3", 1);
    UIcontrol::isCareerMode = true;
    LevelselectionPage::CurrentLevel = 3;
    ASSERT_TRUE(world.scenes().load("Theme_3"));
    driver.advanceFrames(1);
    ASSERT_EQ(play(3, 200), app::MissionTranscript::Outcome::Won) << out.str();
    const std::string transcript = out.str();
    EXPECT_NE(transcript.find("briefing: \"Bonus Level! \\n \\n Get Free coins\""), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("bonus countdown 01:30"), std::string::npos);
    EXPECT_NE(transcript.find("bonus coins +"), std::string::npos) << "boards or balloons were hit";
    EXPECT_NE(transcript.find("bonus level complete"), std::string::npos);
    EXPECT_GT(UIcontrol::TotalBonusCoins, 0);
    EXPECT_EQ(StoreManager::GET_COINS(), UIcontrol::TotalBonusCoins) << "the coins are paid";
    EXPECT_EQ(engine::Prefs::getInt("BonusLevel_3"), 2);
}

TEST_F(AutoplayMission, WithNoEnemyLeftTheBotWalksToTheFinishWithTheJoystick) {
    auto fixture = withMission("Theme_1", "Level4", [](GameObject& level) {
        content::buildFinishTrigger(level, "Finish", {-8, 1, -28}, {2, 2, 2});
    });
    UIcontrol::isCareerMode = true;
    LevelselectionPage::CurrentLevel = 4;
    engine::Prefs::setInt(StoreManager::LEVELS_UNLOCK, 4);
    ASSERT_TRUE(world.scenes().load("Theme_1"));
    driver.advanceFrames(1);
    ASSERT_EQ(play(4, 120), app::MissionTranscript::Outcome::Won) << out.str();
    EXPECT_NE(out.str().find("level complete (finish reached)"), std::string::npos) << out.str();
    EXPECT_EQ(engine::Prefs::getInt(StoreManager::LEVELS_UNLOCK), 5);
}

// The two ways a mission is lost to the bot: the mission itself fails (here a
// civilian killed by a stray blast the bot had no part in), or nothing ends
// it within the time limit (a soldier walled in where no shot can reach).
TEST_F(AutoplayMission, ALostMissionPrintsItsReasonAndATimeOutGivesUp) {
    GameObject* civilian = nullptr;
    auto fixture = withWalledInSoldier([&](GameObject& level) {
        civilian = &content::buildCivilian(level, "Civilian", {-20, 0, -20}, {{-20, 0, -20}}).gameObject();
    });
    ASSERT_NO_FATAL_FAILURE(loadCareerLevel4());
    ASSERT_NE(civilian, nullptr);

    {
        app::MissionBot bot(world, 1.0 / 60, out);
        EXPECT_EQ(bot.play(4, 20), app::MissionTranscript::Outcome::Lost);
        EXPECT_NE(out.str().find("gave up: no ending after 20 s"), std::string::npos) << out.str();
        EXPECT_EQ(UIcontrol::Noofenemieskilled, 0) << "no shot went through the wall";
    }

    out.str("");
    app::MissionBot bot(world, 1.0 / 60, out);
    bot.begin(4);
    civilian->getComponent<CivilianController>()->ApplDamage({0, 0, 1});
    while (bot.step()) {
    }
    const std::string transcript = out.str();
    EXPECT_EQ(bot.transcript().outcome(), app::MissionTranscript::Outcome::Lost) << transcript;
    EXPECT_NE(transcript.find("mission failed: \"You killed civilian!\""), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("level failed"), std::string::npos) << transcript;
    EXPECT_LT(transcript.find("mission failed"), transcript.find("level failed"));
}

// Shot at hard, the bot steps aside out of the line of fire and comes back to
// where it stood; a graze now and then does not move it.
TEST_F(AutoplayMission, LosingHealthFastTheBotStepsAsideAndComesBack) {
    auto fixture = withWalledInSoldier();
    ASSERT_NO_FATAL_FAILURE(loadCareerLevel4());

    app::MissionBot bot(world, 1.0 / 60, out);
    bot.begin(4);
    auto runFor = [&](double seconds, const std::function<void()>& each = {}) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            ASSERT_TRUE(bot.step()) << out.str();
            if (each) each();
        }
    };
    runFor(3);  // the briefing is closed, the bot aims at the wall
    playercontroller* body = playercontroller::Obj.get();
    ASSERT_NE(body, nullptr);

    body->DamagePlayer(3);
    runFor(2);
    EXPECT_EQ(bot.dodges(), 0) << "a graze";

    const Vector3 stood = body->transform().position();
    float farthest = 0;
    body->DamagePlayer(5);
    runFor(0.2);
    body->DamagePlayer(5);
    runFor(2, [&] { farthest = std::max(farthest, glm::length(body->transform().position() - stood)); });
    EXPECT_EQ(bot.dodges(), 1);
    EXPECT_GT(farthest, 1.5f) << "it stepped out of where it was shot";
    EXPECT_LT(glm::length(body->transform().position() - stood), 0.5f) << "and came back";
}

// A paused game (a briefing, a kill camera's slow motion) leaves the game's
// clock behind the bot's own. Back from a step aside, the bot takes up its
// scope again at once, however far behind the game's clock is.
TEST_F(AutoplayMission, BackFromAStepAsideTheBotScopesInAgainAfterAPause) {
    auto fixture = withWalledInSoldier();
    ASSERT_NO_FATAL_FAILURE(loadCareerLevel4());

    app::MissionBot bot(world, 1.0 / 60, out);
    bot.begin(4);
    auto runFor = [&](double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) ASSERT_TRUE(bot.step()) << out.str();
    };
    runFor(3);
    ASSERT_TRUE(UIcontrol::Enablezoom) << "it aims through the scope at the wall";
    world.setTimeScale(0);
    runFor(5);
    world.setTimeScale(1);
    runFor(0.5);

    playercontroller* body = playercontroller::Obj.get();
    ASSERT_NE(body, nullptr);
    body->DamagePlayer(5);
    runFor(0.2);
    body->DamagePlayer(5);
    runFor(0.3);
    ASSERT_EQ(bot.dodges(), 1);
    EXPECT_FALSE(UIcontrol::Enablezoom) << "it steps with the hip view";
    runFor(1.0);  // out and back
    runFor(1.0);
    EXPECT_TRUE(UIcontrol::Enablezoom) << "the scope is back within a second of the return";
}

// Killed, the bot asks the resume page for its video; with no video to be had
// the page's countdown ends the mission.
TEST_F(AutoplayMission, AfterADeathTheBotAsksTheResumePageAndOtherwiseWaits) {
    auto fixture = withWalledInSoldier();
    ASSERT_NO_FATAL_FAILURE(loadCareerLevel4());

    app::MissionBot bot(world, 1.0 / 60, out);
    bot.begin(4);
    for (int i = 0; i < 180; ++i) ASSERT_TRUE(bot.step());
    engine::LogCapture log;
    playercontroller::Obj->DamagePlayer(150);
    ASSERT_TRUE(bot.step());
    ASSERT_TRUE(bot.sight().resumePageShown());
    while (bot.step()) {
    }
    const std::string transcript = out.str();
    EXPECT_TRUE(log.contains("no ad scheduler")) << "the bot pressed the page's video button";
    EXPECT_NE(transcript.find("mission failed: \"Out of Health!\""), std::string::npos) << transcript;
}

// Three squad soldiers in a real level scene, made by their spawners, in each
// kind of mission: numbered in an order that is not the view's left to right,
// one of them the agent, or each on a clock once hit. The bot wins each the
// way its kind asks.
struct SquadMission : AutoplayMission {
    app::MissionKind kind = app::MissionKind::Plain;
    // Made in this order, numbered 1, 2, 3: right, left, middle.
    std::vector<Vector3> places{{9, 0, 10}, {-9, 0, 14}, {1, 0, 22}};
    std::vector<CreateAIplayer*> spawners;
    std::vector<engine::Ref<SoldierHealth>> soldiers;

    testsupport::ScopedScene squadMission() {
        return withMission("Theme_1", "Level4", [&](GameObject& level) {
            int n = 0;
            for (const Vector3 at : places) {
                content::SquadPlacement placement;
                placement.position = at;
                spawners.push_back(&content::buildSquadSpawner(level, "CreateAIplayer" + std::to_string(++n), placement));
            }
        });
    }

    void load() {
        UIcontrol::isCareerMode = true;
        Menupage::IsSolomode = true;
        LevelselectionPage::CurrentLevel = 4;
        UIcontrol::isSerialAiTarget = kind == app::MissionKind::InOrder;
        UIcontrol::isAiNotToKill = kind == app::MissionKind::DoNotKill;
        UIcontrol::isKillAiWithinTime = kind == app::MissionKind::TenSeconds;
        ASSERT_TRUE(world.scenes().load("Theme_1"));
        // The level setup switches the mission on, and its spawners make
        // their soldiers the frame after.
        driver.advanceFrames(2);
        for (CreateAIplayer* s : spawners) {
            ASSERT_TRUE(s->obj) << "the spawner made its soldier";
            soldiers.emplace_back(s->obj->getComponentInChildren<SoldierHealth>(true));
        }
    }
    // Fallen, or its body already taken away.
    bool fallen(size_t i) const { return !soldiers[i] || app::BotSight::soldierDead(soldiers[i]->gameObject()); }
};

struct SquadMissionKind : SquadMission, ::testing::WithParamInterface<app::MissionKind> {};

TEST_P(SquadMissionKind, TheBotWinsItTheWayItsKindAsks) {
    kind = GetParam();
    auto fixture = squadMission();
    load();
    ASSERT_EQ(soldiers.size(), 3u);
    app::MissionBot bot(world, 1.0 / 60, out);
    std::vector<float> clockLeft(3, 10);
    bot.begin(4);
    while (bot.step() && bot.transcript().missionTime() < 120)
        for (size_t i = 0; i < 3; ++i)
            if (soldiers[i]) clockLeft[i] = std::min(clockLeft[i], soldiers[i]->Killtimer);
    const std::string transcript = out.str();
    ASSERT_EQ(bot.transcript().outcome(), app::MissionTranscript::Outcome::Won) << transcript;
    switch (kind) {
        case app::MissionKind::InOrder:
            EXPECT_NE(transcript.find("variant: in order"), std::string::npos) << transcript;
            EXPECT_LT(transcript.find("kill 1 / 3, soldier 1"), transcript.find("kill 2 / 3, soldier 2")) << transcript;
            EXPECT_LT(transcript.find("kill 2 / 3, soldier 2"), transcript.find("kill 3 / 3, soldier 3")) << transcript;
            break;
        case app::MissionKind::DoNotKill: {
            const int agent = UIcontrol::AiPlayerNotToKill;
            ASSERT_GE(agent, 1);
            ASSERT_LE(agent, 3);
            EXPECT_NE(transcript.find("variant: do not kill " + std::to_string(agent)), std::string::npos) << transcript;
            EXPECT_NE(transcript.find("target: 0 / 2"), std::string::npos) << transcript;
            EXPECT_FALSE(fallen(size_t(agent - 1))) << "the agent lives";
            EXPECT_EQ(transcript.find(", soldier " + std::to_string(agent)), std::string::npos) << transcript;
            break;
        }
        case app::MissionKind::TenSeconds:
            EXPECT_NE(transcript.find("variant: ten seconds"), std::string::npos) << transcript;
            for (size_t i = 0; i < 3; ++i) {
                EXPECT_TRUE(fallen(i)) << i;
                EXPECT_GT(clockLeft[i], 0) << "killed within its time";
            }
            break;
        case app::MissionKind::Plain:
            break;
    }
    EXPECT_EQ(transcript.find("mission failed"), std::string::npos) << transcript;
}

INSTANTIATE_TEST_SUITE_P(AutoplayMission, SquadMissionKind,
                         ::testing::Values(app::MissionKind::InOrder, app::MissionKind::DoNotKill,
                                           app::MissionKind::TenSeconds),
                         [](const auto& info) {
                             switch (info.param) {
                                 case app::MissionKind::InOrder: return "InOrder";
                                 case app::MissionKind::DoNotKill: return "DoNotKill";
                                 case app::MissionKind::TenSeconds: return "TenSeconds";
                                 default: return "Plain";
                             }
                         });

// A map mark that looks like any other: the "Not To Kill" label the crosshair
// brings up over the agent is enough to spare him, though he stands in the
// middle of the view where the bot looks first.
TEST_F(SquadMission, TheLabelOverTheAgentAloneSparesHim) {
    kind = app::MissionKind::DoNotKill;
    auto fixture = squadMission();
    load();
    ASSERT_EQ(soldiers.size(), 3u);
    app::MissionBot bot(world, 1.0 / 60, out);
    bot.begin(4);
    bool chosen = false;
    while (bot.step() && bot.transcript().missionTime() < 120) {
        // Once the level setup has picked an agent, the middle one is it.
        if (!chosen && UIcontrol::AiPlayerNotToKill != 0) {
            UIcontrol::AiPlayerNotToKill = 3;
            chosen = true;
        }
        for (const auto& h : soldiers) {
            CheckMapobject* mark = h ? h->gameObject().getComponentInChildren<CheckMapobject>(true) : nullptr;
            if (mark && mark->MiniMap) mark->MiniMap->color = {1, 0, 0, 1};
        }
    }
    const std::string transcript = out.str();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(bot.transcript().outcome(), app::MissionTranscript::Outcome::Won) << transcript;
    EXPECT_FALSE(fallen(2)) << transcript;
    EXPECT_EQ(transcript.find("Wrong Enemie"), std::string::npos) << transcript;
}

// Soldiers a head-shot does not drop: once one is hit the bot stays on him
// until he falls, so never two clocks run at once, and none runs out.
TEST_F(SquadMission, InATenSecondMissionTheBotFinishesTheSoldierItHitBeforeTheNext) {
    kind = app::MissionKind::TenSeconds;
    auto fixture = squadMission();
    load();
    ASSERT_EQ(soldiers.size(), 3u);
    for (const auto& h : soldiers) h->health = 250;
    app::MissionBot bot(world, 1.0 / 60, out);
    bot.begin(4);
    int mostClocks = 0;
    while (bot.step() && bot.transcript().missionTime() < 120) {
        int running = 0;
        for (size_t i = 0; i < 3; ++i) running += !fallen(i) && soldiers[i]->isHitBullet;
        mostClocks = std::max(mostClocks, running);
    }
    const std::string transcript = out.str();
    EXPECT_EQ(bot.transcript().outcome(), app::MissionTranscript::Outcome::Won) << transcript;
    EXPECT_EQ(mostClocks, 1) << transcript;
    EXPECT_GT(bot.shotsFired(), 3) << "more than a shot a soldier";
    EXPECT_EQ(transcript.find("Time up"), std::string::npos) << transcript;
}

// The next number stands out of the view: the bot turns to read it, without
// firing at the soldiers it passes, and only then goes on in order.
TEST_F(SquadMission, InAKillInOrderMissionTheBotLooksForTheNextNumberOutOfView) {
    kind = app::MissionKind::InOrder;
    // Number 1 far off to the right of the start point (0, 0, -40), well
    // out of the unscoped view; 2 and 3 ahead.
    places = {{30, 0, -30}, {-6, 0, 14}, {2, 0, 20}};
    auto fixture = squadMission();
    load();
    ASSERT_EQ(soldiers.size(), 3u);
    app::MissionBot bot(world, 1.0 / 60, out);
    ASSERT_GT(app::angleBetween(bot.sight().forward(), soldiers[0]->transform().position() - bot.sight().eye()),
              bot.sight().fieldOfView())
        << "number 1 starts out of view";
    bot.play(4, 120);
    const std::string transcript = out.str();
    EXPECT_EQ(bot.transcript().outcome(), app::MissionTranscript::Outcome::Won) << transcript;
    EXPECT_LT(transcript.find("kill 1 / 3, soldier 1"), transcript.find("kill 2 / 3, soldier 2")) << transcript;
    EXPECT_LT(transcript.find("kill 2 / 3, soldier 2"), transcript.find("kill 3 / 3, soldier 3")) << transcript;
    EXPECT_EQ(bot.shotsFired(), 3) << "no shot but the three kills";
}
