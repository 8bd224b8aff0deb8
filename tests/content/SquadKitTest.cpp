// The squad soldiers as a level designer hands them over: every template a
// spawner may draw is a whole soldier whose body the rifle can hit and whose
// parts know each other, and each weapon kind fights like itself.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <set>
#include <string>

#include "content/Content.h"
#include "content/LevelTables.h"
#include "content/SquadKit.h"
#include "enemies/AIproperties.h"
#include "enemies/CheckMapobject.h"
#include "enemies/HitBox.h"
#include "enemies/SoldierBullet.h"
#include "enemies/SoldierGrenade.h"
#include "enemies/SoldierGun.h"
#include "enemies/SoldierHealth.h"
#include "menus/LevelselectionPage.h"
#include "mission/UIcontrol.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/squad/Squad.h"
#include "player/Poolmanager.h"
#include "player/playercontroller.h"
#include "state/LayersAndTags.h"
#include "support/GameFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

struct SquadTemplates : testsupport::GameFixture {
    SquadTemplates() { content::registerAll(); }

    // The template's own tree, as every clone starts.
    GameObject& prototype(const std::string& name) {
        GameObject* p = world.prototype(name);
        EXPECT_NE(p, nullptr) << name;
        return *p;
    }
};

std::vector<std::string> allTemplates() {
    std::vector<std::string> out(std::begin(content::kSquadMissionTemplates), std::end(content::kSquadMissionTemplates));
    out.insert(out.end(), std::begin(content::kSquadTeamTemplates), std::end(content::kSquadTeamTemplates));
    return out;
}

}  // namespace

TEST_F(SquadTemplates, EverySoldierHasAHittableBodyAndItsPartsWiredTogether) {
    for (const std::string& name : allTemplates()) {
        SCOPED_TRACE(name);
        GameObject& root = prototype(name);
        auto* properties = root.getComponent<AIproperties>();
        auto* target = root.getComponent<engine::SquadTarget>();
        auto* brain = root.getComponent<engine::SquadBrain>();
        auto* gun = root.getComponent<SoldierGun>();
        auto* health = root.getComponent<SoldierHealth>();
        auto* marker = root.getComponent<CheckMapobject>();
        ASSERT_TRUE(properties && target && brain && gun && health && marker);
        ASSERT_TRUE(root.getComponent<engine::SquadAimRotation>() && root.getComponent<engine::SquadCoverFinder>());
        ASSERT_TRUE(root.getComponent<engine::NavMeshAgent>() && root.getComponent<engine::Animator>());

        // The enemy side of a mission until the team match says otherwise.
        EXPECT_EQ(target->teamId, 1);
        EXPECT_EQ(target->alliedTeams, (std::vector<int>{1}));
        EXPECT_EQ(target->enemyTeams, (std::vector<int>{0, 2, 3}));
        ASSERT_TRUE(target->aimPoint);
        EXPECT_TRUE(target->aimPoint->transform().isChildOf(root.transform()));

        // Every collider of the body is a hit box on the squad layer, with a
        // bone that waits kinematic for the fall; exactly one is the head.
        int boxes = 0, heads = 0;
        for (engine::Collider* c : root.getComponentsInChildren<engine::Collider>(true)) {
            GameObject& o = c->gameObject();
            SCOPED_TRACE(o.name());
            EXPECT_EQ(o.layer(), layers::kSquadBody);
            EXPECT_EQ(o.tag(), tags::kSquadHitBox);
            auto* box = o.getComponent<HitBox>();
            ASSERT_NE(box, nullptr);
            auto* bone = o.getComponent<engine::Rigidbody>();
            ASSERT_NE(bone, nullptr);
            EXPECT_TRUE(bone->isKinematic);
            ++boxes;
            if (o.name() == content::kNeckHeadName) {
                ++heads;
                EXPECT_TRUE(box->IsHeadShot());
                EXPECT_GT(box->damageMultiplier, 1);
            } else {
                EXPECT_FALSE(box->IsHeadShot());
                EXPECT_LE(box->damageMultiplier, 1);
            }
        }
        EXPECT_GE(boxes, 5);
        EXPECT_EQ(heads, 1);

        // What the binding reaches through its own references.
        EXPECT_EQ(properties->_Basescriptref.get(), brain);
        EXPECT_EQ(properties->_Gunscript.get(), gun);
        EXPECT_EQ(properties->_Healthscriptref.get(), health);
        EXPECT_EQ(properties->_Targetscriptref.get(), target);
        EXPECT_EQ(properties->Thischeckmapbj.get(), marker);
        ASSERT_TRUE(properties->Guneffects);
        EXPECT_FALSE(properties->Guneffects->activeSelf()) << "the flash shows only while a volley lasts";
        ASSERT_TRUE(gun->muzzle);
        EXPECT_TRUE(gun->muzzle->transform().isChildOf(root.transform()));
        EXPECT_EQ(gun->Playerdamageval.size(), 4u);
        ASSERT_TRUE(health->AiNumberCount);
        EXPECT_EQ(marker->Nametext.get(), &health->AiNumberCount->gameObject());
        ASSERT_TRUE(marker->Iconobj && marker->MiniMap);

        // Every pose the animation component drives is a parameter of the
        // soldier's controller: a name the controller lacks is a pose never shown.
        auto* animation = root.getComponent<engine::SquadAnimation>();
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(properties->_Animationscriptref.get(), animation);
        EXPECT_NE(properties->_Soundscriptref.get(), nullptr);
        const auto controller = engine::AnimatorControllers::find(root.getComponent<engine::Animator>()->controller);
        ASSERT_TRUE(controller);
        for (const std::string* p : {&animation->speedParameter, &animation->firingParameter, &animation->crouchParameter,
                                     &animation->deadParameter})
            EXPECT_NE(controller->findParameter(*p), nullptr) << *p;
    }
}

