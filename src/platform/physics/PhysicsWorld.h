#pragma once
// One Bullet world per engine world: the bodies of the colliders and rigid
// bodies, the step, the transform sync and the trigger and collision events.
// A service of its engine world: made on first use by PhysicsWorld::of and
// torn down after every object there is gone (their colliders leave it first).

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace engine {

class CharacterController;
class Rigidbody;
class World;

class PhysicsWorld final : public Subsystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world's physics, made (and joined to the frame loop) on first use.
    static PhysicsWorld& of(World& world);
    // Null when the world has none yet; never makes one (teardown paths use it).
    static PhysicsWorld* find(const World& world);

    World& world() const { return world_; }
    btDiscreteDynamicsWorld& bullet() { return *dynamics_; }
    Vector3 gravity() const;
    void setGravity(const Vector3& g);

    // ---- frame loop -----------------------------------------------------------------
    void beginFrame() override;
    void simulate(double step) override;
    void afterSimulate() override;

    // Rebuilds what enabling, disabling or a kinematic switch left pending.
    void flush();
    // Bodies to their transforms (and dynamic ones moved by hand to theirs).
    void syncTransforms();
    // A rigid body's settings (kinematic, mass, gravity, drag) take effect now.
    void refreshSettings(Rigidbody& rb);
    // Every pair re-filtered after the layer matrix changed.
    void refilterAll();

    // ---- layer collision matrix -----------------------------------------------------
    // This world's own: all pairs collide until told otherwise. Layers outside
    // 0..31 are refused with a warning.
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool getIgnoreLayerCollision(int layerA, int layerB) const;
    // Layers that `layer` collides with (none for a layer outside 0..31).
    uint32_t layerCollisionMask(int layer) const;
    void resetLayerCollisions();

    // ---- queries ----------------------------------------------------------------------
    bool raycast(const Vector3& origin, const Vector3& direction, float range, uint32_t layerMask, RaycastHit& hit);
    // Every ray asked for since the world began, refused ones included: what
    // a caller that rations its rays (the squads' perception) is checked by.
    uint64_t raysCast() const { return raysCast_; }
    std::vector<Collider*> overlapSphere(const Vector3& center, float radius, uint32_t layerMask);

    // ---- for the components -------------------------------------------------------------
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addRigidbody(Rigidbody& rb);
    void removeRigidbody(Rigidbody& rb);
    // Live Bullet object of a rigid body or collider, null when it has none.
    btCollisionObject* objectOf(const Rigidbody& rb);
    btCollisionObject* objectOf(const Collider& c);
    // A controller was moved: its capsule follows at once.
    void controllerMoved(CharacterController& cc);
    // Contacts the controller's move started, delivered with the step's events.
    void queueControllerContact(CharacterController& cc, Collider& other, const Vector3& point, const Vector3& normal);

    // Lookups used by the query callbacks (and the controller's sweeps).
    struct Body;
    static Body* bodyOf(const btCollisionObject* o);
    // Collider behind child `index` of a body (0 for single-shape bodies), or null.
    static Collider* colliderOf(const btCollisionObject* o, int childIndex);
    static bool isTriggerObject(const btCollisionObject* o);
    // Tells a body apart from any made before or after it, even one that took
    // over its id or its memory; 0 for an object that is no body.
    static uint64_t serialOf(const btCollisionObject* o);
    // A rigid body's compound of colliders (any other body carries one collider).
    static bool isCompoundObject(const btCollisionObject* o);
    // Layers of the colliders of a body.
    static uint32_t groupOf(const btCollisionObject* o);

    size_t bodyCount() const;
    // Bodies whose pose was read from their transforms by the syncs so far;
    // one that did not move since the last sync is not read again.
    uint64_t posesTaken() const { return posesTaken_; }

private:
    struct Event {
        bool trigger;
        Handle a, b;  // colliders; for triggers `a` is the trigger
        Vector3 point, normal, relativeVelocity;  // normal points towards a
    };
    using PairKey = std::pair<uint64_t, uint64_t>;
    struct PairHash {
        size_t operator()(const PairKey& p) const noexcept {
            return std::hash<uint64_t>()(p.first * 0x9E3779B97F4A7C15ull ^ p.second);
        }
    };

    int newBody();
    void destroyBody(int id);
    Body* body(int id);
    // `rb`: the collider's attachedRigidbody(), which the caller has at hand
    // (a controller switched on every step would look it up twice).
    void buildColliderBody(Collider& c, Rigidbody* rb);
    void buildRigidbody(Rigidbody& rb);
    void attachOrphans(Rigidbody& rb);
    void applyRigidbodySettings(Body& b, Rigidbody& rb, bool reAdd);
    void refreshSettings(Body& b, Rigidbody& rb);
    void insert(Body& b);
    void stir(Body& b);
    void settleStatics();
    bool acceptPose(Body& b, const Vector3& p, const Quaternion& q, const GameObject& owner);
    bool membersMoved(const Body& b, const std::vector<Collider*>& members) const;
    void followMembers(Body& b, const std::vector<Collider*>& members, const Vector3& bodyPosition,
                       const Quaternion& bodyRotation);
    void detectContacts();
    void deliver(const Event& e);

    World& world_;
    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

    std::vector<std::unique_ptr<Body>> bodies_;
    std::vector<int> freeBodies_;
    std::vector<Ref<Rigidbody>> dirtyRigidbodies_;
    std::vector<int> stirred_;  // static bodies awake for the next step
    std::vector<Collider*> members_;  // the sync's scratch: a rigid body's colliders
    bool dirty_ = false;

    // Collider pairs touching after the last step, with the step they were last seen in.
    std::unordered_map<PairKey, uint64_t, PairHash> touching_;
    uint64_t stepIndex_ = 0;
    std::vector<Event> events_;
    uint64_t posesTaken_ = 0;
    uint64_t raysCast_ = 0;
    uint64_t bodiesMade_ = 0;
    std::array<uint32_t, 32> layerMatrix_;
};

}  // namespace engine
