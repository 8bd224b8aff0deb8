#pragma once
// Small squad scenes: a controller, soldiers made of a target record, a
// brain, a health and one body hit box, and a probe that notes the messages
// a soldier's object receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/FrameDriver.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/squad/Squad.h"

namespace squadtest {

// Notes the package's messages in the order they arrive.
class MessageProbe : public engine::Component {
    ENGINE_COMPONENT(MessageProbe, engine::Component)
public:
    std::vector<std::string> heard;
    void PlayDeathAnimation() { heard.push_back("PlayDeathAnimation"); }
    void OnAIDeath() { heard.push_back("OnAIDeath"); }
    void OnAIStagger() { heard.push_back("OnAIStagger"); }
};

struct Soldier {
    engine::GameObject* root;
    engine::SquadTarget* target;
    engine::SquadBrain* brain;
    engine::SquadHealth* health;
    engine::SquadHitBox* hitBox;
    MessageProbe* probe;
};

struct SoldierSetup {
    engine::Vector3 at{0};
    float yawDegrees = 0;  // 0 faces +Z
    int team = 0;
    std::vector<int> enemies{};
    std::vector<int> allies{};
};

inline constexpr int kHitBoxLayer = 10;

struct SquadScene : ::testing::Test {
    engine::World world;
    engine::HeadlessDriver driver{world};
    engine::SquadController* squads = nullptr;

    SquadScene() {
        engine::GameObject& o = world.createObject("Squads");
        squads = o.addComponent<engine::SquadController>();
    }

    // The soldier stands on `at` with its eyes 1.6 up, above its body box
    // (0.5 to 1.5 up), and is aimed at in the middle of that box.
    // Left inactive (never created, as a template's tree) unless `activate`.
    Soldier soldier(const SoldierSetup& setup, const std::string& name = "soldier", bool activate = true) {
        engine::GameObject& root = world.createObject(name);
        root.setActive(false);
        root.transform().setPosition(setup.at);
        root.transform().setRotation(engine::math::euler(0, setup.yawDegrees, 0));
        engine::GameObject& chest = world.createObject("Body", &root);
        chest.setLayer(kHitBoxLayer);
        chest.transform().setLocalPosition({0, 1.0f, 0});
        auto* box = chest.addComponent<engine::BoxCollider>();
        box->size = {0.5f, 1.0f, 0.3f};
        auto* hitBox = chest.addComponent<engine::SquadHitBox>();
        engine::GameObject& aim = world.createObject("Aim", &root);
        aim.transform().setLocalPosition({0, 1.2f, 0});
        Soldier s{&root,
                  root.addComponent<engine::SquadTarget>(),
                  root.addComponent<engine::SquadBrain>(),
                  root.addComponent<engine::SquadHealth>(),
                  hitBox,
                  root.addComponent<MessageProbe>()};
        s.target->teamId = setup.team;
        s.target->enemyTeams = setup.enemies;
        s.target->alliedTeams = setup.allies;
        s.target->aimPoint = &aim;
        root.setActive(activate);
        return s;
    }

    // Enough frames for every brain to have had a look, whatever its phase.
    void lookAround(double seconds = 0.6) { driver.advanceSeconds(seconds); }
};

}  // namespace squadtest
