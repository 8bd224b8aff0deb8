#pragma once
// The running game: every scene object, the clock, the frame loop and the
// services the components reach through it. One world is current at a time
// (the game has one; each test makes its own).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DelayedCalls.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Subsystem.h"

namespace engine {

class World {
public:
    static constexpr double kPhysicsStep = 0.02;
    // A frame longer than this many steps drops the rest of its physics
    // backlog rather than stalling to catch up.
    static constexpr int kMaxPhysicsStepsPerFrame = 17;
    static constexpr SceneId kKeptScene = 0;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The newest world still alive. Without one, current() writes an error
    // line and throws std::logic_error: engine calls that need a world made
    // outside of one are a programming error, and a made-up world would hide it.
    static World& current();
    static World* currentOrNull();

    // ---- objects ---------------------------------------------------------------
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Copies a tree with its components and their fields; references into
    // the copied tree are re-pointed into the copy. Null parent: a root of the
    // active scene.
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    // Template by name; null (and an error line) when none is registered.
    GameObject* instantiate(std::string_view templateName);
    GameObject* instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    // The template's own tree (built on first use, never active).
    GameObject* prototype(std::string_view templateName);

    // Takes effect at the end of this frame, or after `delay` scaled seconds.
    void destroy(GameObject& object, double delay = 0);
    void destroy(Component& component, double delay = 0);
    // The root of `object` survives scene loads.
    void keepAcrossLoads(GameObject& object);

    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // Active objects only, in scene order; inactive subtrees are not walked.
    template <class T>
    T* findObjectOfType() const {
        for (GameObject* r : roots_)
            if (T* t = r->getComponentInChildren<T>(false)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (GameObject* r : roots_) r->collectInChildren<T>(out, false);
        return out;
    }
    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // ---- clock -------------------------------------------------------------------
    // Inside a physics step these read the step's values.
    double time() const { return inPhysicsStep_ ? physicsTime_ : time_; }
    double deltaTime() const { return inPhysicsStep_ ? kPhysicsStep : delta_; }
    double unscaledTime() const { return unscaledTime_; }
    double unscaledDeltaTime() const { return unscaledDelta_; }
    double timeScale() const { return timeScale_; }
    void setTimeScale(double scale);
    long long frameCount() const { return frameCount_; }
    bool inFrame() const { return inFrame_; }
    bool inPhysicsStep() const { return inPhysicsStep_; }

    // One whole frame of `dt` unscaled seconds.
    void frame(double dt);

    // ---- services ------------------------------------------------------------------
    SceneManager& scenes() { return scenes_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    RoutineScheduler& routines() { return routines_; }
    void addSubsystem(Subsystem& s);
    void removeSubsystem(Subsystem& s);
    // Services that live exactly as long as the world (physics, navigation):
    // made on first use from `T(World&)`, taking part in the frame loop, and
    // destroyed after every object, so components can still reach them while
    // the world tears down.
    // A service is found by its exact class.
    template <class T>
    T& service() {
        if (T* t = findService<T>()) return *t;
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        services_.push_back({serviceKey<T>(), std::move(owned)});
        addSubsystem(ref);
        return ref;
    }
    template <class T>
    T* findService() const {
        for (const Service& s : services_)
            if (s.key == serviceKey<T>()) return static_cast<T*>(s.service.get());
        return nullptr;
    }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // ---- for the engine's own classes -------------------------------------------------
    void detachFromParent(GameObject& o);
    void attachToParent(GameObject& o);
    void hierarchyChanged(GameObject& o);
    void orderChanged() {
        orderDirty_ = true;
        ++structureStamp_;
    }
    // Changes whenever an object or component may have come, gone, moved in
    // the hierarchy, been switched on or off or asked to be destroyed: a
    // cache of anything those decide holds while it reads the same.
    uint64_t structureStamp() const { return structureStamp_; }
    int rootIndex(const GameObject& o) const;
    void setRootIndex(GameObject& o, int index);
    void refreshActive(GameObject& o);
    void componentAttached(Component& c);
    void componentEnabledChanged(Component& c);
    void queueStart(Component& c);
    GameObject& createPrototypeRoot(std::string name);
    // Scene switches: destroys every root not kept across loads, callbacks included.
    void unloadSceneObjects();
    void beginBuild() { ++buildDepth_; }
    void endBuild() { --buildDepth_; }
    bool building() const { return buildDepth_ > 0; }
    SceneId activeSceneId() const { return activeScene_; }
    void setActiveSceneId(SceneId id) { activeScene_ = id; }
    // Callbacks go through here so that a throwing component writes an error
    // line instead of taking the game down.
    template <class F>
    static void guarded(Component& c, const char* what, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            reportFailure(c, what, e.what());
        } catch (...) {
            reportFailure(c, what, "unknown exception");
        }
    }

private:
    // One address per service class, without RTTI.
    template <class T>
    static const void* serviceKey() {
        static constexpr char key = 0;
        return &key;
    }
    struct Service {
        const void* key;
        std::unique_ptr<Subsystem> service;
    };

    static void reportFailure(Component& c, const char* what, const char* message);
    void rebuildOrder();
    void collectOrder(GameObject& o);
    void runStarts();
    template <class F>
    void forEachRunning(const char* what, const std::vector<Component*>& order, F&& f);
    void endOfFrame();
    void destroyNow(GameObject& o);
    void destroyComponentNow(Component& c);
    void collectSubtree(GameObject& o, std::vector<GameObject*>& out);
    void markDestroying(GameObject& o);
    void releaseObject(GameObject& o);
    void awaken(Component& c);
    GameObject& cloneTree(const GameObject& src, Transform* parent, RefRemap& map,
                          std::vector<std::pair<Component*, const Component*>>& pairs);

    std::vector<std::unique_ptr<GameObject>> objects_;  // owner of every object
    std::vector<GameObject*> roots_;                    // scene roots in scene order
    std::vector<GameObject*> prototypeRoots_;
    // Scene components depth first, one list per frame callback, holding only
    // the components whose class implements it; rebuilt together when dirty.
    std::vector<Component*> frameOrder_;
    std::vector<Component*> physicsStepOrder_;
    std::vector<Component*> lateFrameOrder_;
    bool orderDirty_ = true;
    uint64_t structureStamp_ = 0;
    std::vector<Handle> pendingStarts_;
    std::vector<Handle> destroyQueue_;
    struct DelayedDestroy {
        Handle target;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Subsystem*> subsystems_;
    std::vector<Service> services_;
    std::vector<std::pair<std::string, GameObject*>> prototypes_;

    DelayedCalls delayedCalls_;
    RoutineScheduler routines_;
    SceneManager scenes_;

    double time_ = 0, delta_ = 0, unscaledTime_ = 0, unscaledDelta_ = 0;
    double physicsTime_ = 0, physicsAccumulator_ = 0;
    double timeScale_ = 1;
    long long frameCount_ = 0;
    bool inFrame_ = false;
    bool inPhysicsStep_ = false;
    bool quitRequested_ = false;
    int buildDepth_ = 0;
    SceneId activeScene_ = 1;
};

}  // namespace engine
