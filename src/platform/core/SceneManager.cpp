/*
 * Keeps a process-wide table of scenes and replaces the active one when a frame ends. A load only
 * records a request; endOfFrame() carries it out, so the old scene is not unloaded in the middle
 * of the code that asked. The switch unloads the old objects, lets the scene's builder fill the
 * world, refreshes the new roots and then calls the handlers. An asynchronous request takes the
 * same path once its progress has been counted up.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <deque>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {
namespace {

// Deque: registered entries keep their address, pending loads point at them.
std::deque<SceneInfo>& registry() {
    // Built on first use, so scenes can be registered from static initializers whatever order
    // those run in.
    static std::deque<SceneInfo> scenes;
    return scenes;
}

}  // namespace

void SceneManager::registerScene(std::string name, int buildIndex, SceneBuilder builder) {
    for (SceneInfo& s : registry())
        if (s.name == name) {
            // Overwritten in place, so a pending load that points at this entry uses the new
            // builder.
            s.buildIndex = buildIndex;
            s.builder = std::move(builder);
            return;
        }
    registry().push_back(SceneInfo{std::move(name), buildIndex, std::move(builder)});
}

const SceneInfo* SceneManager::findScene(std::string_view name) {
    for (const SceneInfo& s : registry())
        if (s.name == name) return &s;
    return nullptr;
}

const SceneInfo* SceneManager::findScene(int buildIndex) {
    // Scenes registered with a negative index, such as the default -1, can be loaded by name only.
    if (buildIndex < 0) return nullptr;
    for (const SceneInfo& s : registry())
        if (s.buildIndex == buildIndex) return &s;
    return nullptr;
}

void SceneManager::clearRegistry() { registry().clear(); }

namespace {

template <class Key>
const SceneInfo* findOrReport(const Key& key) {
    const SceneInfo* s = SceneManager::findScene(key);
    if (!s) {
        if constexpr (std::is_same_v<Key, int>) Log::error("cannot load scene with build index {}: no such scene", key);
        else Log::error("cannot load scene \"{}\": no such scene", key);
    }
    return s;
}

}  // namespace

bool SceneManager::load(std::string_view name) {
    const SceneInfo* s = findOrReport(name);
    if (s) request(s, false);
    return s != nullptr;
}

bool SceneManager::load(int buildIndex) {
    const SceneInfo* s = findOrReport(buildIndex);
    if (s) request(s, false);
    return s != nullptr;
}

std::shared_ptr<const AsyncLoad> SceneManager::loadAsync(std::string_view name) {
    const SceneInfo* s = findOrReport(name);
    return s ? request(s, true) : nullptr;
}

std::shared_ptr<const AsyncLoad> SceneManager::loadAsync(int buildIndex) {
    const SceneInfo* s = findOrReport(buildIndex);
    return s ? request(s, true) : nullptr;
}

std::shared_ptr<AsyncLoad> SceneManager::request(const SceneInfo* scene, bool async) {
    // The latest request wins; one that it replaces never completes.
    pending_ = scene;
    pendingAsync_ = async;
    pendingOp_ = std::make_shared<AsyncLoad>();
    pendingOp_->scene_ = scene->name;
    return pendingOp_;
}

void SceneManager::endOfFrame() {
    if (!pending_) return;
    // Progress reads 0.3, 0.6 and 0.9 after three calls, and the fourth switches. The clamp makes
    // the third step land on 0.9f itself whatever the rounding of the sums.
    if (pendingAsync_ && pendingOp_->progress_ < 0.9f) {
        // Loading "happens" over three frames, then the switch.
        pendingOp_->progress_ = std::min(0.9f, pendingOp_->progress_ + 0.3f);
        return;
    }
    const SceneInfo* scene = pending_;
    auto op = pendingOp_;
    // Cleared before the switch, so a load requested by the builder or a handler survives as a new
    // request for a later frame end.
    pending_ = nullptr;
    pendingOp_.reset();
    switchTo(*scene);
    op->progress_ = 1;
    op->done_ = true;
}

void SceneManager::switchTo(const SceneInfo& scene) {
    world_.unloadSceneObjects();
    activeName_ = scene.name;
    activeIndex_ = scene.buildIndex;
    world_.setActiveSceneId(nextScene_++);
    world_.beginBuild();
    try {
        // A builder that throws a standard exception does not cancel the switch: the name, index
        // and scene id stay set, and endBuild() and the handlers still run.
        if (scene.builder) scene.builder(world_);
    } catch (const std::exception& e) {
        Log::error("building scene \"{}\" failed: {}", scene.name, e.what());
    }
    world_.endBuild();
    // Every object of the new scene is created and enabled before any first run.
    std::vector<GameObject*> roots;
    for (GameObject* r : world_.roots())
        if (r->scene() == world_.activeSceneId()) roots.push_back(r);
    // Handles instead of pointers: if refreshing one root destroys another, the later one resolves
    // to null and is skipped.
    std::vector<Handle> handles;
    for (GameObject* r : roots) handles.push_back(r->handle());
    for (Handle h : handles)
        if (auto* r = dynamic_cast<GameObject*>(Object::resolve(h))) world_.refreshActive(*r);

    // Handlers may add or remove handlers while they run, which would break iteration over the
    // live list. One added now is first called on the next switch.
    std::vector<Handler> copy = handlers_;
    for (const Handler& h : copy) {
        if (h.owned && !Object::resolve(h.owner)) continue;
        try {
            h.fn(activeName_, activeIndex_);
        } catch (const std::exception& e) {
            Log::error("scene-loaded handler failed: {}", e.what());
        }
    }
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [](const Handler& h) { return h.owned && !Object::resolve(h.owner); }),
                    handlers_.end());
}

int SceneManager::onSceneLoaded(std::function<void(const std::string&, int)> handler, Component* owner) {
    int id = nextHandler_++;
    // The flag tells a handler that never had an owner, which stays until removed, from one whose
    // owner is gone.
    handlers_.push_back(Handler{id, std::move(handler), owner ? owner->handle() : Handle{}, owner != nullptr});
    return id;
}

void SceneManager::removeSceneLoaded(int id) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [&](const Handler& h) { return h.id == id; }),
                    handlers_.end());
}

}  // namespace engine
