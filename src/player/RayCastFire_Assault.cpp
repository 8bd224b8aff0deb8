#include "player/RayCastFire_Assault.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "player/SurfaceAlign.h"
#include "player/playercontroller.h"
#include "state/LayersAndTags.h"

engine::Ref<RayCastFire_Assault> RayCastFire_Assault::myScript;

namespace {
ENGINE_STATIC_FIELD(RayCastFire_Assault, myScript);
}  // namespace

ENGINE_CLASS_TABLE(RayCastFire_Assault, b.field("projectilecount", &RayCastFire_Assault::projectilecount)
                                            .field("inaccuracy", &RayCastFire_Assault::inaccuracy)
                                            .field("impactnormal", &RayCastFire_Assault::impactnormal)
                                            .op("fire", &RayCastFire_Assault::fire))

void RayCastFire_Assault::onCreate() { myScript = this; }

void RayCastFire_Assault::fire() {
    // The message reaches it switched off too: the rig carries it off in
    // every mission and the assault missions switch it on with the rifle.
    if (!enabled()) return;
    // Once the kill camera has begun, shots mark nothing, as they hurt nothing.
    if (playercontroller* body = playercontroller::Obj.get(); body && body->Finalbulletnow) return;
    const engine::Transform& t = transform();
    for (int i = 0; i < projectilecount; ++i) {
        // Not normalized: the spread is a square around the aim, as the
        // holes on a wall at any range show.
        const engine::Vector3 direction = t.forward() + t.up() * engine::Random::range(-inaccuracy, inaccuracy) +
                                          t.right() * engine::Random::range(-inaccuracy, inaccuracy);
        if (!engine::Physics::raycast(t.position(), direction, kRange, hit)) continue;
        engine::GameObject* target = hit.gameObject.get();
        // Characters, boards and balloons show their own hits.
        if (!target || !target->compareTag(tags::kUntagged)) continue;
        if (impactnormal.empty()) continue;
        engine::GameObject* decal = world().instantiate(impactnormal, hit.point, upAlong(hit.normal));
        if (!decal) continue;  // the template is missing; the error line says so once
        decal->transform().setParent(&target->transform());
        decal->setName(kDecalName);
    }
}
