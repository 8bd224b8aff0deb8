#include "platform/anim/AnimationSystem.h"

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/World.h"

namespace engine {

AnimationSystem& AnimationSystem::of(World& world) { return world.service<AnimationSystem>(); }

void AnimationSystem::add(Animator& animator) {
    for (const Ref<Animator>& r : enabled_)
        if (r.get() == &animator) return;
    enabled_.emplace_back(&animator);
}

void AnimationSystem::remove(Animator& animator) {
    std::erase_if(enabled_, [&](const Ref<Animator>& r) { return !r || r.get() == &animator; });
}

void AnimationSystem::ikPass() {
    // Handles, not pointers: an IK callback may deactivate or destroy
    // anything, including the next animator in the list.
    std::vector<Ref<Animator>> animators;
    for (const Ref<Animator>& r : enabled_)
        if (r && !r->ikLayers.empty()) animators.push_back(r);

    std::vector<Ref<Component>> receivers;
    for (const Ref<Animator>& ref : animators) {
        Animator* a = ref.get();
        if (!a || !a->isActiveAndEnabled()) continue;
        std::vector<int> layers = a->ikLayers;
        receivers.clear();
        for (const auto& c : a->gameObject().components()) receivers.emplace_back(c.get());
        for (int layer : layers) {
            for (const Ref<Component>& r : receivers) {
                Component* c = r.get();
                if (!c || !c->isActiveAndEnabled()) continue;
                World::guarded(*c, "onIKPass", [&] { c->onIKPass(layer); });
            }
        }
    }
}

}  // namespace engine
