#pragma once
// A scene object: name, tag, layer, own active flag, a transform and its
// components. Objects are made and destroyed through the world (or a
// template); a GameObject is never a value.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Value.h"

namespace engine {

class World;

namespace detail {
// A component class with a table of its own is checked by its table; anything
// else (an interface such as a nav mesh source, a class that only inherits a
// base's table) falls back to dynamic_cast.
template <class T>
concept HasOwnClassTable = requires { typename T::Self; } && std::is_same_v<typename T::Self, T>;
}  // namespace detail

class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    // The live scene object behind a handle; null once it is gone or when
    // the handle is a component's.
    static GameObject* resolve(Handle h) {
        Object* o = Object::resolve(h);
        return o && o->isGameObject() ? static_cast<GameObject*>(o) : nullptr;
    }

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // Layers are 0..31; anything else is clamped so masks stay meaningful.
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // Destroy was asked for (now or after a delay).
    bool isDestroying() const { return destroying_; }
    bool isPrototype() const { return prototype_; }
    SceneId scene() const { return scene_; }

    // ---- components ----------------------------------------------------------
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        attach(std::move(owned));
        return raw;
    }
    Component* addComponent(std::unique_ptr<Component> component) { return attach(std::move(component)); }

    template <class T>
    T* getComponent() const {
        if constexpr (detail::HasOwnClassTable<T>) {
            const ClassInfo& wanted = T::staticClassInfo();
            for (const auto& c : components_)
                if (!c->destroying_ && c->class_->isA(wanted)) return static_cast<T*>(c.get());
        } else {
            for (const auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        collectOwn<T>(out);
        return out;
    }
    // Self first, then children depth first. Without includeInactive an
    // inactive object's subtree is skipped whole (everything under it is
    // inactive too); a template's tree is never active and is searched.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!searched(includeInactive)) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    Component* getComponent(std::string_view className) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // ---- messages ----------------------------------------------------------------
    // Every component of this object that has an operation of that name gets
    // the call; nobody having one is fine. Inactive objects get nothing.
    void sendMessage(std::string_view operation, const Value& arg = {});
    // This object, then each ancestor.
    void sendMessageUpwards(std::string_view operation, const Value& arg = {});

private:
    friend class World;
    friend class Component;
    friend class Transform;

    Component* attach(std::unique_ptr<Component> component);
    bool searched(bool includeInactive) const { return includeInactive || activeInHierarchy_ || prototype_; }
    template <class T>
    void collectOwn(std::vector<T*>& out) const {
        if constexpr (detail::HasOwnClassTable<T>) {
            const ClassInfo& wanted = T::staticClassInfo();
            for (const auto& c : components_)
                if (!c->destroying_ && c->class_->isA(wanted)) out.push_back(static_cast<T*>(c.get()));
        } else {
            for (const auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        }
    }
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!searched(includeInactive)) return;
        collectOwn<T>(out);
        for (Transform* c : transform_.children()) c->gameObject().collectInChildren<T>(out, includeInactive);
    }

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool prototype_ = false;
    SceneId scene_ = 0;
    size_t storageIndex_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

}  // namespace engine
