#pragma once
// A small level for the props: ground, a mission controller with the HUD
// parts the props touch, and on demand the rifle's shot resolver looking
// along +z from the player's eye, and a player body standing at the origin.

#include <memory>
#include <string>

#include "content/PlayerRig.h"
#include "menus/LevelselectionPage.h"
#include "menus/Menupage.h"
#include "mission/UIcontrol.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/playercontroller.h"
#include "player/raycastfire.h"
#include "support/GameFixture.h"

namespace propstest {

inline const engine::Color kCrosshairStart{0, 0, 1, 1};
constexpr float kEyeHeight = 1.6f;

struct PropsFixture : testsupport::GameFixture {
    UIcontrol* ui = nullptr;
    engine::Text* label = nullptr;
    engine::Image* crosshair = nullptr;
    engine::GameObject* failBanner = nullptr;
    engine::Text* failText = nullptr;
    engine::AudioSource* sounds = nullptr;
    engine::GameObject* rayOrigin = nullptr;
    playercontroller* body = nullptr;

    PropsFixture() {
        // Career level 1 after its tutorial: no briefing pauses the game.
        UIcontrol::isCareerMode = true;
        Menupage::IsSolomode = true;
        LevelselectionPage::CurrentLevel = 1;
        engine::Prefs::setInt("Help", 1);
    }
    ~PropsFixture() override { engine::Physics::resetLayerCollisions(); }

    engine::GameObject& ground(float size = 60) {
        engine::GameObject& g = world.createObject("Ground");
        g.addComponent<engine::BoxCollider>()->size = {size, 1, size};
        g.transform().setPosition({0, -0.5f, 0});
        return g;
    }

    UIcontrol& missionController() {
        engine::GameObject& hud = world.createObject("HUD");
        label = world.createObject("AiRandomIndex", &hud).addComponent<engine::Text>();
        crosshair = world.createObject("Crosshair", &hud).addComponent<engine::Image>();
        crosshair->colour = kCrosshairStart;
        failBanner = &world.createObject("LevelFailMessage", &hud);
        failText = world.createObject("LevelFailMessagetext", failBanner).addComponent<engine::Text>();
        failBanner->setActive(false);
        sounds = world.createObject("Sounds", &hud).addComponent<engine::AudioSource>();
        sounds->playOnAwake = false;
        auto owned = std::make_unique<UIcontrol>();
        ui = owned.get();
        ui->AiRandomIndex = label;
        ui->Crosshair = crosshair;
        ui->LevelFailMessage = failBanner;
        ui->LevelFailMessagetext = failText;
        ui->Othersoundsource = sounds;
        for (int i = 0; i < 10; ++i) ui->Othersoundclips.push_back(engine::AudioClips::add("props" + std::to_string(i), 1));
        hud.addComponent(std::move(owned));
        return *ui;
    }

    // The resolver on the look camera at eye height over `at`, looking along
    // +z. The body it needs is a bystander here, switched off.
    raycastfire& resolver(engine::Vector3 at = {0, 0, 0}) {
        engine::GameObject& holder = world.createObject("PlayerStandIn");
        holder.setActive(false);
        body = holder.addComponent<playercontroller>();
        playercontroller::Obj = body;
        engine::GameObject& eye = world.createObject("LookCamera");
        eye.transform().setPosition(at + engine::Vector3{0, kEyeHeight, 0});
        auto* cam = eye.addComponent<engine::Camera>();
        rayOrigin = &world.createObject("RayOrigin", &eye);
        auto r = std::make_unique<raycastfire>();
        r->Cam = cam;
        auto* resolver = static_cast<raycastfire*>(rayOrigin->addComponent(std::move(r)));
        return *resolver;
    }
    void shoot() {
        engine::Physics::syncTransforms();
        rayOrigin->sendMessage("fire");
    }

    // A player body as the rig builds it, standing at `at`: a capsule with the
    // player's tag and the look camera's rig animator.
    playercontroller& playerBody(engine::Vector3 at = {0, 1, 0}, const std::string& name = "Player") {
        content::registerPlayerTemplates();
        engine::GameObject& o = world.createObject(name);
        o.setTag("Player");
        o.setLayer(9);
        o.transform().setPosition(at);
        auto* cc = o.addComponent<engine::CharacterController>();
        cc->height = 1.8f;
        cc->radius = 0.4f;
        engine::GameObject& look = world.createObject("LookCamera", &o);
        look.transform().setLocalPosition({0, 0.7f, 0});
        auto made = std::make_unique<engine::Animator>();
        made->controller = "PlayerCameraRig";  // before it is created, which binds it
        auto* rig = static_cast<engine::Animator*>(look.addComponent(std::move(made)));
        auto* player = o.addComponent<playercontroller>();
        player->mycamera = &look;
        player->Playercamanim = rig;
        player->WeaponDamagevalues = {10};
        body = player;
        return *player;
    }
};

}  // namespace propstest
