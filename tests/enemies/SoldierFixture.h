#pragma once
// A yard for scripted soldiers: flat ground (top at y = 0), the player's body
// at (0, 1, -40) and a mission object the soldiers are built under. The body
// is switched off: only where it stands and faces matters to a soldier.

#include <functional>
#include <string>

#include "content/SoldierKit.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/playercontroller.h"
#include "support/GameFixture.h"

namespace soldiertest {

using engine::GameObject;
using engine::Vector3;

inline const Vector3 kPlayerAt{0, 1, -40};

// 1 when `t` looks straight at `target`.
inline float facing(const engine::Transform& t, const Vector3& target) {
    return glm::dot(t.forward(), engine::math::normalized(target - t.position()));
}

struct SoldierFixture : testsupport::GameFixture {
    GameObject* ground = nullptr;
    GameObject* playerObj = nullptr;
    GameObject* lookObj = nullptr;
    playercontroller* body = nullptr;
    GameObject* mission = nullptr;

    explicit SoldierFixture(float groundSide = 120) {
        engine::Random::seed(11);
        ground = &world.createObject("Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<engine::BoxCollider>()->size = {groundSide, 1, groundSide};

        playerObj = &world.createObject("Player");
        playerObj->setLayer(9);
        playerObj->transform().setPosition(kPlayerAt);
        lookObj = &world.createObject("Lookobj", playerObj);
        lookObj->transform().setLocalPosition({0, 0.6f, 0});
        playerObj->setActive(false);
        body = playerObj->addComponent<playercontroller>();
        body->Lookobj = lookObj;
        playercontroller::Obj = body;

        mission = &world.createObject("Mission");
    }

    AIplayercontrol& soldier(const std::string& name, const content::SoldierPlacement& placement) {
        return content::buildScriptedSoldier(*mission, name, placement);
    }
    static content::SoldierPlacement at(Vector3 position, float yaw = 180) {
        content::SoldierPlacement s;
        s.position = position;
        s.yaw = yaw;
        return s;
    }
    static GameObject& part(AIplayercontrol& s, const char* name) {
        return s.transform().find(name)->gameObject();
    }
    static engine::Animator& anim(AIplayercontrol& s) { return *s.Currentanim; }
    static engine::NavMeshAgent& agent(AIplayercontrol& s) { return *s.Currentagent; }

    // As the shot resolver delivers a hit: upward from the part struck.
    static void bodyHit(AIplayercontrol& s) { part(s, "Spine").sendMessageUpwards("CheckHealth"); }
    static void headHit(AIplayercontrol& s) { part(s, "Head").sendMessageUpwards("CheckHeadShot"); }

    // Game seconds until `condition` holds, or a negative number after `maxSeconds`.
    double secondsUntil(const std::function<bool()>& condition, double maxSeconds) {
        const double start = world.time();
        if (!driver.advanceUntil(condition, maxSeconds)) return -1;
        return world.time() - start;
    }
};

}  // namespace soldiertest
