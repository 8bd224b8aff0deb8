#pragma once
// A small range for squad soldiers and their weapons: the squad controller,
// the effect pool with a bullet for each of the four gun kinds, grenades,
// muzzle flashes, hit effects and explosions, the player's body standing 20
// units ahead of the origin on team 2, and soldiers built in code the way
// the templates are: a root with the package's parts and the game's
// properties, a body box and a head-and-neck box tagged "HitBox".

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "enemies/AIproperties.h"
#include "enemies/HitBox.h"
#include "enemies/SoldierBullet.h"
#include "enemies/SoldierGrenade.h"
#include "enemies/SoldierGun.h"
#include "enemies/SoldierHealth.h"
#include "menus/LevelselectionPage.h"
#include "mission/UIcontrol.h"
#include "platform/core/Random.h"
#include "platform/core/Templates.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/squad/Squad.h"
#include "player/Poolmanager.h"
#include "player/playercontroller.h"
#include "state/LayersAndTags.h"
#include "support/GameFixture.h"

namespace squadweapons {

using engine::GameObject;
using engine::Vector3;

// The templates of the effect pool, each tagged with its own name so a test
// can count what the pool made.
inline const char* effectTemplate(EffectType type) {
    switch (type) {
        case EffectType::Riflebullets: return "SquadWeapons.Riflebullets";
        case EffectType::shotgn: return "SquadWeapons.shotgn";
        case EffectType::smg: return "SquadWeapons.smg";
        case EffectType::sniper: return "SquadWeapons.sniper";
        case EffectType::granade1: return "SquadWeapons.granade1";
        case EffectType::granade2: return "SquadWeapons.granade2";
        case EffectType::muzzleeffect: return "SquadWeapons.muzzleeffect";
        case EffectType::hiteffect: return "SquadWeapons.hiteffect";
        case EffectType::Explosion1: return "SquadWeapons.Explosion1";
        default: return "";
    }
}

inline bool isBullet(EffectType t) { return int(t) <= int(EffectType::sniper); }
inline bool isGrenade(EffectType t) { return t == EffectType::granade1 || t == EffectType::granade2; }

struct ArmedSoldier {
    GameObject* root;
    engine::SquadTarget* target;
    engine::SquadBrain* brain;
    SoldierHealth* health;
    AIproperties* properties;
    SoldierGun* gun;
    GameObject* muzzle;
    GameObject* gunEffects;
    HitBox* body;
    HitBox* neckHead;
};

struct SoldierPlan {
    Vector3 at{0};
    float yaw = 0;  // 0 faces +z, where the player stands
    bool aiTeam = true;
};

struct SquadWeaponsScene : testsupport::GameFixture {
    static constexpr float kPlayerDistance = 20;

    engine::SquadController* squads = nullptr;
    Poolmanager* pool = nullptr;
    GameObject* playerObject = nullptr;
    playercontroller* player = nullptr;
    engine::SquadTarget* playerTarget = nullptr;

    SquadWeaponsScene() {
        engine::Random::seed(5);
        UIcontrol::isCareerMode = true;
        LevelselectionPage::CurrentLevel = 4;
        for (int i = 0; i < kEffectTypeCount; ++i) {
            const EffectType type = EffectType(i);
            const std::string name = effectTemplate(type);
            if (name.empty()) continue;
            engine::Templates::registerTemplate(name, [type, name](GameObject& root) {
                root.setTag(name);
                if (isBullet(type)) root.addComponent<SoldierBullet>()->speed = 200;
                if (isGrenade(type)) root.addComponent<SoldierGrenade>();
            });
        }
        squads = world.createObject("Squads").addComponent<engine::SquadController>();
        // As the levels have it: sight lines pass the player's own layer.
        squads->targetLayerMask = ~layers::maskOf(layers::kUnhittable);
        pool = world.createObject("Poolmanager").addComponent<Poolmanager>();
        pool->Allbulletobjects.resize(kEffectTypeCount);
        for (int i = 0; i < kEffectTypeCount; ++i)
            pool->Allbulletobjects[size_t(i)].Objecttoinstantiate = effectTemplate(EffectType(i));

        // The player's body as the rig has it: tagged, on the layer his own
        // rays pass through, and filed as a target of team 2.
        playerObject = &world.createObject("Player");
        playerObject->setActive(false);
        playerObject->setTag(tags::kPlayer);
        playerObject->setLayer(layers::kUnhittable);
        playerObject->transform().setPosition({0, 1, kPlayerDistance});
        auto* capsule = playerObject->addComponent<engine::CharacterController>();
        capsule->height = 1.8f;
        capsule->radius = 0.4f;
        // The capsule is solid only inside the body's own physics step; what
        // the soldiers' rays and bullets meet is the hit area under it.
        GameObject& hitArea = world.createObject("HitArea", playerObject);
        hitArea.setLayer(layers::kUnhittable);
        auto* area = hitArea.addComponent<engine::CapsuleCollider>();
        area->height = 1.8f;
        area->radius = 0.4f;
        player = playerObject->addComponent<playercontroller>();
        player->isenabled = false;  // he stands where he is put
        playerTarget = playerObject->addComponent<engine::SquadTarget>();
        playerTarget->teamId = 2;
        playerTarget->alliedTeams = {2};
        playerTarget->enemyTeams = {0, 1, 3};
        playerObject->setActive(true);
        driver.advanceFrames(1);
    }

