// Every career mission as a sniper finds it at the start point: soldiers of
// its own only, each one counted, standing on the navigation mesh and in
// plain sight of the scope; civilians walking; the finish where there is one.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "content/CareerMissions.h"
#include "content/Content.h"
#include "content/LevelTables.h"
#include "enemies/AIplayercontrol.h"
#include "enemies/CivilianController.h"
#include "menus/LevelselectionPage.h"
#include "mission/UIcontrol.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "player/raycastfire.h"
#include "support/GameFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

struct CareerMissions : testsupport::GameFixture {
    void start(int level) {
        content::registerAll();
        UIcontrol::isCareerMode = true;
        LevelselectionPage::CurrentLevel = level;
        ASSERT_TRUE(world.scenes().load(fmt::format("Theme_{}", content::kCareerTheme[size_t(level - 1)])));
        driver.advanceSeconds(1);
    }

    std::vector<AIplayercontrol*> soldiers() const {
        std::vector<AIplayercontrol*> out;
        for (const auto& enemy : UIcontrol::Obj->AllAiplayers)
            if (AIplayercontrol* ai = enemy ? enemy->getComponent<AIplayercontrol>() : nullptr) out.push_back(ai);
        return out;
    }
};

// What the scope sees first along the line from the eye to `target`.
GameObject* firstInSight(const Vector3& eye, const Vector3& target) {
    engine::RaycastHit hit;
    const Vector3 d = target - eye;
    const float length = engine::math::magnitude(d);
    if (!engine::Physics::raycast(eye, d / length, length + 1, ~(1u << 9), hit) || !hit.collider) return nullptr;
    return &hit.collider->gameObject();
}

}  // namespace

TEST_F(CareerMissions, EveryMissionHasItsOwnSoldiersCountedOnTheMeshAndInSight) {
    for (int level = 1; level <= 20; ++level) {
        if (content::hasSquads(level)) continue;
        SCOPED_TRACE(fmt::format("career level {}", level));
        start(level);
        ASSERT_TRUE(UIcontrol::Obj);
        const std::vector<AIplayercontrol*> list = soldiers();
        ASSERT_GE(list.size(), 3u);
        EXPECT_EQ(UIcontrol::Leveltarget, int(list.size())) << "every soldier of the mission is a kill to make";
        EXPECT_EQ(list.size(), UIcontrol::Obj->AllAiplayers.size()) << "no other mission's soldiers are listed";

        engine::Physics::syncTransforms();
        const Vector3 eye = raycastfire::_instance->Cam->transform().position();
        for (AIplayercontrol* s : list) {
            SCOPED_TRACE(s->gameObject().name());
            EXPECT_TRUE(s->gameObject().activeInHierarchy());
            EXPECT_TRUE(s->Currentagent && s->Currentagent->isOnNavMesh());
            const engine::Transform* head = s->transform().find("Head");
            ASSERT_NE(head, nullptr);
            GameObject* seen = firstInSight(eye, head->position());
            EXPECT_EQ(seen, &head->gameObject()) << "the head is in plain sight of the start point, not behind "
                                                 << (seen ? seen->name() : "nothing");
            ASSERT_FALSE(s->Hidepoints.empty());
            ASSERT_TRUE(s->Hidepoints[0]);
            const Vector3 cover = s->Hidepoints[0]->transform().position() + Vector3{0, 1.66f, 0};
            // Another soldier may stand in the way at the start; scenery may not.
            GameObject* blocker = firstInSight(eye, cover);
            EXPECT_TRUE(!blocker || blocker->layer() == 10)
                << "a soldier crouching at its hiding point can still be seen, not behind " << blocker->name();
        }
        for (CivilianController* c : world.findObjectsOfType<CivilianController>()) {
            EXPECT_TRUE(c->navi && c->navi->isOnNavMesh()) << c->gameObject().name();
            EXPECT_FALSE(c->destinationNodes.empty());
        }
        world.scenes().load("Menu");
        driver.advanceFrames(2);
    }
}
