// One frame of a squad firefight as the game has it: two teams of armed
// soldiers in facing ranks 30 units apart, with low walls between some of
// them, each side's guns firing pooled bullets at the other, and the
// player's body standing by the player's side as a target of the enemy
// rank, so every enemy shot also casts its ray on him. Nobody dies: the
// frame measured is steady fighting. What should grow no faster than the
// number of soldiers is the registry pass, the guns' cycles and the bullets
// in flight.

#include <benchmark/benchmark.h>

#include <string>

#include "enemies/AIproperties.h"
#include "enemies/HitBox.h"
#include "enemies/SoldierBullet.h"
#include "enemies/SoldierGun.h"
#include "enemies/SoldierHealth.h"
#include "menus/LevelselectionPage.h"
#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/squad/Squad.h"
#include "player/Poolmanager.h"
#include "player/playercontroller.h"
#include "state/LayersAndTags.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Stages two facing ranks, a player body and walls in a fresh world, lets the fight settle, then
// times single frames. The templates have to be registered before the pool is told to use their
// names. Soldiers and player are each assembled switched off and switched on once their fields are
// set. Ray and shot totals are read before and after the timed loop, so the counters leave out the
// warm-up.
constexpr const char* kBullet = "SquadFrameBench.Bullet";
constexpr const char* kFlash = "SquadFrameBench.Flash";
constexpr float kRankGap = 30;
// Enough bullets in the pool that none is ever short in the fight.
constexpr int kBulletsPooled = 2000;
// As a float, 1e12 has neighbours 65536 apart, so taking away less than half of that rounds back
// to the same value.
constexpr float kNeverDies = 1e12f;

void registerTemplates() {
    // The benchmark body runs several times in one process, once per argument at least; the static
    // initialiser registers the templates on the first call only.
    static const bool once = [] {
        engine::Templates::registerTemplate(kBullet, [](GameObject& root) { root.addComponent<SoldierBullet>(); });
        // A bare object: a muzzle flash costs its pooling and nothing for components.
        engine::Templates::registerTemplate(kFlash, [](GameObject&) {});
        return true;
    }();
    (void)once;
}

void addSoldier(engine::World& world, float x, bool enemy) {
    GameObject& root = world.createObject("soldier");
    // Kept off until every component has its fields, so that nothing comes alive with half its
    // settings.
    root.setActive(false);
    root.transform().setPosition({x, 0, enemy ? kRankGap : 0.f});
    root.transform().setRotation(engine::math::euler(0, enemy ? 180.f : 0.f, 0));
    auto part = [&](const char* name, float y, Vector3 size) {
        GameObject& p = world.createObject(name, &root);
        p.setTag(tags::kSquadHitBox);
        p.setLayer(layers::kSquadBody);
        p.transform().setLocalPosition({0, y, 0});
        p.addComponent<engine::BoxCollider>()->size = size;
        return p.addComponent<HitBox>();
    };
    part("Body", 1, {0.5f, 1, 0.3f});
    // The body box spans heights 0.5 to 1.5 and this one 1.5 to 1.9, so they meet without
    // overlapping.
    part("NeckHead", 1.7f, {0.3f, 0.4f, 0.3f})->damageMultiplier = 2;
    GameObject& muzzle = world.createObject("Muzzle", &root);
    // Local to the turned root: an enemy at z 30 has its muzzle at 29.5, a soldier of the other
    // rank at 0.5.
    muzzle.transform().setLocalPosition({0, 1.4f, 0.5f});

    auto* target = root.addComponent<engine::SquadTarget>();
    target->teamId = enemy ? 1 : 2;
    target->alliedTeams = {target->teamId};
    // Each list must name the other rank's team and leave out its own. Only teams 1 and 2 exist
    // here, so 0 and 3 match nobody.
    target->enemyTeams = enemy ? std::vector<int>{0, 2, 3} : std::vector<int>{1, 0, 3};
    root.addComponent<engine::SquadBrain>();
    root.addComponent<engine::SquadAimRotation>();
    auto* health = root.addComponent<SoldierHealth>();
    health->health = kNeverDies;
    health->CheckIsAIteam = enemy;
    auto* properties = root.addComponent<AIproperties>();
    auto* gun = root.addComponent<SoldierGun>();
    gun->muzzle = &muzzle;
    gun->IsAITeam = enemy;
    gun->_AIpropertiesref = properties;
    gun->grenades = 0;
    root.setActive(true);
    // The part helper does not set the side, so both boxes get it here.
    for (HitBox* box : root.getComponentsInChildren<HitBox>()) box->IsAITeam = enemy;
}

