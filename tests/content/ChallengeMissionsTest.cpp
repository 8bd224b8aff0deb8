// The twenty challenge missions as the level scenes hold them: each in its
// theme, one to four waves of squad soldiers held back for their turn, every
// soldier on walkable ground and in sight of the start point at a sniper's
// range (close quarters, among cover, on the two short-range levels).

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "content/ChallengeMissions.h"
#include "content/Content.h"
#include "content/LevelTables.h"
#include "enemies/ChallengeWave.h"
#include "enemies/CreateAIplayer.h"
#include "enemies/SoldierHealth.h"
#include "menus/LevelselectionPage.h"
#include "mission/Levelshandler.h"
#include "mission/UIcontrol.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/squad/SquadCoverPoint.h"
#include "player/raycastfire.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr int kLevels = content::kChallengeLevels;
constexpr float kHeadHeight = 1.62f;

struct ChallengeMissions : testsupport::GameFixture {
    ChallengeMissions() { content::registerAll(); }

    void start(int level) {
        UIcontrol::isCareerMode = false;
        UIcontrol::isChallengeMode = true;
        LevelselectionPage::CurrentLevel = level;
        ASSERT_TRUE(world.scenes().load(fmt::format("Theme_{}", content::kChallengeTheme[size_t(level - 1)])));
        driver.advanceSeconds(1);
    }

    static GameObject* missionOf(int level) {
        if (!Levelshandler::Obj) return nullptr;
        for (const auto& m : Levelshandler::Obj->ChallengeLevels)
            if (m && Levelshandler::levelNumberOf(m->name()) == level) return m.get();
        return nullptr;
    }

    static ChallengeWave* controllerOf(GameObject& mission) {
        const auto all = mission.getComponentsInChildren<ChallengeWave>(true);
        EXPECT_EQ(all.size(), 1u) << "one wave controller a mission";
        return all.empty() ? nullptr : all.front();
    }
};

bool closeQuarters(int level) { return level == 10 || level == 20; }

// The first scenery between the eye and `to`, if any.
std::string sceneryBetween(const Vector3& eye, const Vector3& to) {
    constexpr uint32_t kScenery = 1u << 0;
    const Vector3 d = to - eye;
    const float length = engine::math::magnitude(d) - 0.05f;
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(eye, d / engine::math::magnitude(d), length, kScenery, hit) || !hit.collider)
        return "";
    return hit.collider->gameObject().name();
}

}  // namespace

// Which scene holds which level, and what each holds: read off the scenes
// with no mission switched on.
TEST_F(ChallengeMissions, EachLevelIsInItsThemeWithOneToFourWavesOfSoldiers) {
    std::vector<int> found(kLevels + 1, 0);
    for (int theme : {1, 2, 3}) {
        SCOPED_TRACE(fmt::format("Theme_{}", theme));
        UIcontrol::isChallengeMode = true;
        LevelselectionPage::CurrentLevel = 0;
        ASSERT_TRUE(world.scenes().load(fmt::format("Theme_{}", theme)));
        driver.advanceFrames(2);
        ASSERT_TRUE(Levelshandler::Obj);
        for (const auto& m : Levelshandler::Obj->ChallengeLevels) {
            ASSERT_TRUE(m);
            const std::optional<int> level = Levelshandler::levelNumberOf(m->name());
            ASSERT_TRUE(level && *level >= 1 && *level <= kLevels) << m->name();
            SCOPED_TRACE(m->name());
            ++found[size_t(*level)];
            EXPECT_EQ(content::kChallengeTheme[size_t(*level - 1)], theme) << "in the wrong theme";
            EXPECT_FALSE(m->activeSelf());

            ChallengeWave* controller = controllerOf(*m);
            ASSERT_NE(controller, nullptr);
            const int waves = int(controller->Waves.size());
            EXPECT_GE(waves, 1);
            EXPECT_LE(waves, 4);
            EXPECT_EQ(waves, content::challengeWaveCount(*level));
            for (int w = 1; w <= waves; ++w) {
                SCOPED_TRACE(fmt::format("wave {}", w));
                const auto& wave = controller->Waves[size_t(w - 1)];
                ASSERT_TRUE(wave);
                EXPECT_FALSE(wave->activeSelf()) << "a wave waits for its turn";
                const auto spawners = wave->getComponentsInChildren<CreateAIplayer>(true);
                EXPECT_GE(spawners.size(), 1u) << "a wave nobody is in would never end";
                EXPECT_EQ(int(spawners.size()), content::challengeWaveSize(*level, w));
            }
        }
    }
    for (int level = 1; level <= kLevels; ++level) EXPECT_EQ(found[size_t(level)], 1) << "challenge level " << level;

    // The curve: one wave at first, four at the end, never fewer than before.
    EXPECT_EQ(content::challengeWaveCount(1), 1);
    EXPECT_EQ(content::challengeWaveCount(kLevels), 4);
    for (int level = 2; level <= kLevels; ++level)
        EXPECT_GE(content::challengeWaveCount(level), content::challengeWaveCount(level - 1)) << "level " << level;
    EXPECT_EQ(content::challengeWaveCount(0), 0);
    EXPECT_EQ(content::challengeWaveSize(1, 2), 0);
}

