#pragma once
// Bullet holes for the assault rifle's spray. It sits beside the shot
// resolver on the ray origin and acts on the same "fire" message: the
// resolver decides what a shot hurts, this only marks plain scenery where
// the spread rays land. Its holes are made per shot and ride along with what
// they hit; the template removes each one after a while. Switched off it
// leaves no holes, though the message still reaches it.

#include <string>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"

class RayCastFire_Assault : public engine::Component {
    ENGINE_COMPONENT(RayCastFire_Assault, engine::Component)
public:
    static engine::Ref<RayCastFire_Assault> myScript;

    static constexpr const char* kDecalName = "BulletShot";
    static constexpr float kRange = 500;

    int projectilecount = 1;
    // Fixed: the rifle's aim does not narrow the holes' spread.
    float inaccuracy = 0.1f;
    std::string impactnormal;  // decal template, by name
    engine::RaycastHit hit;

    void onCreate() override;

    // ---- operations ---------------------------------------------------------------
    void fire();
};