// Stands two units behind the rank at z 0, on the same team 2 as that rank.
void addPlayer(engine::World& world, float x) {
    GameObject& body = world.createObject("Player");
    body.setActive(false);
    body.setTag(tags::kPlayer);
    body.setLayer(layers::kUnhittable);
    body.transform().setPosition({x, 1, -2});
    body.addComponent<engine::CharacterController>();
    GameObject& area = world.createObject("HitArea", &body);
    area.setLayer(layers::kUnhittable);
    area.addComponent<engine::CapsuleCollider>()->height = 1.8f;
    auto* player = body.addComponent<playercontroller>();
    player->isenabled = false;
    player->hitpoints = kNeverDies;
    auto* target = body.addComponent<engine::SquadTarget>();
    target->teamId = 2;
    target->alliedTeams = {2};
    target->enemyTeams = {0, 1, 3};
    body.setActive(true);
}

void BM_SquadFirefightFrame(benchmark::State& state) {
    engine::Log::setThreshold("off");
    // A fixed seed starts each run from the same random sequence.
    engine::Random::seed(5);
    registerTemplates();
    UIcontrol::isCareerMode = true;
    LevelselectionPage::CurrentLevel = 10;
    {
        // Scoped so that the world is destroyed before the statics are reset below.
        engine::World world;
        world.createObject("Squads").addComponent<engine::SquadController>();
        auto* pool = world.createObject("Poolmanager").addComponent<Poolmanager>();
        // Sized for every effect type, because the entries are indexed by the enum's value; types
        // not set up below keep default entries.
        pool->Allbulletobjects.resize(kEffectTypeCount);
        for (EffectType type : {EffectType::Riflebullets, EffectType::muzzleeffect}) {
            TypeofBullets& kind = pool->Allbulletobjects[size_t(type)];
            kind.Objecttoinstantiate = type == EffectType::muzzleeffect ? kFlash : kBullet;
            kind.Maximumvalue = kBulletsPooled;
        }
        const int soldiers = int(state.range(0));
        // Soldiers come in pairs, one per side at the same x. With 20 there are 10 columns and the
        // width is 15: x runs from -7.5 to 6, and the player stands at 9.5.
        const float rankWidth = float(soldiers / 2) * 1.5f;
        for (int i = 0; i < soldiers; ++i) addSoldier(world, float(i / 2) * 1.5f - rankWidth / 2, i % 2 == 1);
        addPlayer(world, rankWidth / 2 + 2);
        // 20 soldiers get walls at x -7.5 and 7.5, 200 get eleven from -75 to 75. Each is 4 wide,
        // which leaves 11 open between neighbours.
        for (int w = 0; w < soldiers / 20 + 1; ++w) {
            GameObject& wall = world.createObject("Wall");
            wall.transform().setPosition({float(w) * 15.f - rankWidth / 2, 1, kRankGap / 2});
            wall.addComponent<engine::BoxCollider>()->size = {4, 2, 0.5f};
        }
        engine::PhysicsWorld& physics = engine::PhysicsWorld::of(world);
        // Past the first looks and into steady fire.
        for (int f = 0; f < 180; ++f) world.frame(1.0 / 60);
        const uint64_t raysBefore = physics.raysCast();
        int shotsBefore = 0;
        // Each gun reports a running total, so the warm-up's shots are summed here to be taken off
        // later.
        for (SoldierGun* g : world.findObjectsOfType<SoldierGun>()) shotsBefore += g->ShotsFired();
        long long frames = 0;
        for (auto _ : state) {
            world.frame(1.0 / 60);
            ++frames;
        }
        int shots = 0;
        for (SoldierGun* g : world.findObjectsOfType<SoldierGun>()) shots += g->ShotsFired();
        // Guards the division in case no frame was timed.
        const double perFrame = 1.0 / double(frames ? frames : 1);
        state.counters["rays/frame"] = double(physics.raysCast() - raysBefore) * perFrame;
        state.counters["shots/frame"] = double(shots - shotsBefore) * perFrame;
        state.counters["soldiers"] = soldiers;
    }
    engine::StaticRegistry::resetAll();
}
// Ten times the soldiers should cost at most about ten times the frame if the growth is linear.
BENCHMARK(BM_SquadFirefightFrame)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
