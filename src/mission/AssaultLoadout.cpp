#include "mission/AssaultLoadout.h"

#include "platform/core/Log.h"
#include "player/GenericShooter_Assault.h"
#include "player/RayCastFire_Assault.h"
#include "player/playercontroller.h"
#include "player/raycastfire.h"

ENGINE_CLASS_TABLE(AssaultLoadout,
                   b.field("Damage", &AssaultLoadout::Damage).op("ArmAssaultRifle", &AssaultLoadout::ArmAssaultRifle))

// The mission's switch-on is the moment: the body has armed the menu's gun
// when it was created, and no shot has been fired yet.
void AssaultLoadout::onEnable() {
    if (!armed_ && playercontroller::Obj) armed_ = ArmAssaultRifle();
}

// A scene that has the mission on before the player exists gets its rifle
// once everything is there.
void AssaultLoadout::onFirstRun() {
    if (!armed_) armed_ = ArmAssaultRifle();
}

bool AssaultLoadout::ArmAssaultRifle() {
    playercontroller* body = playercontroller::Obj.get();
    if (!body) {
        engine::Log::error("{}: no player to hand the assault rifle to", gameObject().name());
        return false;
    }
    auto* rifle = body->gameObject().getComponentInChildren<GenericShooter_Assault>(true);
    if (!rifle) {
        engine::Log::error("{}: the player's rig carries no assault rifle; the mission is played with the menu's gun",
                           gameObject().name());
        return false;
    }
    engine::GameObject& gun = rifle->gameObject();
    // One rifle runs in a mission: the menu's would fire beside it on the same trigger.
    for (const auto& other : body->Allguns)
        if (other && other.get() != &gun) other->setActive(false);
    gun.setActive(true);

    body->Assignweapondamagevalue = Damage;
    // The resolver takes the body's damage when it first runs, which may
    // have been before this mission came on.
    if (raycastfire* resolver = raycastfire::_instance.get()) resolver->Damagevalue = Damage;
    // The holes of the spray come with the rifle; the sniper's shots leave none.
    if (rifle->rayfirer)
        if (auto* holes = rifle->rayfirer->getComponent<RayCastFire_Assault>()) holes->setEnabled(true);
    return true;
}
