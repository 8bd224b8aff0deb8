#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

// One Bullet collision object and what it stands for. A rigid body's object
// is a compound of its solid colliders (child i is colliders[i]); any other
// object carries exactly one collider.
struct PhysicsWorld::Body {
    int id = -1;
    uint64_t serial = 0;  // never reused, unlike the id
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody when `rigid`
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::vector<Ref<Collider>> colliders;
    std::vector<Collider::ShapeKey> keys;
    Ref<Rigidbody> rigidbody;  // owner when `rigid`, else the rigid body the collider belongs to
    bool rigid = false;
    bool dynamic = false;
    bool trigger = false;
    bool controller = false;
    bool attributed = false;  // belongs to a rigid body (kinematic or not)
    bool inWorld = false;
    bool poseRefused = false;  // the transform is not a place: warned once until it is again
    bool stirred = false;      // a static object awake until the next step is done
    uint32_t group = 1;
    Vector3 syncedPosition{0};
    Quaternion syncedRotation{1, 0, 0, 0};
    // Transform stamps the pose (and a rigid body's member poses) were last
    // taken at; 0 was never seen.
    uint64_t poseStamp = 0;
    std::vector<uint64_t> memberStamps;
    // Rigid body settings the object was made with.
    float mass = 0, drag = 0, angularDrag = 0;
    bool kinematic = false, gravity = true;
};

namespace {

bool layersCollide(const std::array<uint32_t, 32>& matrix, uint32_t groupA, uint32_t groupB) {
    for (uint32_t g = groupA; g; g &= g - 1)
        if (matrix[size_t(__builtin_ctz(g))] & groupB) return true;
    return false;
}

bool validLayer(int layer) { return layer >= 0 && layer < 32; }

bool samePose(const Vector3& p, const Quaternion& q, const Vector3& p2, const Quaternion& q2) {
    return p == p2 && q == q2;
}

bool finitePose(const Vector3& p, const Quaternion& q) {
    return math::isFinite(p) && std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

// Decides which pairs Bullet looks at: the layer matrix, and only pairs that
// can push something or raise an event (static against static never does).
struct PairFilter final : btOverlapFilterCallback {
    explicit PairFilter(const std::array<uint32_t, 32>& matrix) : matrix_(matrix) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* b0 = PhysicsWorld::bodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        auto* b1 = PhysicsWorld::bodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!b0 || !b1) return false;
        if (!layersCollide(matrix_, uint32_t(p0->m_collisionFilterGroup), uint32_t(p1->m_collisionFilterGroup)))
            return false;
        if (b0->trigger && b1->trigger) return false;
        if (b0->dynamic || b1->dynamic) return true;
        // The controller finds its own static contacts while it moves.
        if (b0->controller || b1->controller) return false;
        if (b0->trigger || b1->trigger) return b0->attributed || b1->attributed;
        return false;
    }
    const std::array<uint32_t, 32>& matrix_;
};

bool live(const Rigidbody* rb) { return rb && rb->physicsBody() >= 0; }

// A collider waiting to join its rigid body's compound at the next flush.
constexpr int kPendingBody = -2;
// User index of a trigger's Bullet object.
constexpr int kTriggerMark = 1;

}  // namespace

// ---- lifetime -----------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
    layerMatrix_.fill(Physics::kAllLayers);
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          config_.get());
    filter_ = std::make_unique<PairFilter>(layerMatrix_);
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
    dynamics_->setGravity(btVector3(0, -9.81f, 0));
    // Bodies that do not move keep their boxes; movers update theirs when moved.
    dynamics_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& b : bodies_)
        if (b && b->object && b->inWorld) dynamics_->removeCollisionObject(b->object.get());
    bodies_.clear();
}

