#pragma once
// The inverse-kinematics pass: after every frame's late updates, each
// component on an object whose Animator is running gets onIKPass(layer) for
// each of that Animator's IK layers. The world owns it: the first Animator
// created asks for it (world.service).
//
// Animators sign in while enabled, so the pass costs what is running, not
// the size of the scene: a level holds every mission's characters at once.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"

namespace engine {

class Animator;
class Component;
class World;

class AnimationSystem : public Subsystem {
public:
    explicit AnimationSystem(World&) {}
    static AnimationSystem& of(World& world);

    void ikPass() override;

    void add(Animator& animator);
    void remove(Animator& animator);

private:
    // In the order they were enabled, which is scene order for a loaded scene.
    std::vector<Ref<Animator>> enabled_;
    // Kept between passes for their capacity only; empty outside a pass.
    std::vector<Ref<Animator>> animatorsScratch_;
    std::vector<Ref<Component>> receiversScratch_;
    std::vector<int> layersScratch_;
};

}  // namespace engine
