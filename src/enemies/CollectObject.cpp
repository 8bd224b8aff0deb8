/*
 * Hands the player a fixed reward and then removes itself. A distance check each frame and the
 * trigger callback both lead to ObjectCollect, where collected_ lets only the first through. The
 * reward goes to the HUD controller, the store or a rifle, depending on the kind of pick-up.
 */
#include "enemies/CollectObject.h"

#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "player/GenericShooter_Assault.h"
#include "player/genericShooter.h"
#include "state/LayersAndTags.h"
#include "state/StoreManager.h"

ENGINE_CLASS_TABLE(CollectObject, b.field("_collectObejct", &CollectObject::_collectObejct)
                                      .field("HealthVal", &CollectObject::HealthVal)
                                      .field("Cash", &CollectObject::Cash)
                                      .field("ammo", &CollectObject::ammo)
                                      .field("player", &CollectObject::player)
                                      .op("ObjectCollect", &CollectObject::ObjectCollect))

void CollectObject::onFirstRun() {
    if (!player) player = world().findWithTag(tags::kPlayer);
}

void CollectObject::onFrame() {
    // Without a player reference only the trigger can take the pick-up, since that path goes by
    // the tag of whatever enters.
    if (!player || collected_) return;
    const float distance = engine::math::distance(transform().position(), player->transform().position());
    engine::Log::info(">>>>>>{}", distance);
    if (distance < kReach) ObjectCollect();
}

void CollectObject::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag(tags::kPlayer)) ObjectCollect();
}

void CollectObject::ObjectCollect() {
    if (collected_) return;
    collected_ = true;
    UIcontrol* ui = UIcontrol::Obj.get();
    switch (_collectObejct) {
        case CollectlableObject::Health:
            if (ui) ui->UpdateHealth(kHealthGiven);
            break;
        case CollectlableObject::Ammo: giveAmmunition(); break;
        case CollectlableObject::Cash:
            // The coins are credited even when there is no HUD to show them.
            StoreManager::ADDCOINS(kCoinsGiven);
            // The HUD's balance shows what he just picked up.
            if (ui) ui->CheckCash();
            break;
        case CollectlableObject::none: break;
    }
    // Reached for each kind, so an ammunition box that finds no rifle is used up as well.
    world().destroy(gameObject());
}

void CollectObject::giveAmmunition() {
    // The assault rifle takes it when the mission has one: it is the gun
    // that runs dry.
    genericShooter* rifle = GenericShooter_Assault::myScript.get();
    if (!rifle) rifle = genericShooter::myScript.get();
    if (!rifle) {
        engine::Log::warning("{}: no rifle to take {} rounds", gameObject().name(), kRoundsGiven);
        return;
    }
    // Added straight to the rifle's count, with no upper limit applied here; the display has to be
    // refreshed by hand afterwards.
    rifle->ammo += kRoundsGiven;
    rifle->UpdateAmmoCount();
}