PhysicsWorld& PhysicsWorld::of(World& world) { return world.service<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::find(const World& world) { return world.findService<PhysicsWorld>(); }

Vector3 PhysicsWorld::gravity() const { return bt::vec(dynamics_->getGravity()); }

void PhysicsWorld::setGravity(const Vector3& g) {
    if (!math::isFinite(g)) {
        Log::warning("gravity ({}, {}, {}) refused", g.x, g.y, g.z);
        return;
    }
    dynamics_->setGravity(bt::vec(g));
    for (auto& b : bodies_)
        if (b && b->rigid && b->dynamic && b->gravity) {
            auto* body = static_cast<btRigidBody*>(b->object.get());
            body->setGravity(bt::vec(g));
            body->activate(true);
        }
}

size_t PhysicsWorld::bodyCount() const {
    size_t n = 0;
    for (auto& b : bodies_)
        if (b && b->object && b->inWorld) ++n;
    return n;
}

// ---- lookups ----------------------------------------------------------------------

PhysicsWorld::Body* PhysicsWorld::bodyOf(const btCollisionObject* o) {
    return o ? static_cast<Body*>(o->getUserPointer()) : nullptr;
}

Collider* PhysicsWorld::colliderOf(const btCollisionObject* o, int childIndex) {
    Body* b = bodyOf(o);
    if (!b) return nullptr;
    size_t i = b->rigid ? size_t(childIndex) : 0;
    if (childIndex < 0 && b->rigid) return nullptr;
    if (i >= b->colliders.size()) return nullptr;
    return b->colliders[i].get();
}

bool PhysicsWorld::isTriggerObject(const btCollisionObject* o) {
    // Kept on the object itself: queries ask this of every candidate.
    return o && o->getUserIndex() == kTriggerMark;
}

uint64_t PhysicsWorld::serialOf(const btCollisionObject* o) {
    Body* b = bodyOf(o);
    return b ? b->serial : 0;
}

bool PhysicsWorld::isCompoundObject(const btCollisionObject* o) {
    Body* b = bodyOf(o);
    return b && b->rigid;
}

uint32_t PhysicsWorld::groupOf(const btCollisionObject* o) {
    Body* b = bodyOf(o);
    return b ? b->group : 0;
}

PhysicsWorld::Body* PhysicsWorld::body(int id) {
    if (id < 0 || size_t(id) >= bodies_.size()) return nullptr;
    return bodies_[size_t(id)].get();
}

btCollisionObject* PhysicsWorld::objectOf(const Rigidbody& rb) {
    Body* b = body(rb.physicsBody());
    return b && b->rigid && b->inWorld ? b->object.get() : nullptr;
}

btCollisionObject* PhysicsWorld::objectOf(const Collider& c) {
    Body* b = body(c.physicsBody());
    return b && b->inWorld ? b->object.get() : nullptr;
}

// ---- bodies ------------------------------------------------------------------------

int PhysicsWorld::newBody() {
    int id;
    if (!freeBodies_.empty()) {
        id = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        id = int(bodies_.size());
        bodies_.emplace_back();
    }
    bodies_[size_t(id)] = std::make_unique<Body>();
    bodies_[size_t(id)]->id = id;
    bodies_[size_t(id)]->serial = ++bodiesMade_;
    return id;
}

void PhysicsWorld::destroyBody(int id) {
    Body* b = body(id);
    if (!b) return;
    if (b->object && b->inWorld) dynamics_->removeCollisionObject(b->object.get());
    for (auto& c : b->colliders)
        if (c && c->physicsBody() == id) c->setPhysicsBody(-1);
    bodies_[size_t(id)].reset();
    freeBodies_.push_back(id);
}

// Static objects sleep, as Bullet files its own static bodies: an awake one
// has its box remade every step and is tested every step against each body
// resting on it, for nothing, since it stays where it is. One that appeared,
// moved or was filed anew is awake for the next step, so what now touches it
// (resting bodies too) is found as before.
void PhysicsWorld::stir(Body& b) {
    if (!b.object || !b.object->isStaticObject() || b.rigid) return;
    b.object->forceActivationState(ACTIVE_TAG);
    // Listed once however often it moves before the step (a paused game has none).
    if (!b.stirred) stirred_.push_back(b.id);
    b.stirred = true;
}

void PhysicsWorld::settleStatics() {
    for (int id : stirred_)
        if (Body* b = body(id); b && b->stirred) {
            b->stirred = false;
            if (b->object && b->object->isStaticObject()) b->object->forceActivationState(ISLAND_SLEEPING);
        }
    stirred_.clear();
}

void PhysicsWorld::insert(Body& b) {
    if (!b.object) return;
    if (b.rigid)
        dynamics_->addRigidBody(static_cast<btRigidBody*>(b.object.get()), int(b.group), -1);
    else
        dynamics_->addCollisionObject(b.object.get(), int(b.group), -1);
    b.inWorld = true;
}

namespace {

Vector3 shapePosition(const Collider& c) {
    const Transform& t = c.transform();
    if (c.isCharacterController()) return t.position() + c.center;
    return t.position() + t.rotation() * (c.center * t.lossyScale());
}

Quaternion shapeRotation(const Collider& c) {
    return c.isCharacterController() ? math::identity() : c.transform().rotation();
}

}  // namespace

void PhysicsWorld::buildColliderBody(Collider& c, Rigidbody* rb) {
    int id = newBody();
    Body& b = *bodies_[size_t(id)];
    c.setPhysicsBody(id);
    b.colliders.push_back(Ref<Collider>(c));
    b.keys.push_back(c.shapeKey());
    b.rigidbody = Ref<Rigidbody>(rb);
    b.attributed = rb != nullptr;
    b.trigger = c.isTrigger;
    b.controller = c.isCharacterController();
    b.group = 1u << c.gameObject().layer();
    b.shape = c.makeShape(c.transform().lossyScale());
    if (!b.shape) return;  // nothing to collide with until the shape is fixed
    b.object = std::make_unique<btCollisionObject>();
    b.object->setCollisionShape(b.shape.get());
    b.object->setUserPointer(&b);
    b.syncedPosition = shapePosition(c);
    b.syncedRotation = shapeRotation(c);
    b.object->setWorldTransform(bt::pose(b.syncedPosition, b.syncedRotation));
    int flags = 0;
    if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.object->setUserIndex(b.trigger ? kTriggerMark : 0);
    if (b.attributed || b.controller) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        b.object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    b.object->setCollisionFlags(flags);
    insert(b);
    stir(b);
}

void PhysicsWorld::applyRigidbodySettings(Body& b, Rigidbody& rb, bool reAdd) {
    auto* body = static_cast<btRigidBody*>(b.object.get());
    if (reAdd && b.inWorld) {
        dynamics_->removeRigidBody(body);
        b.inWorld = false;
    }
    b.mass = std::isfinite(rb.mass) && rb.mass > 0 ? rb.mass : 1.0f;
    b.kinematic = rb.isKinematic;
    b.gravity = rb.useGravity;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.dynamic = !b.kinematic;
    if (b.kinematic) {
        body->setMassProps(0, btVector3(0, 0, 0));
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        auto* compound = static_cast<btCompoundShape*>(b.shape.get());
        if (compound->getNumChildShapes() > 0)
            compound->calculateLocalInertia(b.mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.4f * b.mass);
        if (body->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) {
            // Released from its transform: it starts at rest, not with the speed
            // of its last scripted move.
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
        }
        body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(b.mass, inertia);
        body->updateInertiaTensor();
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0);
    }
    // Bullet damps by a fraction per second; drag is a rate, as designers set it.
    auto fraction = [](float rate) { return std::isfinite(rate) && rate > 0 ? 1 - 1 / (1 + rate) : 0.0f; };
    body->setDamping(fraction(b.drag), fraction(b.angularDrag));
    if (b.gravity)
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (!b.inWorld) insert(b);
    body->setGravity(b.gravity && !b.kinematic ? dynamics_->getGravity() : btVector3(0, 0, 0));
}