// A mission's body goes once it has fallen; the team match brings its
// soldiers back and so keeps them.
TEST_F(SquadTemplates, OnlyTheTeamMatchKeepsItsDead) {
    for (const char* name : content::kSquadMissionTemplates)
        EXPECT_TRUE(prototype(name).getComponent<SoldierHealth>()->destroyBodyOnDeath) << name;
    for (const char* name : content::kSquadTeamTemplates)
        EXPECT_FALSE(prototype(name).getComponent<SoldierHealth>()->destroyBodyOnDeath) << name;
}

// The mission templates carry every weapon and both grenades, and each
// weapon kind keeps its character against the others.
TEST_F(SquadTemplates, WeaponKindsFightLikeThemselves) {
    std::map<Bullettype, SoldierGun*> byKind;
    std::set<Granadetype> grenades;
    for (const char* name : content::kSquadMissionTemplates) {
        GameObject& root = prototype(name);
        auto* properties = root.getComponent<AIproperties>();
        byKind[properties->_Currentbullettype] = root.getComponent<SoldierGun>();
        grenades.insert(properties->_currentgranade);

        // Harder with every band of levels, never softer.
        const std::vector<float>& band = root.getComponent<SoldierGun>()->Playerdamageval;
        for (size_t i = 1; i < band.size(); ++i) EXPECT_GE(band[i], band[i - 1]) << name << " band " << i;
    }
    ASSERT_EQ(byKind.size(), 4u) << "rifle, smg, sniper and shotgun";
    EXPECT_EQ(grenades.size(), 2u);
    const SoldierGun& rifle = *byKind[Bullettype::Rifle];
    const SoldierGun& smg = *byKind[Bullettype::Smg];
    const SoldierGun& sniper = *byKind[Bullettype::Sniper];
    const SoldierGun& shotgun = *byKind[Bullettype::Shotgun];
    EXPECT_GT(sniper.range, rifle.range);
    EXPECT_LT(sniper.spread, rifle.spread);
    EXPECT_GT(sniper.timeBetweenVolleys, rifle.timeBetweenVolleys);
    EXPECT_GT(smg.shotsPerBurst, rifle.shotsPerBurst);
    EXPECT_LT(smg.timeBetweenShots, rifle.timeBetweenShots);
    EXPECT_LT(shotgun.range, smg.range);
    EXPECT_GT(shotgun.spread, smg.spread);
    EXPECT_GT(sniper.Playerdamageval[3], rifle.Playerdamageval[3]) << "one aimed shot weighs more than a round of a burst";
}

// Cloned into a running world, a soldier stands on its own: its labels and
// references point into its own copy, not into the template's tree.
TEST_F(SquadTemplates, AClonedSoldierOwnsItsParts) {
    GameObject* a = world.instantiate("AIplayer1");
    GameObject* b = world.instantiate("AIplayer1");
    ASSERT_TRUE(a && b);
    for (GameObject* s : {a, b}) {
        auto* health = s->getComponent<SoldierHealth>();
        ASSERT_TRUE(health && health->AiNumberCount);
        EXPECT_TRUE(health->AiNumberCount->transform().isChildOf(s->transform()));
        auto* gun = s->getComponent<SoldierGun>();
        EXPECT_TRUE(gun->muzzle->transform().isChildOf(s->transform()));
        EXPECT_EQ(gun->_AIpropertiesref.get(), s->getComponent<AIproperties>());
    }
}

