#pragma once
// A mission with squad soldiers built in code: the mission controller (its
// failure text readable), the scene's squad controller, the player's body
// (switched off: it only has to be there, as the kill camera's owner and
// the one the labels face) and soldier templates registered under the
// game's names, each a full squad soldier: target record, brain, the game's
// health, properties and marker, sound, animation, aim, a gun, a body box
// and a head-and-neck box, the icon, the floating number and the health bar.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/AIproperties.h"
#include "enemies/CheckMapobject.h"
#include "enemies/CreateAIplayer.h"
#include "enemies/HitBox.h"
#include "enemies/SoldierGun.h"
#include "enemies/SoldierHealth.h"
#include "menus/LevelselectionPage.h"
#include "menus/Menupage.h"
#include "mission/UIcontrol.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/squad/Squad.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/playercontroller.h"
#include "state/LayersAndTags.h"
#include "support/GameFixture.h"

namespace squadsoldiertest {

using engine::GameObject;
using engine::Vector3;

inline const Vector3 kPlayerAt{0, 1, -40};
inline const char* const kSoloTemplates[] = {"AIplayer1", "AIplayer2", "AIplayer3", "AIplayer4", "AIplayer5"};

inline GameObject& child(GameObject& parent, const char* name) {
    return parent.world().createObject(name, &parent);
}

// One squad soldier as the game's templates make it, in the solo teams (the
// enemy side, team 1).
inline void buildSquadSoldier(GameObject& root) {
    auto* record = root.addComponent<engine::SquadTarget>();
    record->teamId = 1;
    record->alliedTeams = {1};
    record->enemyTeams = {0, 2, 3};
    root.addComponent<engine::SquadBrain>();
    auto* health = root.addComponent<SoldierHealth>();
    auto* properties = root.addComponent<AIproperties>();
    auto* marker = root.addComponent<CheckMapobject>();
    root.addComponent<engine::AudioSource>()->playOnAwake = false;
    root.addComponent<engine::SquadSound>();
    root.addComponent<engine::SquadAnimation>();
    root.addComponent<engine::SquadAimRotation>();

    GameObject& model = child(root, "Model");
    properties->AIanim = model.addComponent<engine::Animator>();

    auto part = [&](const char* name, Vector3 at, Vector3 size, engine::SquadBodyPart kind, float multiplier) {
        GameObject& p = child(root, name);
        p.setLayer(layers::kSquadBody);
        p.setTag(tags::kSquadHitBox);
        p.transform().setLocalPosition(at);
        p.addComponent<engine::BoxCollider>()->size = size;
        p.addComponent<engine::Rigidbody>()->isKinematic = true;
        auto* box = p.addComponent<HitBox>();
        box->bodyPart = kind;
        box->damageMultiplier = multiplier;
    };
    part("Body", {0, 1, 0}, {0.5f, 1, 0.3f}, engine::SquadBodyPart::Body, 1);
    part("NeckHead", {0, 1.7f, 0}, {0.3f, 0.4f, 0.3f}, engine::SquadBodyPart::Head, 2);

    GameObject& gun = child(root, "Gun");
    gun.transform().setLocalPosition({0, 1.4f, 0.3f});
    gun.addComponent<SoldierGun>();
    properties->Guneffects = &child(gun, "Guneffects");

    GameObject& icon = child(root, "Icon");
    icon.addComponent<engine::SpriteRenderer>();
    child(icon, "IconText").addComponent<engine::TextMesh>();
    marker->Iconobj = &icon;
    GameObject& number = child(root, "Nametext");
    number.transform().setLocalPosition({0, 2.3f, 0});
    health->AiNumberCount = number.addComponent<engine::TextMesh>();
    marker->Nametext = &number;
    GameObject& bar = child(root, "Healthbar");
    bar.transform().setLocalPosition({0, 2.6f, 0});
    marker->Healthbartransform = &bar;
    marker->Healthbarimg = child(bar, "Fill").addComponent<engine::Image>();
    GameObject& name = child(root, "Username");
    name.addComponent<engine::TextMesh>();
    marker->Usernametext = &name;
}

struct SquadMission : testsupport::GameFixture {
    UIcontrol* ui = nullptr;
    engine::Text* failText = nullptr;
    engine::Text* targetText = nullptr;
    engine::SquadController* squads = nullptr;
    playercontroller* player = nullptr;
    GameObject* playerObj = nullptr;

    SquadMission() {
        engine::Random::seed(5);
        UIcontrol::isCareerMode = true;
        Menupage::IsSolomode = true;
        LevelselectionPage::CurrentLevel = 4;
        for (const char* name : kSoloTemplates) engine::Templates::registerTemplate(name, buildSquadSoldier);
        engine::Templates::registerTemplate("AICharacter1", buildSquadSoldier);
        engine::Templates::registerTemplate("AICharacter2", buildSquadSoldier);

        GameObject& mission = world.createObject("Mission");
        mission.setActive(false);
        ui = mission.addComponent<UIcontrol>();
        failText = child(mission, "FailText").addComponent<engine::Text>();
        targetText = child(mission, "TargetText").addComponent<engine::Text>();
        ui->LevelFailMessagetext = failText;
        ui->Targettext = targetText;
        mission.setActive(true);

        squads = world.createObject("Squads").addComponent<engine::SquadController>();

        playerObj = &world.createObject("Player");
        playerObj->transform().setPosition(kPlayerAt);
        playerObj->setActive(false);
        player = playerObj->addComponent<playercontroller>();
        playercontroller::Obj = player;

        // The briefing holds the clock until the player closes it.
        driver.advanceSeconds(0.6);
        ui->CloseTargetPage();
        driver.advanceSeconds(0.6);
    }

    // A soldier made straight from a template, as the wave and free-world
    // controllers make theirs; it has run its first frame when this returns.
    AIproperties& soldier(Vector3 at, const char* templateName = "AIplayer1") {
        GameObject* o = world.instantiate(templateName, at, engine::math::identity());
        EXPECT_NE(o, nullptr);
        driver.advanceFrames(1);
        return *o->getComponent<AIproperties>();
    }

    // A spawner made inactive (so its fields are set first), then woken.
    CreateAIplayer& spawner(Vector3 at, void (*setUp)(CreateAIplayer&) = nullptr) {
        GameObject& o = world.createObject("Spawner");
        o.setActive(false);
        o.transform().setPosition(at);
        auto* s = o.addComponent<CreateAIplayer>();
        if (setUp) setUp(*s);
        o.setActive(true);
        return *s;
    }

    static SoldierHealth& health(AIproperties& s) { return *s._Healthscriptref; }
    static HitBox& bodyBox(AIproperties& s) { return *s.transform().find("Body")->gameObject().getComponent<HitBox>(); }

    // A rifle shot from the player, as the shot resolver delivers one.
    static void shoot(AIproperties& s, float damage = 1000) {
        bodyBox(s).ApplyDamage(damage, 0, engine::math::kForward, engine::Ref<AIproperties>(), true);
    }

    std::string failure() const { return failText->text; }
};

}  // namespace squadsoldiertest
