#pragma once
// The inverse-kinematics pass: after every frame's late updates, each
// component on an object whose Animator is running gets onIKPass(layer) for
// each of that Animator's IK layers. The world owns it: the first Animator
// created asks for it (world.service).

#include "platform/core/Subsystem.h"

namespace engine {

class World;

class AnimationSystem : public Subsystem {
public:
    explicit AnimationSystem(World& world) : world_(world) {}
    void ikPass() override;

private:
    World& world_;
};

}  // namespace engine