void PhysicsWorld::refreshSettings(Body& b, Rigidbody& rb) {
    if (rb.isKinematic != b.kinematic || rb.useGravity != b.gravity || rb.mass != b.mass || rb.drag != b.drag ||
        rb.angularDrag != b.angularDrag)
        applyRigidbodySettings(b, rb, rb.isKinematic != b.kinematic);
}

void PhysicsWorld::refreshSettings(Rigidbody& rb) {
    flush();
    Body* b = body(rb.physicsBody());
    if (b && b->rigid) refreshSettings(*b, rb);
}

void PhysicsWorld::buildRigidbody(Rigidbody& rb) {
    int id = newBody();
    Body& b = *bodies_[size_t(id)];
    rb.setPhysicsBody(id);
    b.rigid = true;
    b.attributed = true;
    b.rigidbody = Ref<Rigidbody>(rb);
    const Transform& rt = rb.transform();
    Vector3 rbPos = rt.position();
    Quaternion rbRot = rt.rotation();
    Quaternion inv = glm::inverse(rbRot);
    auto compound = std::make_unique<btCompoundShape>(true);
    b.group = 0;
    for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>(false)) {
        if (c->physicsBody() == -1 || c->standsAlone() || c->attachedRigidbody() != &rb) continue;
        // A collider that had a body of its own (it came first) joins this one;
        // one that an outer rigid body held leaves that body's compound.
        if (Body* own = body(c->physicsBody()); own && own->id != id) {
            if (!own->rigid)
                destroyBody(own->id);
            else if (own->rigidbody) {
                dirtyRigidbodies_.push_back(own->rigidbody);
                dirty_ = true;
            }
        }
        c->setPhysicsBody(id);
        b.colliders.push_back(Ref<Collider>(*c));
        b.keys.push_back(c->shapeKey());
        b.memberStamps.push_back(0);
        b.group |= 1u << c->gameObject().layer();
        auto shape = c->makeShape(c->transform().lossyScale());
        if (!shape) {
            // Kept as an empty child so child indices still match the colliders.
            shape = std::make_unique<btEmptyShape>();
        }
        Vector3 p = inv * (shapePosition(*c) - rbPos);
        Quaternion q = inv * c->transform().rotation();
        compound->addChildShape(bt::pose(p, q), shape.get());
        b.children.push_back(std::move(shape));
    }
    if (b.group == 0) b.group = 1u << rb.gameObject().layer();
    b.shape = std::move(compound);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b.shape.get());
    info.m_startWorldTransform = bt::pose(rbPos, rbRot);
    b.object = std::make_unique<btRigidBody>(info);
    b.object->setUserPointer(&b);
    b.syncedPosition = rbPos;
    b.syncedRotation = rbRot;
    applyRigidbodySettings(b, rb, false);
    auto* body = static_cast<btRigidBody*>(b.object.get());
    if (b.dynamic) {
        body->setLinearVelocity(bt::vec(rb.storedVelocity));
        body->setAngularVelocity(bt::vec(glm::radians(rb.storedAngularVelocity)));
    }
    attachOrphans(rb);
}