// Each mission loaded as the level selection leaves it: the player at its
// start point, the first wave out and counted with the challenge health, and
// every soldier of every wave where a sniper can reach him.
TEST_F(ChallengeMissions, EveryWaveCanBeFoughtFromTheStartPoint) {
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE(fmt::format("challenge level {}", level));
        start(level);
        GameObject* mission = missionOf(level);
        ASSERT_NE(mission, nullptr);
        EXPECT_TRUE(mission->activeSelf());
        ChallengeWave* controller = controllerOf(*mission);
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(ChallengeWave::Obj.get(), controller);
        EXPECT_EQ(ChallengeWave::WaveCount, 1);
        EXPECT_EQ(UIcontrol::Leveltarget, content::challengeWaveSize(level, 1));
        for (CreateAIplayer* s : controller->Waves[0]->getComponentsInChildren<CreateAIplayer>(true)) {
            ASSERT_TRUE(s->obj);
            EXPECT_EQ(s->obj->getComponent<SoldierHealth>()->health,
                      float(content::kChallengeLevelHealthvalues[size_t(level - 1)]));
        }

        // The player stands up on his start point once the briefing is closed
        // and the clock runs.
        UIcontrol::Obj->CloseTargetPage();
        driver.advanceSeconds(0.2);
        engine::NavMesh& nav = engine::NavMesh::of(world);
        if (!nav.hasMesh()) {
            ASSERT_TRUE(nav.buildFromScene(world));
        }
        engine::Physics::syncTransforms();
        const Vector3 eye = raycastfire::_instance->Cam->transform().position();
        const Vector3 start = content::challengeStart(level);
        EXPECT_NEAR(eye.x, start.x, 0.5f);
        EXPECT_NEAR(eye.z, start.z, 0.5f);
        const float nearest = closeQuarters(level) ? 25 : 40;
        const float farthest = closeQuarters(level) ? 62 : 110;
        const auto covers = mission->getComponentsInChildren<engine::SquadCoverPoint>(true);
        for (CreateAIplayer* s : mission->getComponentsInChildren<CreateAIplayer>(true)) {
            SCOPED_TRACE(s->transform().parent()->gameObject().name() + "/" + s->gameObject().name());
            const Vector3 at = s->transform().position();
            const float range = engine::math::magnitude(at - eye);
            EXPECT_GE(range, nearest);
            EXPECT_LE(range, farthest);
            EXPECT_TRUE(nav.closestPoint(at, 0.5f)) << "spawned off the walkable ground";
            EXPECT_EQ(sceneryBetween(eye, at + Vector3{0, kHeadHeight, 0}), "") << "head out of sight";
            if (s->Patrolingnode) {
                const Vector3 node = s->Patrolingnode->transform().position();
                EXPECT_TRUE(nav.closestPoint(node, 0.5f)) << "patrols off the walkable ground";
                EXPECT_EQ(sceneryBetween(eye, node + Vector3{0, kHeadHeight, 0}), "") << "patrols out of sight";
            }
            float nearestCover = 1e9f;
            for (const engine::SquadCoverPoint* c : covers)
                nearestCover = std::min(nearestCover, engine::math::distance(c->transform().position(), at));
            EXPECT_LE(nearestCover, closeQuarters(level) ? 6.0f : 10.0f) << "no cover near";
        }
        world.scenes().load("Menu");
        driver.advanceFrames(2);
    }
}

// "Next Wave..." is read between two waves and then clears the view.
TEST_F(ChallengeMissions, TheWaveBannerGoesAgainAfterAMoment) {
    start(3);
    UIcontrol& ui = *UIcontrol::Obj;
    ui.CloseTargetPage();
    ASSERT_TRUE(ui.WaveMessageBar);
    EXPECT_FALSE(ui.WaveMessageBar->activeSelf());
    ui.ShowWaveCompleteMessage();
    driver.advanceSeconds(1);
    EXPECT_TRUE(ui.WaveMessageBar->activeInHierarchy());
    driver.advanceSeconds(2);
    EXPECT_FALSE(ui.WaveMessageBar->activeSelf());
    ui.ShowWaveCompleteMessage();
    EXPECT_TRUE(ui.WaveMessageBar->activeInHierarchy()) << "and comes back for the next wave";
}

// The helicopter's alert, in the same HUD, says what comes and clears too.
TEST_F(ChallengeMissions, TheHelicopterAlertSaysWhatComesAndClears) {
    start(3);
    UIcontrol& ui = *UIcontrol::Obj;
    ui.CloseTargetPage();
    ASSERT_TRUE(ui.Chopperalertmessageobj);
    const auto texts = ui.Chopperalertmessageobj->getComponentsInChildren<engine::Text>(true);
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts.front()->text, "");
    ui.Chopperalertmessageobj->setActive(true);
    driver.advanceSeconds(2);
    EXPECT_TRUE(ui.Chopperalertmessageobj->activeInHierarchy());
    driver.advanceSeconds(2);
    EXPECT_FALSE(ui.Chopperalertmessageobj->activeSelf());
}
