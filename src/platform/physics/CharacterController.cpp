#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

ENGINE_CLASS_TABLE(CharacterController, b.field("height", &CharacterController::height)
                                            .field("radius", &CharacterController::radius)
                                            .field("stepOffset", &CharacterController::stepOffset)
                                            .field("slopeLimit", &CharacterController::slopeLimit)
                                            .field("skinWidth", &CharacterController::skinWidth))

namespace {

float safeRadius(float r) { return std::isfinite(r) && r > 1e-3f ? r : 1e-3f; }

btCapsuleShape capsuleOf(float radius, float height) {
    float r = safeRadius(radius);
    float h = std::isfinite(height) ? height : 0;
    return btCapsuleShape(r, std::max(h - 2 * r, 0.0f));
}

// Is this collider part of the character itself (its own capsule, a body
// collider or hit boxes below it)? Those never block its moves.
bool ownPart(const Collider& c, const Transform& self) {
    return &c.transform() == &self || c.transform().isChildOf(self);
}

using Hit = CharacterController::Memo::Hit;


// Closest solid surface the capsule meets moving from `from` to `to`; surfaces
// it is already leaving (normal along the motion) do not stop it, so a
// capsule that starts touching a wall can always step away from it.
//
// A sweep (and an overlap probe) is a pure function of the bodies the broad
// phase hands it, in the order it hands them, and their poses: when they all
// are as they were for the last query along the same path, that query's
// result holds again and no body is tested at all.
using Met = CharacterController::Memo::Met;

Met metOf(const btCollisionObject* o, const Collider& c) {
    Met m;
    m.serial = PhysicsWorld::serialOf(o);
    const btTransform& t = o->getWorldTransform();
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) m.pose[size_t(r * 4 + k)] = std::bit_cast<uint32_t>(t.getBasis()[r][k]);
    for (int k = 0; k < 3; ++k) m.pose[size_t(12 + k)] = std::bit_cast<uint32_t>(t.getOrigin()[k]);
    m.layer = c.gameObject().layer();
    return m;
}

// Notes the bodies a query is offered (`record`), or checks them against
// the ones a query of the same kind, place and shape was offered (`replay`).
// Only lone colliders are noted: a compound's parts are told apart by what
// its narrow phase finds, which a pose alone does not prove.
struct Witness {
    std::vector<Met>* record = nullptr;
    bool recordable = true;
    const std::vector<Met>* replay = nullptr;
    size_t replayed = 0;
    bool matched = true;
    // False when the body is not to be tested now (replaying, it never is).
    bool see(const btCollisionObject* o, const Collider* c) {
        const bool lone = c && !PhysicsWorld::isCompoundObject(o);
        if (record) {
            if (!lone) recordable = false;
            if (recordable) record->push_back(metOf(o, *c));
        }
        if (replay) {
            if (matched && (!lone || replayed >= replay->size() || !((*replay)[replayed] == metOf(o, *c))))
                matched = false;
            ++replayed;
            return false;
        }
        return true;
    }
    bool replayHolds() const { return matched && replay && replayed == replay->size(); }
};

struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const Transform& self, uint32_t mask)
        : ClosestConvexResultCallback(from, to), self_(self), mask_(mask), motion_(to - from) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = int(mask);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!(uint32_t(proxy->m_collisionFilterGroup) & mask_)) return false;
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (PhysicsWorld::isTriggerObject(o)) return false;
        Collider* c = PhysicsWorld::colliderOf(o, 0);
        if (c && ownPart(*c, self_)) return false;
        return witness.see(o, c);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Grazing contacts (a wall beside a capsule moving down) do not stop it either.
        if (n.dot(motion_) >= -0.01f * motion_.length()) return m_closestHitFraction;
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        Collider* c = PhysicsWorld::colliderOf(r.m_hitCollisionObject, child);
        if (!c || ownPart(*c, self_) || !((1u << c->gameObject().layer()) & mask_)) return m_closestHitFraction;
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const Transform& self_;
    uint32_t mask_;
    btVector3 motion_;
    Collider* collider = nullptr;
    mutable Witness witness;
};

// Everything the capsule overlaps where it stands: solids to push out of,
// triggers to report. Asked for both at once, it walks the world once and
// finds each kind in the same order as asking for that kind alone.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* query, const Transform& self, uint32_t mask, bool solids, bool triggers)
        : query_(query), self_(self), mask_(mask), solids_(solids), triggers_(triggers) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = int(mask);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!(uint32_t(proxy->m_collisionFilterGroup) & mask_)) return false;
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!(PhysicsWorld::isTriggerObject(o) ? triggers_ : solids_)) return false;
        // A lone collider of the character's own (its capsule above all, which
        // stands right where the probe does) would only have its contacts thrown
        // away; a compound may mix own and other parts and is looked at.
        Collider* c = nullptr;
        if (!PhysicsWorld::isCompoundObject(o)) {
            c = PhysicsWorld::colliderOf(o, 0);
            if (!c || ownPart(*c, self_)) return false;
        }
        return witness.see(o, c);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        bool queryFirst = w0->getCollisionObject() == query_;
        const btCollisionObject* other = queryFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = PhysicsWorld::colliderOf(other, queryFirst ? index1 : index0);
        if (!c || ownPart(*c, self_) || !((1u << c->gameObject().layer()) & mask_)) return 0;
        if (cp.getDistance() >= 0) return 0;
        std::vector<Collider*>& list = PhysicsWorld::isTriggerObject(other) ? triggers : solids;
        if (&list == &solids) {
            // The normal points from the second object to the first.
            Vector3 n = bt::vec(cp.m_normalWorldOnB);
            if (!queryFirst) n = -n;
            push += n * -cp.getDistance();
        }
        if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
        return 0;
    }
    const btCollisionObject* query_;
    const Transform& self_;
    uint32_t mask_;
    bool solids_, triggers_;
    Vector3 push{0};  // out of the solids
    std::vector<Collider*> solids, triggers;
    mutable Witness witness;
};

}  // namespace

