#pragma once
// A behaviour attached to a scene object. The world calls the virtual hooks
// below in the frame order of the engine contract; a subclass overrides the
// ones it needs and declares its named operations and fields in its class
// table (see ClassInfo.h and ENGINE_COMPONENT).

#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Value.h"

namespace engine {

class ClassInfo;
namespace detail {
struct CallbackProbe;
}
class Collider;
struct Collision;
class GameObject;
class Transform;
class World;

// Declares the class table accessors; the table itself is built in the .cpp:
//   const engine::ClassInfo& Foo::staticClassInfo() {
//       static const auto info = engine::ClassBuilder<Foo>("Foo").field(...).op(...).build();
//       return info;
//   }
// `Self` tells a class with its own table from one that only inherits a
// base's; the probe reads which frame callbacks the class overrides.
#define ENGINE_COMPONENT(Class, BaseClass)                                        \
public:                                                                           \
    using Super = BaseClass;                                                      \
    using Self = Class;                                                           \
    static const ::engine::ClassInfo& staticClassInfo();                          \
    const ::engine::ClassInfo& classInfo() const override { return staticClassInfo(); } \
    friend struct ::engine::detail::CallbackProbe;                                \
                                                                                  \
private:

class Component : public Object {
public:
    using Self = Component;

    Component() : Object(Kind::Component) {}
    ~Component() override;

    static const ClassInfo& staticClassInfo();
    virtual const ClassInfo& classInfo() const { return staticClassInfo(); }

    // The live component behind a handle; null once it is gone or when the
    // handle is a scene object's.
    static Component* resolve(Handle h) {
        Object* o = Object::resolve(h);
        return o && o->isComponent() ? static_cast<Component*>(o) : nullptr;
    }

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Created, enabled, on an object active in the hierarchy, not being destroyed.
    bool isActiveAndEnabled() const;

    template <class T>
    T* getComponent() const;

    // ---- callbacks, in the game's words ------------------------------------
    virtual void onCreate() {}       // when created: once, when first active in the hierarchy
    virtual void onEnable() {}       // when enabled
    virtual void onDisable() {}      // when disabled
    virtual void onFirstRun() {}     // when it first runs: once, before its first frame
    virtual void onFrame() {}        // every frame
    virtual void onPhysicsStep() {}  // every physics step
    virtual void onLateFrame() {}    // after every frame's updates
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onIKPass(int /*layer*/) {}
    virtual void onDestroy() {}

    // ---- delayed calls by name (scaled clock) -------------------------------
    void invoke(std::string_view operation, double delay);
    void invokeRepeating(std::string_view operation, double delay, double interval);
    void cancelInvoke();
    void cancelInvoke(std::string_view operation);
    bool isInvoking() const;
    bool isInvoking(std::string_view operation) const;

    // ---- routines -------------------------------------------------------------
    RoutineHandle startRoutine(Routine routine, std::string_view name = {});
    // Calls the named operation; when it returns a routine, runs it under that name.
    RoutineHandle startRoutine(std::string_view operation, const Value& arg = {});
    void stopRoutine(RoutineHandle handle);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();
    bool isRoutineRunning(RoutineHandle handle) const;

    // ---- names -------------------------------------------------------------
    // Runs the named operation of this component; false when it has none or
    // the argument does not fit (a warning says which).
    bool call(std::string_view operation, const Value& arg = {}, std::string* result = nullptr);

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;

    GameObject* object_ = nullptr;
    // Cached when attached, so type checks need no virtual call.
    const ClassInfo* class_ = nullptr;
    uint8_t frameCallbacks_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool destroying_ = false;
    bool enableNotified_ = false;  // onEnable ran and onDisable has not yet
    bool startQueued_ = false;
    int routineCount_ = 0;
};

}  // namespace engine