// Colliders that stand alone (triggers, meshes) under a rigid body report it
// as theirs; they learn of a new or departed one here.
void PhysicsWorld::attachOrphans(Rigidbody& rb) {
    for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>(true)) {
        Body* b = body(c->physicsBody());
        if (!b || b->rigid) continue;
        Rigidbody* now = c->attachedRigidbody();
        if (now == b->rigidbody.get()) continue;
        bool wasAttributed = b->attributed;
        b->rigidbody = Ref<Rigidbody>(now);
        b->attributed = now != nullptr;
        if (wasAttributed != b->attributed && b->object) {
            // Static and moving objects are filed differently by Bullet.
            if (b->inWorld) dynamics_->removeCollisionObject(b->object.get());
            b->inWorld = false;
            int flags = b->object->getCollisionFlags() &
                        ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
            if (b->attributed || b->controller) {
                flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
                b->object->setActivationState(DISABLE_DEACTIVATION);
            } else {
                flags |= btCollisionObject::CF_STATIC_OBJECT;
            }
            b->object->setCollisionFlags(flags);
            insert(*b);
            stir(*b);
        }
    }
}

void PhysicsWorld::addCollider(Collider& c) {
    if (c.physicsBody() >= 0) return;
    Rigidbody* rb = c.attachedRigidbody();
    if (rb && !c.standsAlone()) {
        // Joins the rigid body's compound on the next flush.
        c.setPhysicsBody(kPendingBody);
        dirtyRigidbodies_.push_back(Ref<Rigidbody>(*rb));
        dirty_ = true;
        return;
    }
    buildColliderBody(c, rb);
}

void PhysicsWorld::removeCollider(Collider& c) {
    Body* b = body(c.physicsBody());
    c.setPhysicsBody(-1);
    if (!b) return;
    if (b->rigid) {
        if (Rigidbody* rb = b->rigidbody.get()) {
            dirtyRigidbodies_.push_back(Ref<Rigidbody>(*rb));
            dirty_ = true;
        }
        return;
    }
    destroyBody(b->id);
}

void PhysicsWorld::addRigidbody(Rigidbody& rb) {
    if (rb.physicsBody() >= 0) return;
    buildRigidbody(rb);
}

void PhysicsWorld::removeRigidbody(Rigidbody& rb) {
    Body* b = body(rb.physicsBody());
    rb.setPhysicsBody(-1);
    if (!b) return;
    if (b->dynamic) {
        auto* body = static_cast<btRigidBody*>(b->object.get());
        rb.storedVelocity = bt::vec(body->getLinearVelocity());
        rb.storedAngularVelocity = glm::degrees(bt::vec(body->getAngularVelocity()));
    }
    std::vector<Ref<Collider>> members = b->colliders;
    destroyBody(b->id);
    for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>(true))
        if (c->physicsBody() == kPendingBody) {
            c->setPhysicsBody(-1);
            members.push_back(Ref<Collider>(*c));
        }
    // Colliders that live on (the rigid body alone was removed) stand on their own
    // or join the next rigid body up.
    for (auto& m : members)
        if (Collider* c = m.get(); c && c->physicsBody() == -1 && c->isActiveAndEnabled()) addCollider(*c);
    attachOrphans(rb);
}

void PhysicsWorld::flush() {
    if (!dirty_) return;
    dirty_ = false;
    std::vector<Ref<Rigidbody>> dirty;
    dirty.swap(dirtyRigidbodies_);
    for (auto& r : dirty) {
        Rigidbody* rb = r.get();
        if (!live(rb)) continue;
        Body* b = body(rb->physicsBody());
        if (!b || !b->rigid) continue;
        if (b->dynamic) {
            auto* body = static_cast<btRigidBody*>(b->object.get());
            rb->storedVelocity = bt::vec(body->getLinearVelocity());
            rb->storedAngularVelocity = glm::degrees(bt::vec(body->getAngularVelocity()));
        }
        std::vector<Ref<Collider>> members = b->colliders;
        int oldId = b->id;
        destroyBody(oldId);
        // Members keep their claim while the body is remade.
        for (auto& m : members)
            if (Collider* c = m.get(); c && c->physicsBody() == -1 && c->isActiveAndEnabled())
                c->setPhysicsBody(kPendingBody);
        rb->setPhysicsBody(-1);
        buildRigidbody(*rb);
        // A member the new compound did not take (it became a trigger) gets a body of its own.
        for (auto& m : members)
            if (Collider* c = m.get(); c && c->physicsBody() == kPendingBody) {
                c->setPhysicsBody(-1);
                addCollider(*c);
            }
    }
}