std::unique_ptr<btCollisionShape> CharacterController::makeShape(const Vector3&) const {
    float r = safeRadius(radius);
    float h = std::isfinite(height) ? height : 0;
    return std::make_unique<btCapsuleShape>(r, std::max(h - 2 * r, 0.0f));
}

Collider::ShapeKey CharacterController::shapeKey() const {
    return ShapeKey{center.x, center.y, center.z, height, radius, 0, 0, 0, 0, 0};
}

int CharacterController::Move(const Vector3& motion) {
    if (!math::isFinite(motion)) {
        Log::warning("\"{}\" not moved: the motion is not a finite vector", gameObject().name());
        return CollidedNone;
    }
    PhysicsWorld& physics = PhysicsWorld::of(world());
    physics.flush();
    btDiscreteDynamicsWorld& bw = physics.bullet();
    const Transform& self = transform();
    const uint32_t mask = physics.layerCollisionMask(gameObject().layer());
    btCapsuleShape shape = capsuleOf(radius, height);
    const float skin = std::isfinite(skinWidth) && skinWidth > 0 ? skinWidth : 0.001f;
    const float walkable = std::cos(glm::radians(math::clamp(std::isfinite(slopeLimit) ? slopeLimit : 45.0f, 0.0f, 90.0f)));
    const Vector3 startPosition = self.position();
    Vector3 pos = startPosition + center;
    int flags = CollidedNone;
    std::vector<std::pair<Collider*, Hit>> met;

    // Out of anything that moved into the capsule since the last move. The
    // first look notes the triggers there too: a controller standing still
    // (most moves of a sniper) ends where it started and needs no second look.
    const std::array<uint32_t, 2> shapeBits = {std::bit_cast<uint32_t>(shape.getRadius()),
                                               std::bit_cast<uint32_t>(shape.getHalfHeight())};
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    const Vector3 firstProbe = pos;
    std::vector<Collider*> triggersAtFirstProbe;
    for (int i = 0; i < 4; ++i) {
        probe.setWorldTransform(bt::pose(pos, math::identity()));
        Vector3 push(0);
        Memo& memo = probeMemo_;
        bool remembered = false;
        if (i == 0 && memo.holdsFor(&physics, mask, shapeBits, pos, pos)) {
            OverlapCallback cb(&probe, self, mask, true, true);
            cb.witness.replay = &memo.met;
            bw.contactTest(&probe, cb);
            if (cb.witness.replayHolds()) {
                remembered = true;
                push = memo.push;
                triggersAtFirstProbe = memo.triggers;
            }
        }
        if (!remembered) {
            OverlapCallback cb(&probe, self, mask, true, i == 0);
            if (i == 0) {
                memo.valid = false;
                memo.met.clear();
                cb.witness.record = &memo.met;
            }
            bw.contactTest(&probe, cb);
            push = cb.push;
            if (i == 0 && cb.witness.recordable) {
                memo.keep(&physics, mask, shapeBits, pos, pos);
                memo.push = cb.push;
                memo.triggers = cb.triggers;
            }
            if (i == 0) triggersAtFirstProbe = std::move(cb.triggers);
        }
        if (glm::length(push) < 1e-5f) break;
        pos += push + math::normalized(push) * (skin * 0.5f);
    }
    // Where the capsule stood in the broad phase when the world was looked at.
    const btCollisionObject* own = physics.objectOf(*this);
    const btVector3 ownBefore = own ? own->getWorldTransform().getOrigin() : btVector3(0, 0, 0);

    auto sweep = [&](const Vector3& from, const Vector3& to) {
        Hit h;
        if (glm::length(to - from) < 1e-6f) return h;
        btVector3 a = bt::vec(from), b = bt::vec(to);
        Memo& memo = sweepMemo_;
        if (memo.holdsFor(&physics, mask, shapeBits, from, to)) {
            SweepCallback cb(a, b, self, mask);
            cb.witness.replay = &memo.met;
            bw.convexSweepTest(&shape, bt::pose(from, math::identity()), bt::pose(to, math::identity()), cb);
            if (cb.witness.replayHolds()) return memo.hit;
        }
        memo.valid = false;
        memo.met.clear();
        SweepCallback cb(a, b, self, mask);
        cb.witness.record = &memo.met;
        bw.convexSweepTest(&shape, bt::pose(from, math::identity()), bt::pose(to, math::identity()), cb);
        if (cb.hasHit() && cb.collider) {
            h.hit = true;
            h.fraction = cb.m_closestHitFraction;
            h.normal = math::normalized(bt::vec(cb.m_hitNormalWorld));
            h.point = bt::vec(cb.m_hitPointWorld);
            h.collider = cb.collider;
        }
        if (cb.witness.recordable) {
            memo.keep(&physics, mask, shapeBits, from, to);
            memo.hit = h;
        }
        return h;
    };
    auto classify = [&](const Hit& h) {
        if (h.normal.y >= walkable)
            flags |= CollidedBelow;
        else if (h.normal.y <= -0.7f)
            flags |= CollidedAbove;
        else
            flags |= CollidedSides;
        met.emplace_back(h.collider, h);
    };
    // Moves as far as it can along `delta`, sliding along what it meets.
    // Walls stay walls: their normal is laid flat so sliding never climbs.
    auto slide = [&](Vector3 delta, bool climb) {
        for (int i = 0; i < 4; ++i) {
            float length = glm::length(delta);
            if (length < 1e-6f) break;
            Hit h = sweep(pos, pos + delta);
            if (!h.hit) {
                pos += delta;
                break;
            }
            Vector3 dir = delta / length;
            float travel = std::max(h.fraction * length - skin, 0.0f);
            pos += dir * travel;
            classify(h);
            Vector3 n = h.normal;
            if (!climb || n.y < walkable) {
                n.y = 0;
                if (glm::length(n) < 1e-4f) break;
                n = glm::normalize(n);
            }
            Vector3 rest = dir * (length - travel);
            delta = rest - n * glm::dot(rest, n);
        }
    };

    const Vector3 horizontal(motion.x, 0, motion.z);
    const bool walking = glm::length(horizontal) > 1e-6f;
    const float step = grounded_ && walking && std::isfinite(stepOffset) ? std::max(stepOffset, 0.0f) : 0;

    // Up: the rise asked for, plus room to step over something low.
    float rise = std::max(motion.y, 0.0f) + step;
    float risen = 0;
    if (rise > 0) {
        Hit h = sweep(pos, pos + Vector3(0, rise, 0));
        risen = h.hit ? std::max(h.fraction * rise - skin, 0.0f) : rise;
        if (h.hit) classify(h);
        pos.y += risen;
    }
    // Across.
    slide(horizontal, true);
    // Down: back to the height asked for, landing on whatever is in the way.
    // The sweep looks a little further than it moves, so a capsule resting one
    // skin above the ground keeps finding it and stays grounded.
    float drop = risen - motion.y;
    if (drop > 0) {
        float probe = drop + 2 * skin;
        Hit h = sweep(pos, pos - Vector3(0, probe, 0));
        if (!h.hit) {
            pos.y -= drop;
        } else {
            float travel = math::clamp(h.fraction * probe - skin, 0.0f, drop);
            pos.y -= travel;
            classify(h);
            if (h.normal.y < walkable) {
                // Too steep to stand on: slide down along it.
                Vector3 rest(0, -(drop - travel), 0);
                Vector3 n = h.normal;
                slide(rest - n * glm::dot(rest, n), false);
            }
        }
    }

    Vector3 end = pos - center;
    double dt = world().deltaTime();
    velocity_ = dt > 0 ? (end - startPosition) / float(dt) : Vector3(0);
    flags_ = flags;
    grounded_ = (flags & CollidedBelow) != 0;
    transform().setPosition(end);
    physics.controllerMoved(*this);

    // Triggers where it now stands. The first look holds while the capsule is
    // where that look was taken and its own box in the broad phase (which
    // decides the order the world is walked in) did not move.
    std::vector<Collider*> triggers;
    const btCollisionObject* ownNow = physics.objectOf(*this);
    const bool unmoved = pos == firstProbe && own == ownNow &&
                         (!own || own->getWorldTransform().getOrigin() == ownBefore);
    if (unmoved) {
        triggers = std::move(triggersAtFirstProbe);
    } else {
        probe.setWorldTransform(bt::pose(pos, math::identity()));
        OverlapCallback cb(&probe, self, mask, false, true);
        bw.contactTest(&probe, cb);
        triggers = std::move(cb.triggers);
    }

    // Contact starts: what it meets now and did not meet on the last move.
    std::vector<Handle> now;
    auto report = [&](Collider& c, const Vector3& point, const Vector3& normal) {
        if (std::find(now.begin(), now.end(), c.handle()) != now.end()) return;
        now.push_back(c.handle());
        if (std::find(touching_.begin(), touching_.end(), c.handle()) == touching_.end())
            physics.queueControllerContact(*this, c, point, normal);
    };
    for (auto& [c, h] : met) report(*c, h.point, h.normal);
    for (Collider* t : triggers) report(*t, pos, Vector3(0));
    touching_ = std::move(now);
    return flags;
}

}  // namespace engine
