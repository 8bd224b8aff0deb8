/*
 * Adds the game's pooled explosion to the squad grenade's detonation and logs each player collider
 * found inside the blast radius; no damage is dealt here.
 */
#include "enemies/SoldierGrenade.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/Poolmanager.h"
#include "player/playercontroller.h"

ENGINE_CLASS_TABLE(SoldierGrenade, (void)b)

void SoldierGrenade::onDisable() {
    SquadGrenade::onDisable();
    if (gameObject().activeSelf()) gameObject().setActive(false);
}

void SoldierGrenade::OnDetonate() {
    const engine::Vector3 centre = transform().position();
    if (Poolmanager* pool = Poolmanager::Obj.get()) {
        engine::Ref<engine::GameObject> blast = pool->GetPoolobject(pool->GetEffectIndex(EffectType::Explosion1));
        if (blast) blast->transform().setPosition(centre);
    }
    // The explosion is placed before this test, so a grenade with radius 0 still shows its blast.
    // Written as a negation, the test also turns away a NaN radius.
    if (!(radius > 0)) return;
    for (engine::Collider* c : engine::PhysicsWorld::of(world()).overlapSphere(centre, radius, damageMask))
        if (c && playercontroller::PlayerObjectOf(c->gameObject())) engine::Log::info("Exists in this...");
}