void PhysicsWorld::refilterAll() {
    for (auto& b : bodies_)
        if (b && b->object && b->inWorld) {
            dynamics_->removeCollisionObject(b->object.get());
            b->inWorld = false;
            insert(*b);
            stir(*b);
            if (b->rigid && b->dynamic) static_cast<btRigidBody*>(b->object.get())->activate(true);
        }
}

// ---- layer collision matrix -----------------------------------------------------------

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (!validLayer(a) || !validLayer(b)) {
        Log::warning("layer collision {} / {} not changed: layers run from 0 to 31", a, b);
        return;
    }
    auto& m = layerMatrix_;
    uint32_t before = m[size_t(a)];
    if (ignore) {
        m[size_t(a)] &= ~(1u << b);
        m[size_t(b)] &= ~(1u << a);
    } else {
        m[size_t(a)] |= 1u << b;
        m[size_t(b)] |= 1u << a;
    }
    if (m[size_t(a)] != before) refilterAll();
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    if (!validLayer(a) || !validLayer(b)) return false;
    return !(layerMatrix_[size_t(a)] & (1u << b));
}

uint32_t PhysicsWorld::layerCollisionMask(int layer) const {
    return validLayer(layer) ? layerMatrix_[size_t(layer)] : 0;
}

void PhysicsWorld::resetLayerCollisions() {
    layerMatrix_.fill(Physics::kAllLayers);
    refilterAll();
}

// ---- sync --------------------------------------------------------------------------

// A transform gone to NaN or infinity (a division by zero in some script)
// must not reach Bullet: it takes such a body out of the simulation for good,
// and it would stay dead once the transform is sane again. The body keeps its
// last place instead; a dynamic one writes that place back at the next step.
bool PhysicsWorld::acceptPose(Body& b, const Vector3& p, const Quaternion& q, const GameObject& owner) {
    if (finitePose(p, q)) {
        b.poseRefused = false;
        return true;
    }
    if (!b.poseRefused)
        Log::warning("\"{}\" is not at a finite place; its physics body stays where it was", owner.name());
    b.poseRefused = true;
    return false;
}

// Members are followed against the body's pose, so they count as moved when
// they moved themselves; the body's own move is told by its stamp.
bool PhysicsWorld::membersMoved(const Body& b, const std::vector<Collider*>& members) const {
    for (size_t k = 0; k < members.size(); ++k)
        if (const Collider* c = members[k]; c && c->transform().poseStamp() != b.memberStamps[k]) return true;
    return false;
}

// Colliders below a rigid body may move on their own (hit boxes on animated
// bones under a soldier's body): their part of the compound goes with them.
// Differences below a millimetre or a tenth of a degree are rounding.
void PhysicsWorld::followMembers(Body& b, const std::vector<Collider*>& members, const Vector3& bodyPosition,
                                 const Quaternion& bodyRotation) {
    auto* compound = static_cast<btCompoundShape*>(b.shape.get());
    if (!compound || compound->getNumChildShapes() != int(members.size())) return;
    const Quaternion inv = glm::inverse(bodyRotation);
    bool moved = false;
    for (size_t k = 0; k < members.size(); ++k) {
        Collider* c = members[k];
        if (!c) continue;
        b.memberStamps[k] = c->transform().poseStamp();
        Vector3 p = inv * (shapePosition(*c) - bodyPosition);
        Quaternion q = inv * c->transform().rotation();
        if (!finitePose(p, q)) continue;
        const btTransform& was = compound->getChildTransform(int(k));
        Vector3 wasPosition = bt::vec(was.getOrigin());
        Quaternion wasRotation = bt::quat(was.getRotation());
        if (glm::distance(p, wasPosition) <= 1e-3f && std::abs(glm::dot(q, wasRotation)) >= 1 - 1e-6f) continue;
        compound->updateChildTransform(int(k), bt::pose(p, q), false);
        moved = true;
    }
    if (!moved) return;
    compound->recalculateLocalAabb();
    if (b.inWorld) dynamics_->updateSingleAabb(b.object.get());
}

