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
    // anything, including the next animator in the list. The lists are the
    // pass's own while it runs and go back to the system after, so a frame
    // allocates nothing once the lists have grown; a pass started from
    // inside a callback simply starts with empty ones.
    std::vector<Ref<Animator>> animators = std::move(animatorsScratch_);
    std::vector<Ref<Component>> receivers = std::move(receiversScratch_);
    std::vector<int> layers = std::move(layersScratch_);
    animators.clear();
    for (const Ref<Animator>& r : enabled_)
        if (r && !r->ikLayers.empty()) animators.push_back(r);

    for (const Ref<Animator>& ref : animators) {
        Animator* a = ref.get();
        if (!a || !a->isActiveAndEnabled()) continue;
        // A callback may change the layers; this pass keeps the ones it began with.
        layers.assign(a->ikLayers.begin(), a->ikLayers.end());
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
    animators.clear();
    receivers.clear();
    animatorsScratch_ = std::move(animators);
    receiversScratch_ = std::move(receivers);
    layersScratch_ = std::move(layers);
}

}  // namespace engine