    // A soldier of the enemy side (team 1) or of the player's (team 2), with
    // a gun that fires single aimed shots: spread none, no grenades unless
    // a test gives it some.
    // `tune` sees the soldier before it is created, as a template's values are.
    template <class Gun = SoldierGun>
    ArmedSoldier soldier(const SoldierPlan& plan = {}, const std::string& name = "Soldier",
                         const std::function<void(ArmedSoldier&)>& tune = {}) {
        GameObject& root = world.createObject(name);
        root.setActive(false);
        root.transform().setPosition(plan.at);
        root.transform().setRotation(engine::math::euler(0, plan.yaw, 0));
        auto part = [&](const char* partName, Vector3 at, Vector3 size) {
            GameObject& p = world.createObject(partName, &root);
            p.setTag(tags::kSquadHitBox);
            p.setLayer(layers::kSquadBody);
            p.transform().setLocalPosition(at);
            p.addComponent<engine::BoxCollider>()->size = size;
            return p.addComponent<HitBox>();
        };
        HitBox* body = part("Body", {0, 1.0f, 0}, {0.5f, 1.0f, 0.3f});
        HitBox* neck = part("NeckHead", {0, 1.7f, 0}, {0.3f, 0.4f, 0.3f});
        neck->bodyPart = engine::SquadBodyPart::Neck;
        neck->damageMultiplier = 2;
        GameObject& aim = world.createObject("Aim", &root);
        aim.transform().setLocalPosition({0, 1.2f, 0});
        GameObject& muzzle = world.createObject("Muzzle", &root);
        muzzle.transform().setLocalPosition({0, 1.4f, 0.5f});
        GameObject& effects = world.createObject("Guneffects", &muzzle);
        effects.setActive(false);

        auto* target = root.addComponent<engine::SquadTarget>();
        target->teamId = plan.aiTeam ? 1 : 2;
        target->alliedTeams = plan.aiTeam ? std::vector<int>{1} : std::vector<int>{2};
        target->enemyTeams = plan.aiTeam ? std::vector<int>{0, 2, 3} : std::vector<int>{1, 0, 3};
        target->aimPoint = &aim;
        auto* brain = root.addComponent<engine::SquadBrain>();
        root.addComponent<engine::SquadAimRotation>();
        auto* health = root.addComponent<SoldierHealth>();
        health->CheckIsAIteam = plan.aiTeam;
        auto* properties = root.addComponent<AIproperties>();
        properties->Guneffects = &effects;
        SoldierGun* gun = root.addComponent<Gun>();
        gun->muzzle = &muzzle;
        gun->spread = 0;
        gun->grenades = 0;
        gun->shotsPerBurst = 1;
        gun->burstsPerVolley = 1;
        gun->timeBetweenVolleys = 0.5f;
        gun->IsAITeam = plan.aiTeam;
        gun->_AIpropertiesref = properties;
        ArmedSoldier made{&root, target, brain, health, properties, gun, &muzzle, &effects, body, neck};
        if (tune) tune(made);
        root.setActive(true);
        // The side is the team match's choice, made after the parts exist.
        body->IsAITeam = neck->IsAITeam = plan.aiTeam;
        return made;
    }

    // A soldier that stands by: its gun opens fire on nothing.
    static void holdFire(ArmedSoldier& s) { s.gun->range = 0; }

    GameObject& wall(const Vector3& centre, const Vector3& size = {4, 3, 0.2f}) {
        GameObject& w = world.createObject("Wall");
        w.transform().setPosition(centre);
        w.addComponent<engine::BoxCollider>()->size = size;
        engine::Physics::syncTransforms();
        return w;
    }

    // Objects the pool made of one type, and how many of them are out now.
    const std::vector<engine::Ref<GameObject>>& made(EffectType type) const {
        return pool->Allbulletobjects[size_t(type)].Objectpool;
    }
    int activeOf(EffectType type) const {
        int n = 0;
        for (const auto& o : made(type)) n += o && o->activeSelf();
        return n;
    }
};

}  // namespace squadweapons