void PhysicsWorld::syncTransforms() {
    flush();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Body* b = bodies_[i].get();
        if (!b) continue;
        if (b->rigid) {
            Rigidbody* rb = b->rigidbody.get();
            if (!rb) continue;
            // Each member looked up once per sync: nothing here can destroy one.
            std::vector<Collider*>& members = members_;
            members.clear();
            bool changed = false;
            for (size_t k = 0; k < b->colliders.size() && !changed; ++k) {
                Collider* c = b->colliders[k].get();
                members.push_back(c);
                // A member made a trigger leaves the compound for a body of its own.
                changed = !c || c->physicsBody() != b->id || c->shapeKey() != b->keys[k] || c->standsAlone();
            }
            if (changed) {
                dirtyRigidbodies_.push_back(b->rigidbody);
                dirty_ = true;
                continue;  // remade below
            }
            auto* body = static_cast<btRigidBody*>(b->object.get());
            refreshSettings(*b, *rb);
            uint32_t group = 0;
            for (Collider* c : members) group |= 1u << c->gameObject().layer();
            if (b->colliders.empty()) group = 1u << rb->gameObject().layer();
            if (group != b->group && b->object->getBroadphaseHandle()) {
                b->group = group;
                b->object->getBroadphaseHandle()->m_collisionFilterGroup = int(group);
            }
            const Transform& rt = rb->transform();
            const uint64_t stamp = rt.poseStamp();
            if (stamp == b->poseStamp && !membersMoved(*b, members)) continue;  // nothing here moved since the last look
            ++posesTaken_;
            b->poseStamp = stamp;
            Vector3 p = rt.position();
            Quaternion q = rt.rotation();
            if (!acceptPose(*b, p, q, rb->gameObject())) continue;
            if (!samePose(p, q, b->syncedPosition, b->syncedRotation)) {
                b->syncedPosition = p;
                b->syncedRotation = q;
                btTransform t = bt::pose(p, q);
                body->setWorldTransform(t);
                if (b->dynamic) {
                    // Moved by hand: a teleport that keeps the body's velocity.
                    body->setInterpolationWorldTransform(t);
                    body->activate(true);
                }
                if (b->inWorld) dynamics_->updateSingleAabb(body);
            }
            followMembers(*b, members, p, q);
            continue;
        }
        if (b->colliders.empty()) continue;
        Collider* c = b->colliders[0].get();
        if (!c) continue;
        if (c->shapeKey() != b->keys[0] || c->isTrigger != b->trigger) {
            // A trigger made solid under a rigid body joins that body's compound.
            destroyBody(b->id);
            addCollider(*c);
            continue;
        }
        if (!b->object) continue;
        uint32_t group = 1u << c->gameObject().layer();
        if (group != b->group && b->object->getBroadphaseHandle()) {
            b->group = group;
            b->object->getBroadphaseHandle()->m_collisionFilterGroup = int(group);
        }
        const uint64_t stamp = c->transform().poseStamp();
        if (stamp == b->poseStamp) continue;
        ++posesTaken_;
        b->poseStamp = stamp;
        Vector3 p = shapePosition(*c);
        Quaternion q = shapeRotation(*c);
        if (!acceptPose(*b, p, q, c->gameObject())) continue;
        if (!samePose(p, q, b->syncedPosition, b->syncedRotation)) {
            b->syncedPosition = p;
            b->syncedRotation = q;
            b->object->setWorldTransform(bt::pose(p, q));
            if (b->inWorld) dynamics_->updateSingleAabb(b->object.get());
            stir(*b);
        }
    }
    flush();
}

void PhysicsWorld::controllerMoved(CharacterController& cc) {
    Body* b = body(cc.physicsBody());
    if (!b || !b->object || b->rigid) return;
    if (!acceptPose(*b, shapePosition(cc), math::identity(), cc.gameObject())) return;
    b->syncedPosition = shapePosition(cc);
    b->syncedRotation = math::identity();
    b->object->setWorldTransform(bt::pose(b->syncedPosition, b->syncedRotation));
    if (b->inWorld) dynamics_->updateSingleAabb(b->object.get());
}

// ---- the step --------------------------------------------------------------------------

void PhysicsWorld::beginFrame() { syncTransforms(); }

void PhysicsWorld::simulate(double step) {
    syncTransforms();
    dynamics_->stepSimulation(btScalar(step), 0);
    settleStatics();
    // Parents first: a rag-doll's bones are nested, and writing a parent moves
    // the bones below it, which are then put where their own bodies are.
    std::vector<std::pair<int, Body*>> moved;
    for (auto& b : bodies_) {
        if (!b || !b->rigid || !b->dynamic || !b->inWorld) continue;
        auto* body = static_cast<btRigidBody*>(b->object.get());
        if (!body->isActive()) continue;
        Rigidbody* rb = b->rigidbody.get();
        if (!rb) continue;
        int depth = 0;
        for (const Transform* t = rb->transform().parent(); t; t = t->parent()) ++depth;
        moved.emplace_back(depth, b.get());
    }
    std::stable_sort(moved.begin(), moved.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [depth, b] : moved) {
        auto* body = static_cast<btRigidBody*>(b->object.get());
        Rigidbody* rb = b->rigidbody.get();
        const btTransform& t = body->getWorldTransform();
        Vector3 p = bt::vec(t.getOrigin());
        Quaternion q = bt::quat(t.getRotation());
        rb->transform().setPositionAndRotation(p, q);
        // Read back: a parent's scale or rounding must not look like a hand move.
        b->syncedPosition = rb->transform().position();
        b->syncedRotation = rb->transform().rotation();
    }
    detectContacts();
}

