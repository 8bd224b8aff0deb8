#pragma once
// On each body collider of a civilian (tagged "Hitbox"): the label the HUD
// shows while the crosshair rests on it.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

namespace engine {
class Rigidbody;
}

class CheckCivilian : public engine::Component {
    ENGINE_COMPONENT(CheckCivilian, engine::Component)
public:
    // The collider's own body; looked up when created if the scene left it empty.
    engine::Ref<engine::Rigidbody> myRigidBody;

    void onCreate() override;

    void showNotToKillAI();
    // A push for the body one frame later. Nothing calls it today; it takes
    // two arguments, so it is not callable by name.
    void ApplyDamage(float force, engine::Vector3 direction);

private:
    engine::Routine Damage(float force, engine::Vector3 direction);
};
