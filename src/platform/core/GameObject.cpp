#include "platform/core/GameObject.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : Object(Kind::GameObject), world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Components go first: their slots are released while the object still is.
    components_.clear();
}

void GameObject::setLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!prototype_ && !world_->building()) world_->refreshActive(*this);
}

Component* GameObject::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->object_ = this;
    raw->class_ = &raw->classInfo();
    // A class that only inherits its base's table may override more than the
    // table knows of; it is walked for every callback, as it always was.
    raw->frameCallbacks_ = raw->class_->describes(typeid(*raw)) ? raw->class_->frameCallbacks() : FrameCallbacks::kAll;
    components_.push_back(std::move(component));
    world_->componentAttached(*raw);
    return raw;
}

Component* GameObject::getComponent(std::string_view className) const {
    for (const auto& c : components_) {
        if (c->destroying_) continue;
        for (const ClassInfo* info = &c->classInfo(); info; info = info->base())
            if (info->name() == className) return c.get();
    }
    return nullptr;
}

void GameObject::sendMessage(std::string_view operation, const Value& arg) {
    if (!activeInHierarchy_ || destroying_) return;
    std::vector<Handle> targets;
    targets.reserve(components_.size());
    for (const auto& c : components_) targets.push_back(c->handle());
    for (Handle h : targets) {
        Component* c = Component::resolve(h);
        if (!c || c->destroying_ || !c->classInfo().findOperation(operation)) continue;
        World::guarded(*c, "message", [&] { c->call(operation, arg); });
    }
}

void GameObject::sendMessageUpwards(std::string_view operation, const Value& arg) {
    // The chain is read before any call, so a receiver that re-parents cannot
    // send the message somewhere else.
    std::vector<Handle> chain;
    for (Transform* t = &transform_; t; t = t->parent()) chain.push_back(t->gameObject().handle());
    for (Handle h : chain)
        if (GameObject* g = GameObject::resolve(h)) g->sendMessage(operation, arg);
}

}  // namespace engine
