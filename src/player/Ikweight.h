#pragma once
// Holds a character's hands on its gun's hand targets during the
// inverse-kinematics pass and bends the chest and head by a fixed offset,
// so a soldier aims along its weapon.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

namespace engine {
class Animator;
}  // namespace engine

class Ikweight : public engine::Component {
    ENGINE_COMPONENT(Ikweight, engine::Component)
public:
    engine::Ref<engine::Animator> Anim;  // humanoid
    engine::Ref<engine::GameObject> Spine;  // its chest bone, found when it first runs
    engine::Ref<engine::GameObject> righhandpos;
    engine::Ref<engine::GameObject> Lefthandpos;
    engine::Vector3 offset{0};  // Euler angles for the chest and head

    void onFirstRun() override;
    void onIKPass(int layer) override;
};