void PhysicsWorld::detectContacts() {
    ++stepIndex_;
    auto keyOf = [](const Collider& a, const Collider& b) {
        auto h = [](const Collider& c) { return (uint64_t(c.handle().generation) << 32) | c.handle().index; };
        uint64_t x = h(a), y = h(b);
        return x < y ? PairKey{x, y} : PairKey{y, x};
    };
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        Body* b0 = bodyOf(o0);
        Body* b1 = bodyOf(o1);
        if (!b0 || !b1 || b0->controller || b1->controller) continue;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > 0.01f) continue;
            Collider* c0 = colliderOf(o0, pt.m_index0);
            Collider* c1 = colliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            auto [it, fresh] = touching_.try_emplace(keyOf(*c0, *c1), stepIndex_);
            it->second = stepIndex_;
            if (!fresh) continue;
            Event e;
            e.trigger = b0->trigger || b1->trigger;
            if (e.trigger) {
                bool firstIsTrigger = b0->trigger;
                e.a = firstIsTrigger ? c0->handle() : c1->handle();
                e.b = firstIsTrigger ? c1->handle() : c0->handle();
                e.point = bt::vec(pt.getPositionWorldOnA());
                e.normal = Vector3(0);
                e.relativeVelocity = Vector3(0);
            } else {
                e.a = c0->handle();
                e.b = c1->handle();
                e.point = bt::vec(pt.getPositionWorldOnB());
                e.normal = bt::vec(pt.m_normalWorldOnB);
                auto velocity = [](const btCollisionObject* o, const btVector3& at) {
                    if (const btRigidBody* r = btRigidBody::upcast(o))
                        return bt::vec(r->getVelocityInLocalPoint(at - r->getCenterOfMassPosition()));
                    return Vector3(0);
                };
                btVector3 at = pt.getPositionWorldOnB();
                e.relativeVelocity = velocity(o1, at) - velocity(o0, at);
            }
            events_.push_back(e);
        }
    }
    for (auto it = touching_.begin(); it != touching_.end();) {
        if (it->second != stepIndex_)
            it = touching_.erase(it);
        else
            ++it;
    }
}

void PhysicsWorld::queueControllerContact(CharacterController& cc, Collider& other, const Vector3& point,
                                          const Vector3& normal) {
    Event e;
    e.trigger = other.isTrigger;
    if (e.trigger) {
        e.a = other.handle();
        e.b = cc.handle();
        e.normal = Vector3(0);
        e.relativeVelocity = Vector3(0);
    } else {
        e.a = cc.handle();
        e.b = other.handle();
        e.normal = normal;
        Vector3 otherVelocity(0);
        if (Rigidbody* rb = other.attachedRigidbody()) otherVelocity = rb->velocity();
        e.relativeVelocity = otherVelocity - cc.velocity();
    }
    e.point = point;
    events_.push_back(e);
}

void PhysicsWorld::afterSimulate() {
    std::vector<Event> events;
    events.swap(events_);
    for (const Event& e : events) deliver(e);
}

namespace {

Collider* resolveCollider(Handle h) { return dynamic_cast<Collider*>(Object::resolve(h)); }

bool reachable(const Collider* c) {
    return c && c->gameObject().activeInHierarchy() && !c->gameObject().isDestroying();
}

// The collider's object, and its rigid body's object when that is another one.
template <class F>
void forEachReceiver(const Collider& c, F&& f) {
    std::vector<Handle> objects{c.gameObject().handle()};
    if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
        objects.push_back(rb->gameObject().handle());
    for (Handle oh : objects) {
        auto* o = dynamic_cast<GameObject*>(Object::resolve(oh));
        if (!o) continue;
        std::vector<Handle> comps;
        for (auto& comp : o->components()) comps.push_back(comp->handle());
        for (Handle ch : comps)
            if (auto* comp = dynamic_cast<Component*>(Object::resolve(ch)); comp && comp->isActiveAndEnabled()) f(*comp);
    }
}

Collision collisionWith(Collider& other, const Vector3& point, const Vector3& normal, const Vector3& relative) {
    Collision c;
    c.collider = Ref<Collider>(other);
    c.rigidbody = Ref<Rigidbody>(other.attachedRigidbody());
    c.gameObject = Ref<GameObject>(other.hitObject());
    c.point = point;
    c.normal = normal;
    c.relativeVelocity = relative;
    return c;
}

}  // namespace

