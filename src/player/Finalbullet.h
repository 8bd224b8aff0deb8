#pragma once
// The camera that follows the last bullet to its target.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class Finalbullet : public engine::Component {
    ENGINE_COMPONENT(Finalbullet, engine::Component)
public:
    // World position of the victim.
    static engine::Vector3 Finalcharacterpos;
    // Local position of the shot origin at the last squad hit.
    static engine::Vector3 Finalcampos;
    // Local Euler angles of the shot origin at the last squad hit.
    static engine::Vector3 Finalcamrot;
    // The object the bullet steers toward.
    static engine::Ref<engine::GameObject> Hitobj;
    // The final-bullet sequence is running.
    static bool IsFinalBullet;
};
