/*
 * Runs a tree of objects and components: it creates, copies, activates, steps and destroys them.
 * One call of frame starts new components, runs the physics steps that are due, then the per-frame
 * callbacks, and ends by carrying out queued destructions and the scene switch. Destruction
 * requests are normally queued, so pointers stay valid during a frame. Because callbacks may
 * change nearly anything, the code keeps handles and resolves them again after calling out. Edits
 * to the tree set orderDirty_, which makes the next pass rebuild its callback lists.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/ClassInfo.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"

namespace engine {
namespace {
// Every live world, oldest first; the last one is current. A list rather
// than a chain through each world, so that worlds can die in any order.
std::vector<World*>& liveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
}  // namespace

// Joining the end of the list makes the newest world the current one.
World::World() : scenes_(*this) { liveWorlds().push_back(this); }

World::~World() {
    // While it tears down, the dying world is the current one, so its
    // components' last callbacks reach their own world even when it is not
    // the newest.
    auto& worlds = liveWorlds();
    // Moved to the end, not just looked up, since the current world is the last in the list. It
    // leaves the list for good at the end of the destructor, and the newest of the others is
    // current again.
    worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
    worlds.push_back(this);
    // Scene objects go the ordinary way, so their components see onDisable
    // and onDestroy; a handler that makes new objects is caught by the loop.
    for (int guard = 0; guard < 8 && !roots_.empty(); ++guard) {
        std::vector<Handle> handles;
        for (GameObject* r : roots_) handles.push_back(r->handle());
        for (Handle h : handles)
            if (GameObject* o = GameObject::resolve(h)) destroyNow(*o);
    }
    routines_.clear();
    delayedCalls_.clear();
    // Services go last but one: objects are gone, the world is still whole.
    while (!services_.empty()) services_.pop_back();
    subsystems_.clear();
    roots_.clear();
    prototypeRoots_.clear();
    frameOrder_.clear();
    physicsStepOrder_.clear();
    lateFrameOrder_.clear();
    objects_.clear();
    worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
}

World& World::current() {
    World* w = currentOrNull();
    if (!w) {
        Log::error("no world is running");
        throw std::logic_error("no world is running");
    }
    return *w;
}

World* World::currentOrNull() {
    const auto& worlds = liveWorlds();
    return worlds.empty() ? nullptr : worlds.back();
}

void World::reportFailure(Component& c, const char* what, const char* message) {
    Log::error("{}.{} on \"{}\" failed: {}", c.classInfo().name(), what, c.gameObject().name(), message);
}

// ---- objects -----------------------------------------------------------------

GameObject& World::createObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *owned;
    o.storageIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        // A child made under a dying parent is marked as dying too, so its components are not
        // woken. The links are set directly: a new transform starts out stale, so nothing needs
        // invalidating.
        o.prototype_ = parent->prototype_;
        o.scene_ = parent->scene_;
        o.destroying_ = parent->destroying_;
        o.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&o.transform_);
    } else {
        o.scene_ = activeScene_;
        roots_.push_back(&o);
    }
    orderDirty_ = true;
    ++structureStamp_;
    // During a build the flag is left for refreshActive to settle once the tree is complete.
    if (!building() && !o.prototype_) o.activeInHierarchy_ = o.activeSelf_ && (!parent || parent->activeInHierarchy_);
    return o;
}

GameObject& World::createPrototypeRoot(std::string name) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *owned;
    o.storageIndex_ = objects_.size();
    // A prototype is owned by objects_ like the rest but is not listed in roots_, so searches,
    // frame passes and scene unloading do not reach it.
    o.prototype_ = true;
    objects_.push_back(std::move(owned));
    prototypeRoots_.push_back(&o);
    return o;
}

GameObject* World::prototype(std::string_view templateName) {
    // The prototype is built once per world and name; later calls return the same root.
    for (auto& [name, root] : prototypes_)
        if (name == templateName) return root;
    const TemplateBuilder* builder = Templates::find(templateName);
    if (!builder) return nullptr;
    GameObject& root = createPrototypeRoot(std::string(templateName));
    // While building, attached components are not woken, so the builder can fill in their fields
    // first.
    beginBuild();
    try {
        (*builder)(root);
    } catch (const std::exception& e) {
        Log::error("building template \"{}\" failed: {}", templateName, e.what());
    }
    endBuild();
    // Also reached after a builder has thrown: the tree as far as it got is kept and returned, and
    // the builder is not run again.
    prototypes_.emplace_back(std::string(templateName), &root);
    return &root;
}

GameObject& World::cloneTree(const GameObject& src, Transform* parent, RefRemap& map,
                             std::vector<std::pair<Component*, const Component*>>& pairs) {
    GameObject& dst = createObject(src.name_, parent ? &parent->gameObject() : nullptr);
    dst.tag_ = src.tag_;
    dst.layer_ = src.layer_;
    dst.activeSelf_ = src.activeSelf_;
    dst.transform_.copyLocalPose(src.transform_);
    // Links each source handle to its copy's handle, for objects here and for components below.
    // The remap in instantiate uses it to point references at the copies.
    map[src.handle()] = dst.handle();
    for (const auto& comp : src.components_) {
        if (comp->destroying_) continue;
        std::unique_ptr<Component> copy = comp->classInfo().create();
        if (!copy) {
            Log::error("cannot copy component {} of \"{}\": its class cannot be made by name", comp->classInfo().name(),
                       src.name_);
            continue;
        }
        copy->enabled_ = comp->enabled_;
        Component* raw = dst.attach(std::move(copy));
        map[comp->handle()] = raw->handle();
        // Fields are not copied yet: the pair is kept until the whole tree exists, because a field
        // may refer to an object that is cloned later.
        pairs.emplace_back(raw, comp.get());
    }
    for (Transform* child : src.transform_.children_) cloneTree(child->gameObject(), &dst.transform_, map, pairs);
    return dst;
}

GameObject& World::instantiate(const GameObject& original, Transform* parent) {
    return instantiate(original, original.transform().localPosition(), original.transform().localRotation(), parent);
}

GameObject& World::instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    beginBuild();
    RefRemap map;
    std::vector<std::pair<Component*, const Component*>> pairs;
    GameObject& root = cloneTree(original, parent, map, pairs);
    // Copying comes before remapping, because a copied reference still points into the original
    // tree, and copying afterwards would overwrite the corrected one.
    for (auto& [dst, src] : pairs)
        for (const FieldInfo* f : dst->classInfo().allFields()) f->copy(*dst, *src);
    for (auto& [dst, src] : pairs)
        for (const FieldInfo* f : dst->classInfo().allFields())
            if (f->remap) f->remap(*dst, map);
    // The pose given is a world pose, so under a parent the setters work out the local values. The
    // scale stays as copied from the original.
    root.transform_.setPosition(position);
    root.transform_.setRotation(rotation);
    endBuild();
    // Components wake only now, with fields, references and pose in place. Inside an enclosing
    // build they wait for that one to finish.
    if (!building()) refreshActive(root);
    return root;
}

GameObject* World::instantiate(std::string_view templateName) {
    GameObject* proto = prototype(templateName);
    if (!proto) {
        Log::error("no template named \"{}\"", templateName);
        return nullptr;
    }
    return &instantiate(*proto, nullptr);
}

GameObject* World::instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    GameObject* proto = prototype(templateName);
    if (!proto) {
        Log::error("no template named \"{}\"", templateName);
        return nullptr;
    }
    return &instantiate(*proto, position, rotation, parent);
}

void World::markDestroying(GameObject& o) {
    o.destroying_ = true;
    ++structureStamp_;
    // The whole subtree is marked at once, so awaken refuses its components from the moment of the
    // request, although the objects live on until the queue is drained.
    for (Transform* c : o.transform_.children_) markDestroying(c->gameObject());
}

void World::destroy(GameObject& o, double delay) {
    if (o.prototype_) {
        Log::error("template \"{}\" cannot be destroyed", o.name_);
        return;
    }
    if (delay > 0 && std::isfinite(delay)) {
        // Kept by handle, since the target may die sooner by another way. With time_ at 10 and a
        // delay of 2.5 it falls due at 12.5 of game time, so a time scale of 0 holds it back.
        delayedDestroys_.push_back({o.handle(), time_ + delay});
        return;
    }
    if (o.destroying_) return;
    markDestroying(o);
    // Only the top object is queued; its descendants go with it in destroyNow.
    destroyQueue_.push_back(o.handle());
}

void World::destroy(Component& c, double delay) {
    if (delay > 0 && std::isfinite(delay)) {
        delayedDestroys_.push_back({c.handle(), time_ + delay});
        return;
    }
    if (c.destroying_) return;
    c.destroying_ = true;
    ++structureStamp_;
    destroyQueue_.push_back(c.handle());
}

void World::keepAcrossLoads(GameObject& o) {
    // The mark goes on the whole tree from its root, because unloadSceneObjects looks at roots
    // only and destroys everything below those it picks.
    GameObject& root = o.transform_.root().gameObject();
    std::vector<GameObject*> subtree;
    collectSubtree(root, subtree);
    for (GameObject* g : subtree) g->scene_ = kKeptScene;
}

void World::collectSubtree(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (Transform* c : o.transform_.children_) collectSubtree(c->gameObject(), out);
}

void World::destroyNow(GameObject& o) {
    markDestroying(o);
    std::vector<GameObject*> subtree;
    collectSubtree(o, subtree);
    // Handles, not pointers, because a callback may remove other components of the subtree before
    // their turn.
    std::vector<Handle> comps;
    for (GameObject* g : subtree)
        for (auto& c : g->components_) comps.push_back(c->handle());
    // The whole subtree is disabled before anything in it gets onDestroy. The flag is cleared
    // before the call, so a callback that leads back here does not cause a second notification.
    for (Handle h : comps) {
        Component* c = Component::resolve(h);
        if (c && c->enableNotified_) {
            c->enableNotified_ = false;
            guarded(*c, "onDisable", [&] { c->onDisable(); });
        }
    }
    for (Handle h : comps) {
        Component* c = Component::resolve(h);
        if (c && c->created_) {
            c->created_ = false;
            guarded(*c, "onDestroy", [&] { c->onDestroy(); });
        }
    }
    // Done after the callbacks, so routines and delayed calls that onDisable or onDestroy started
    // are stopped as well.
    for (Handle h : comps) {
        Component* c = Component::resolve(h);
        if (!c) continue;
        if (c->routineCount_ > 0) routines_.stopAll(h);
        delayedCalls_.cancel(h);
    }
    // Children made by the callbacks above die with the rest.
    subtree.clear();
    collectSubtree(o, subtree);
    // Only the top is unlinked; the links inside the subtree disappear together with its objects.
    detachFromParent(o);
    for (GameObject* g : subtree) releaseObject(*g);
    orderDirty_ = true;
    ++structureStamp_;
}

void World::destroyComponentNow(Component& c) {
    ++structureStamp_;
    Handle h = c.handle();
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        guarded(c, "onDisable", [&] { c.onDisable(); });
    }
    if (c.created_) {
        c.created_ = false;
        guarded(c, "onDestroy", [&] { c.onDestroy(); });
    }
    if (c.routineCount_ > 0) routines_.stopAll(h);
    delayedCalls_.cancel(h);
    // The callbacks may already have removed this component, so it is looked up again before its
    // owner's list is touched.
    Component* live = Component::resolve(h);
    if (!live) return;
    auto& list = live->object_->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == live; }), list.end());
    orderDirty_ = true;
    ++structureStamp_;
}

void World::releaseObject(GameObject& o) {
    size_t index = o.storageIndex_;
    if (index >= objects_.size() || objects_[index].get() != &o) return;
    std::unique_ptr<GameObject> dying = std::move(objects_[index]);
    // The last object fills the gap, so removal does not shift the rest. Removing B from A, B, C,
    // D moves D to slot 1 and sets its storageIndex_ to 1. The order of objects_ therefore means
    // nothing; scene order comes from the roots and child lists.
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->storageIndex_ = index;
    }
    objects_.pop_back();
    // Destroyed only when objects_ is consistent again, so a destructor that reaches back into the
    // world finds no empty slot.
    dying.reset();
}

void World::unloadSceneObjects() {
    // The roots are gathered first, because destroyNow removes entries from roots_.
    std::vector<Handle> doomed;
    for (GameObject* r : roots_)
        if (r->scene_ != kKeptScene) doomed.push_back(r->handle());
    for (Handle h : doomed)
        if (GameObject* o = GameObject::resolve(h)) destroyNow(*o);
}

GameObject* World::find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view first = nameOrPath.substr(0, slash);
        // Several roots may share the first name; the search goes on to the next one when the rest
        // of the path is missing or inactive under this one.
        for (GameObject* r : roots_)
            if (r->activeInHierarchy_ && r->name_ == first)
                if (Transform* t = r->transform_.find(nameOrPath.substr(slash + 1));
                    t && t->gameObject().activeInHierarchy_)
                    return &t->gameObject();
        return nullptr;
    }
    std::vector<const GameObject*> stack;
    // Pushed in reverse, so the stack gives them back in scene order. With roots A and B, A is
    // popped first, and its children are then visited before B.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        if (!g->activeInHierarchy_) continue;
        if (g->name_ == nameOrPath) return const_cast<GameObject*>(g);
        const auto& kids = g->transform_.children_;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    // Collects every match although one is wanted; the first is the earliest in scene order.
    auto all = findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    // Active objects only, so an inactive subtree is not walked at all.
    std::vector<GameObject*> out;
    auto visit = [&](auto&& self, GameObject& g) -> void {
        if (!g.activeInHierarchy_) return;
        if (g.tag_ == tag) out.push_back(&g);
        for (Transform* c : g.transform_.children_) self(self, c->gameObject());
    };
    for (GameObject* r : roots_) visit(visit, *r);
    return out;
}

// ---- hierarchy -----------------------------------------------------------------

void World::detachFromParent(GameObject& o) {
    Transform& t = o.transform_;
    if (t.parent_) {
        auto& list = t.parent_->children_;
        list.erase(std::remove(list.begin(), list.end(), &t), list.end());
        t.parent_ = nullptr;
        // The cached world values came from the old parent. A caller that wants to keep the world
        // pose must read it before this, as setParent does.
        t.invalidate();
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &o), roots_.end());
        prototypeRoots_.erase(std::remove(prototypeRoots_.begin(), prototypeRoots_.end(), &o), prototypeRoots_.end());
    }
    orderDirty_ = true;
    ++structureStamp_;
}

void World::attachToParent(GameObject& o) {
    Transform& t = o.transform_;
    // Expects parent_ to be set already, and only adds the object to the matching list. The whole
    // subtree takes over the new parent's scene and prototype mark; an object that becomes a root
    // keeps its own.
    std::vector<GameObject*> subtree;
    collectSubtree(o, subtree);
    if (t.parent_) {
        t.parent_->children_.push_back(&t);
        GameObject& p = t.parent_->gameObject();
        for (GameObject* g : subtree) {
            g->scene_ = p.scene_;
            g->prototype_ = p.prototype_;
        }
    } else if (o.prototype_) {
        prototypeRoots_.push_back(&o);
    } else {
        roots_.push_back(&o);
    }
    orderDirty_ = true;
    ++structureStamp_;
}

void World::hierarchyChanged(GameObject& o) {
    orderDirty_ = true;
    ++structureStamp_;
    // setParent calls this last, so callbacks triggered by the new parent's active state already
    // see the final pose and lists.
    if (!building()) refreshActive(o);
}

int World::rootIndex(const GameObject& o) const {
    auto it = std::find(roots_.begin(), roots_.end(), &o);
    return it == roots_.end() ? 0 : static_cast<int>(it - roots_.begin());
}

void World::setRootIndex(GameObject& o, int index) {
    auto it = std::find(roots_.begin(), roots_.end(), &o);
    if (it == roots_.end()) return;
    roots_.erase(it);
    // Clamped after the removal: with four roots three remain, and 3 is the largest index, meaning
    // the end.
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, &o);
    orderDirty_ = true;
    ++structureStamp_;
}

// ---- activation ------------------------------------------------------------------

void World::refreshActive(GameObject& o) {
    ++structureStamp_;
    // Flags first for the whole subtree, so a callback sees a consistent
    // hierarchy; then the callbacks, each checked against the current state
    // because a callback may flip things again.
    std::vector<std::pair<Handle, bool>> changed;
    auto update = [&](auto&& self, GameObject& g, bool parentActive) -> void {
        bool now = !g.prototype_ && g.activeSelf_ && parentActive;
        if (now == g.activeInHierarchy_) {
            // It was inactive and stays so, which means nothing below it can be active either, and
            // the walk can stop.
            if (!now) return;
            // Already active: only components that never woke (added while a
            // scene or a copy was being built) need their callbacks.
            bool fresh = std::any_of(g.components_.begin(), g.components_.end(),
                                     [](auto& c) { return !c->created_ && !c->destroying_; });
            if (fresh) changed.emplace_back(g.handle(), true);
        } else {
            g.activeInHierarchy_ = now;
            changed.emplace_back(g.handle(), now);
        }
        for (Transform* c : g.transform_.children_) self(self, c->gameObject(), now);
    };
    GameObject* parent = o.transform_.parent_ ? &o.transform_.parent_->gameObject() : nullptr;
    update(update, o, parent ? parent->activeInHierarchy_ : true);

    for (auto& [h, nowActive] : changed) {
        GameObject* g = GameObject::resolve(h);
        if (!g || g->activeInHierarchy_ != nowActive) continue;
        std::vector<Handle> comps;
        for (auto& c : g->components_) comps.push_back(c->handle());
        for (Handle ch : comps) {
            Component* c = Component::resolve(ch);
            // Checked again for each component, because the callback before it may have switched
            // the object back or removed this component.
            if (!c || g->activeInHierarchy_ != nowActive) continue;
            if (nowActive) {
                awaken(*c);
            } else {
                if (c->enableNotified_) {
                    c->enableNotified_ = false;
                    guarded(*c, "onDisable", [&] { c->onDisable(); });
                }
                // Deactivating the object stops its components' routines. Disabling a single
                // component, in componentEnabledChanged, leaves them running.
                if (c->routineCount_ > 0) routines_.stopAll(ch);
            }
        }
    }
}

// Brings a component to life as far as its state allows: onCreate once, even when it is disabled,
// then onEnable, then a place in the queue for onFirstRun. Calling it again is harmless, because a
// flag guards each stage.
void World::awaken(Component& c) {
    if (c.destroying_ || c.object_->destroying_) return;
    if (!c.created_) {
        c.created_ = true;
        ++structureStamp_;
        guarded(c, "onCreate", [&] { c.onCreate(); });
    }
    // Read after onCreate has run, so a component that disables itself there, or deactivates its
    // object, gets no onEnable.
    if (c.enabled_ && !c.enableNotified_ && c.object_->activeInHierarchy_) {
        c.enableNotified_ = true;
        guarded(c, "onEnable", [&] { c.onEnable(); });
    }
    if (c.enabled_ && !c.started_) queueStart(c);
}

void World::componentAttached(Component& c) {
    orderDirty_ = true;
    ++structureStamp_;
    if (!building() && !c.object_->prototype_ && c.object_->activeInHierarchy_) awaken(c);
}

void World::componentEnabledChanged(Component& c) {
    ++structureStamp_;
    // A component not yet created, or on an inactive object, is skipped because awaken looks at
    // enabled_ itself when the time comes.
    if (!c.created_ || c.destroying_ || !c.object_->activeInHierarchy_) return;
    if (c.enabled_) {
        if (!c.enableNotified_) {
            c.enableNotified_ = true;
            guarded(c, "onEnable", [&] { c.onEnable(); });
        }
        if (!c.started_) queueStart(c);
    } else if (c.enableNotified_) {
        c.enableNotified_ = false;
        guarded(c, "onDisable", [&] { c.onDisable(); });
    }
}

void World::queueStart(Component& c) {
    if (c.startQueued_ || c.started_) return;
    c.startQueued_ = true;
    pendingStarts_.push_back(c.handle());
}

void World::runStarts() {
    // By index and with a fresh size each time, because onFirstRun may queue more components and
    // make the vector reallocate. Those added here are run in this same pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = Component::resolve(pendingStarts_[i]);
        if (!c) continue;
        // Cleared even when the component is skipped as inactive, so that enabling it later can
        // queue it again.
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        guarded(*c, "onFirstRun", [&] { c->onFirstRun(); });
    }
    pendingStarts_.clear();
}

// ---- frame loop -------------------------------------------------------------------

void World::rebuildOrder() {
    frameOrder_.clear();
    physicsStepOrder_.clear();
    lateFrameOrder_.clear();
    // Walks the tree depth first: a parent's components come before its children's, and siblings
    // follow their list order.
    for (GameObject* r : roots_) collectOrder(*r);
    orderDirty_ = false;
}

void World::collectOrder(GameObject& o) {
    for (auto& c : o.components_) {
        // The mask is tested bit by bit, so one component may land in several lists, and one
        // without any of these callbacks costs nothing per frame.
        const uint8_t callbacks = c->frameCallbacks_;
        if (callbacks & FrameCallbacks::kFrame) frameOrder_.push_back(c.get());
        if (callbacks & FrameCallbacks::kPhysicsStep) physicsStepOrder_.push_back(c.get());
        if (callbacks & FrameCallbacks::kLateFrame) lateFrameOrder_.push_back(c.get());
    }
    for (Transform* c : o.transform_.children_) collectOrder(c->gameObject());
}

// The list passed in is one of the world's own, held by reference, so the rebuild below refills
// it. A callback that edits the tree only sets orderDirty_, and the list stays as it is until the
// next pass.
template <class F>
void World::forEachRunning(const char* what, const std::vector<Component*>& order, F&& f) {
    // Every list is rebuilt here, at the start of a pass, so each one is the
    // scene order of that moment restricted to its callback.
    if (orderDirty_) rebuildOrder();
    // Objects added meanwhile wait for the next pass; nothing is deleted
    // before the end of the frame, so the pointers stay good.
    const size_t n = order.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = order[i];
        if (c->started_ && c->isActiveAndEnabled()) guarded(*c, what, [&] { f(*c); });
    }
}

void World::setTimeScale(double scale) {
    // Zero is accepted: game time and physics then stand still, while unscaled time runs on.
    if (!std::isfinite(scale) || scale < 0) {
        Log::warning("time scale {} refused; it stays {}", scale, timeScale_);
        return;
    }
    timeScale_ = scale;
}

void World::addSubsystem(Subsystem& s) {
    // Adding the same subsystem twice has no effect. Hooks are called in the order of
    // registration.
    if (std::find(subsystems_.begin(), subsystems_.end(), &s) == subsystems_.end()) subsystems_.push_back(&s);
}

void World::removeSubsystem(Subsystem& s) {
    subsystems_.erase(std::remove(subsystems_.begin(), subsystems_.end(), &s), subsystems_.end());
}

void World::frame(double dt) {
    // A frame time that is negative or not finite counts as zero, so it cannot spoil the clocks it
    // is added to.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    inFrame_ = true;
    unscaledDelta_ = dt;
    delta_ = dt * timeScale_;
    // Looped by index, here and below, so that a hook may add a subsystem without breaking the
    // loop.
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->beginFrame();
    runStarts();

    // Whole steps are taken out and the rest carries over. If the step were 0.02, a scaled frame
    // of 0.05 would run two steps and leave 0.01 for the next frame.
    physicsAccumulator_ += delta_;
    int steps = 0;
    // A small tolerance keeps 1/60 frames from drifting a step late.
    while (physicsAccumulator_ >= kPhysicsStep - 1e-9) {
        if (steps == kMaxPhysicsStepsPerFrame) {
            // At the limit the remaining time is dropped. Carried over, it would give the next
            // frame even more steps to catch up with, and a slow machine would never recover.
            physicsAccumulator_ = 0;
            break;
        }
        inPhysicsStep_ = true;
        physicsTime_ += kPhysicsStep;
        forEachRunning("onPhysicsStep", physicsStepOrder_, [](Component& c) { c.onPhysicsStep(); });
        for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->simulate(kPhysicsStep);
        for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->afterSimulate();
        routines_.resumePhysicsStep();
        inPhysicsStep_ = false;
        physicsAccumulator_ -= kPhysicsStep;
        ++steps;
    }

    // The game clock moves after the physics steps, so callbacks in them still read the previous
    // frame's time, while delta_ is already the new one.
    time_ += delta_;
    unscaledTime_ += dt;
    // A second round, for components that woke during the physics steps, so they get onFirstRun
    // before their first onFrame.
    runStarts();
    forEachRunning("onFrame", frameOrder_, [](Component& c) { c.onFrame(); });
    delayedCalls_.run(time_);
    routines_.resumeFrame(frameCount_, time_, unscaledTime_);
    forEachRunning("onLateFrame", lateFrameOrder_, [](Component& c) { c.onLateFrame(); });
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->ikPass();
    endOfFrame();
    // Counted last, so everything in the frame, up to the subsystems' endFrame, sees the same
    // number.
    ++frameCount_;
    inFrame_ = false;
}

void World::endOfFrame() {
    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (delayedDestroys_[i].due <= time_) {
            Handle h = delayedDestroys_[i].target;
            // Removed before the request is passed on, and i is not advanced, because the next
            // entry has moved into this slot.
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
            if (Object* target = Object::resolve(h)) {
                if (target->isGameObject()) destroy(*static_cast<GameObject*>(target));
                else destroy(*static_cast<Component*>(target));
            }
        } else {
            ++i;
        }
    }
    auto drain = [&] {
        while (!destroyQueue_.empty()) {
            // The queue is swapped out before the batch runs, so requests made by its callbacks
            // collect in a new one, and the loop repeats until none are left.
            std::vector<Handle> batch;
            batch.swap(destroyQueue_);
            for (Handle h : batch) {
                Object* target = Object::resolve(h);
                if (!target) continue;
                if (target->isGameObject()) destroyNow(*static_cast<GameObject*>(target));
                else destroyComponentNow(*static_cast<Component*>(target));
            }
        }
    };
    drain();
    scenes_.endOfFrame();
    // Drained again, because the scene step in between may lead to new requests, which should not
    // wait for another frame.
    drain();
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->endFrame();
}

}  // namespace engine
