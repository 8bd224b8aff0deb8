#pragma once
// Squad scenes on a real navigation mesh: the navigation tests' courtyard,
// with the same wall and pen as solid colliders, so sight rays and paths
// meet the same obstacles.

#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/squad/SquadCoverFinder.h"
#include "platform/squad/SquadCoverPoint.h"
#include "squad/SquadFixture.h"
#include "support/NavCourtyard.h"

namespace squadtest {

struct SquadNavScene : SquadScene {
    engine::NavMesh& nav = engine::NavMesh::of(world);

    SquadNavScene() {
        solid({0, 1, 0}, {6, 1, 0.5f});
        const engine::Vector3 pen{10, 1, 10};
        solid(pen + engine::Vector3{0, 0, 3}, {3.5f, 1, 0.5f});
        solid(pen + engine::Vector3{0, 0, -3}, {3.5f, 1, 0.5f});
        solid(pen + engine::Vector3{3, 0, 0}, {0.5f, 1, 3.5f});
        solid(pen + engine::Vector3{-3, 0, 0}, {0.5f, 1, 3.5f});
        EXPECT_TRUE(nav.build(testsupport::courtyard()));
        // The walls reach the physics world on the first frame.
        driver.advanceFrames(1);
    }

    void solid(const engine::Vector3& centre, const engine::Vector3& halfExtents) {
        engine::GameObject& o = world.createObject("Wall");
        o.transform().setPosition(centre);
        o.addComponent<engine::BoxCollider>()->size = halfExtents * 2.f;
    }

    // A soldier that walks: an agent, and a cover finder when tactical.
    Soldier walker(const SoldierSetup& setup, engine::SquadAIType type, const std::string& name = "walker") {
        Soldier s = soldier(setup, name, false);
        s.brain->aiType = type;
        auto* agent = s.root->addComponent<engine::NavMeshAgent>();
        agent->radius = 0.4f;
        if (type == engine::SquadAIType::Tactical) s.root->addComponent<engine::SquadCoverFinder>();
        s.root->setActive(true);
        return s;
    }

    engine::SquadCoverPoint* cover(const engine::Vector3& at, const std::string& name = "Cover") {
        engine::GameObject& o = world.createObject(name);
        o.transform().setPosition(at);
        return o.addComponent<engine::SquadCoverPoint>();
    }

    engine::GameObject* node(const engine::Vector3& at) {
        engine::GameObject& o = world.createObject("Node");
        o.transform().setPosition(at);
        return &o;
    }

    static engine::NavMeshAgent& agentOf(const Soldier& s) { return *s.root->getComponent<engine::NavMeshAgent>(); }
    static engine::Vector3 where(const Soldier& s) { return s.root->transform().position(); }
};

}  // namespace squadtest