void PhysicsWorld::deliver(const Event& e) {
    // Either side may have been switched off or destroyed by an earlier
    // callback; the event goes only where both still stand.
    Collider* a = resolveCollider(e.a);
    Collider* b = resolveCollider(e.b);
    if (!reachable(a) || !reachable(b)) return;
    if (e.trigger) {
        forEachReceiver(*a, [&](Component& comp) {
            if (Collider* other = resolveCollider(e.b))
                World::guarded(comp, "onTriggerEnter", [&] { comp.onTriggerEnter(*other); });
        });
        forEachReceiver(*b, [&](Component& comp) {
            if (Collider* other = resolveCollider(e.a))
                World::guarded(comp, "onTriggerEnter", [&] { comp.onTriggerEnter(*other); });
        });
        return;
    }
    Collision forA = collisionWith(*b, e.point, e.normal, e.relativeVelocity);
    Collision forB = collisionWith(*a, e.point, -e.normal, -e.relativeVelocity);
    forEachReceiver(*a, [&](Component& comp) { World::guarded(comp, "onCollisionEnter", [&] { comp.onCollisionEnter(forA); }); });
    if (Collider* again = resolveCollider(e.b); reachable(again))
        forEachReceiver(*again, [&](Component& comp) {
            World::guarded(comp, "onCollisionEnter", [&] { comp.onCollisionEnter(forB); });
        });
}

// ---- queries ------------------------------------------------------------------------------

namespace {

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, uint32_t mask)
        : ClosestRayResultCallback(from, to), mask_(mask) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = int(mask);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!(uint32_t(proxy->m_collisionFilterGroup) & mask_)) return false;
        return !PhysicsWorld::isTriggerObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        Collider* c = PhysicsWorld::colliderOf(r.m_collisionObject, child);
        // A compound's layers were merged for the broad phase; each child is checked here.
        if (!c || !((1u << c->gameObject().layer()) & mask_)) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    uint32_t mask_;
    Collider* collider = nullptr;
};

// What a body says about one of its colliders, without walking the hierarchy.
void describe(const PhysicsWorld::Body* b, Collider& c, RaycastHit& hit) {
    Rigidbody* rb = b ? b->rigidbody.get() : nullptr;
    hit.collider = Ref<Collider>(c);
    hit.rigidbody = Ref<Rigidbody>(rb);
    hit.gameObject = Ref<GameObject>(rb ? rb->gameObject() : c.gameObject());
}

}  // namespace

bool PhysicsWorld::raycast(const Vector3& origin, const Vector3& direction, float range, uint32_t layerMask,
                           RaycastHit& hit) {
    ++raysCast_;
    if (!math::isFinite(origin) || !math::isFinite(direction) || !std::isfinite(range) || range <= 0) return false;
    float length = glm::length(direction);
    if (!std::isfinite(length) || length < 1e-6f) return false;
    Vector3 end = origin + direction * (range / length);
    if (!math::isFinite(end)) return false;
    flush();
    btVector3 from = bt::vec(origin), to = bt::vec(end);
    RayCallback cb(from, to, layerMask);
    dynamics_->rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.collider) return false;
    describe(bodyOf(cb.m_collisionObject), *cb.collider, hit);
    hit.point = bt::vec(cb.m_hitPointWorld);
    hit.normal = math::normalized(bt::vec(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * range;
    return true;
}

namespace {

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* query, uint32_t mask) : query_(query), mask_(mask) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = int(mask);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!(uint32_t(proxy->m_collisionFilterGroup) & mask_)) return false;
        return !PhysicsWorld::isTriggerObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Points within the contact margin come too, and the margin grows
        // with the sphere: a wide query would reach well past its radius.
        if (point.getDistance() > 0) return 0;
        bool firstIsQuery = w0->getCollisionObject() == query_;
        const btCollisionObject* other = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = PhysicsWorld::colliderOf(other, firstIsQuery ? index1 : index0);
        if (c && ((1u << c->gameObject().layer()) & mask_) && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
    const btCollisionObject* query_;
    uint32_t mask_;
    std::vector<Collider*> found;
};

}  // namespace

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vector3& center, float radius, uint32_t layerMask) {
    if (!math::isFinite(center) || !std::isfinite(radius) || radius <= 0) return {};
    flush();
    btSphereShape sphere(radius);
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(bt::pose(center, math::identity()));
    OverlapCallback cb(&query, layerMask);
    dynamics_->contactTest(&query, cb);
    return cb.found;
}

}  // namespace engine