// Every level scene is ready for squads: a registry whose sight lines stop at
// crates, soldiers and the player, the player's body on the hunted side and
// hittable by a soldier's shot once soldiers are about (and in a scripted
// mission not even then), and the effect pool stocked with what squad guns
// fire.
TEST_F(SquadTemplates, EveryLevelSceneIsReadyForSquads) {
    struct Case {
        int level;
        bool squads;
    };
    // A squad level and a scripted one in each theme.
    const Case cases[] = {{5, true}, {1, false}, {6, true}, {2, false}, {7, true}, {3, false}};
    UIcontrol::isCareerMode = true;
    for (const Case& c : cases) {
        const int theme = content::kCareerTheme[size_t(c.level - 1)];
        SCOPED_TRACE(fmt::format("career level {}, Theme_{}", c.level, theme));
        LevelselectionPage::CurrentLevel = c.level;
        ASSERT_TRUE(world.scenes().load(fmt::format("Theme_{}", theme)));
        driver.advanceFrames(3);

        auto* squads = engine::SquadController::of(world);
        ASSERT_NE(squads, nullptr);
        EXPECT_TRUE(squads->targetLayerMask & layers::maskOf(0)) << "crates and ground block a sight line";
        EXPECT_TRUE(squads->targetLayerMask & layers::maskOf(layers::kSquadBody));
        EXPECT_TRUE(squads->targetLayerMask & layers::maskOf(layers::kUnhittable)) << "the player's hit area";

        auto* player = world.findObjectsOfType<playercontroller>().at(0);
        auto* record = player->gameObject().getComponent<engine::SquadTarget>();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->teamId, 2);
        EXPECT_EQ(record->alliedTeams, (std::vector<int>{2}));
        EXPECT_EQ(record->enemyTeams, (std::vector<int>{0, 1, 3}));
        EXPECT_TRUE(record->isFiled());
        const float chest = record->aimPosition().y - player->transform().position().y + 1;  // above the feet
        EXPECT_GT(chest, 1.1f);
        EXPECT_LT(chest, 1.5f);
        EXPECT_EQ(squads->TargetCount(2), 1);

        // A soldier's shot, cast as his gun casts it, meets the player's body
        // where soldiers hunt him, and nothing where none do.
        engine::Physics::syncTransforms();
        const Vector3 muzzle = player->transform().position() + Vector3{0, 0.3f, 10};
        const Vector3 way = engine::math::normalized(record->aimPosition() - muzzle);
        engine::RaycastHit hit;
        const bool met = engine::Physics::raycast(muzzle, way, 100, squads->targetLayerMask, hit) &&
                         hit.gameObject.get() == &player->gameObject();
        EXPECT_EQ(met, c.squads);
        if (met) {
            EXPECT_TRUE(hit.gameObject->compareTag(tags::kPlayer));
        }

        ASSERT_TRUE(Poolmanager::Obj);
        Poolmanager& pool = *Poolmanager::Obj;
        for (EffectType t : {EffectType::Riflebullets, EffectType::shotgn, EffectType::smg, EffectType::sniper}) {
            engine::Ref<GameObject> bullet = pool.GetPoolobject(pool.GetEffectIndex(t));
            ASSERT_TRUE(bullet) << int(t);
            EXPECT_NE(bullet->getComponent<SoldierBullet>(), nullptr) << int(t);
        }
        for (EffectType t : {EffectType::granade1, EffectType::granade2}) {
            engine::Ref<GameObject> grenade = pool.GetPoolobject(pool.GetEffectIndex(t));
            ASSERT_TRUE(grenade) << int(t);
            EXPECT_NE(grenade->getComponent<SoldierGrenade>(), nullptr) << int(t);
        }
        for (EffectType t : {EffectType::hiteffect, EffectType::muzzleeffect, EffectType::Explosion1})
            EXPECT_TRUE(pool.GetPoolobject(pool.GetEffectIndex(t))) << int(t);
        world.scenes().load("Menu");
        driver.advanceFrames(2);
    }
}
