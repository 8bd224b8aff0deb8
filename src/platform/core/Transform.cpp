/*
 * Computes world poses from local ones on demand and edits the tree they depend on. A changed
 * local value marks this transform and its descendants stale; the next read runs recompute, which
 * refreshes stale parents first and caches the result. World setters convert to local values and
 * take the same path. Reparenting is shared with World, which updates the child and root lists
 * while the parent link is set here.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

void Transform::invalidateSubtree() {
    dirty_ = true;
    inverseDirty_ = true;
    for (Transform* c : children_) c->invalidate();
}

// The parent is refreshed first, which keeps the rule that a stale transform has only stale
// descendants; invalidate relies on it to stop early.
void Transform::recompute() const {
    if (parent_) parent_->refresh();
    if (localDirty_) {
        local_ = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(glm::mat4(1), localScale_);
        localDirty_ = false;
    }
    if (parent_) {
        world_ = parent_->world_ * local_;
        position_ = Vector3(parent_->world_ * glm::vec4(localPosition_, 1));
    } else {
        world_ = local_;
        position_ = localPosition_;
    }
    // Rotation and scale are folded from here upwards, not from the parent's
    // results: float products do not regroup without changing the last bits,
    // and every pose the game has ever computed came out of this order.
    Quaternion q = localRotation_;
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) {
        q = p->localRotation_ * q;
        s *= p->localScale_;
    }
    rotation_ = q;
    lossyScale_ = s;
    inverseDirty_ = true;
    // Counts recomputations: a reader that kept 7 and now gets 8 knows its copy of the pose may be
    // old.
    ++stamp_;
    dirty_ = false;
}

void Transform::copyLocalPose(const Transform& from) {
    localPosition_ = from.localPosition_;
    localRotation_ = from.localRotation_;
    localScale_ = from.localScale_;
    localChanged();
}

glm::mat4 Transform::worldToLocal() const {
    refresh();
    if (inverseDirty_) {
        worldInverse_ = glm::inverse(world_);
        inverseDirty_ = false;
    }
    return worldInverse_;
}

Vector3 Transform::transformPoint(const Vector3& p) const { return Vector3(localToWorld() * glm::vec4(p, 1)); }

Vector3 Transform::inverseTransformPoint(const Vector3& p) const { return Vector3(worldToLocal() * glm::vec4(p, 1)); }

void Transform::setPosition(const Vector3& p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

void Transform::setRotation(const Quaternion& q) {
    // World rotation is parent times local, so the local one is the parent's inverse times the
    // world one.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(const Vector3& p, const Quaternion& q) {
    setPosition(p);
    setRotation(q);
}

void Transform::translate(const Vector3& delta, Space space) {
    setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(const Vector3& e, Space space) {
    Quaternion q = math::euler(e);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left. Normalizing keeps rounding errors from building up over many small turns.
        localRotation_ = glm::normalize(localRotation_ * q);
        localChanged();
    } else {
        setRotation(q * rotation());
    }
}

void Transform::rotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = math::angleAxis(degrees, axis);
    // Turns the offset from the point, then adds the point back. Half a turn about the y axis
    // through (2,0,0) takes (3,0,0) to (1,0,0), because the offset (1,0,0) becomes (-1,0,0).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(const Vector3& target, const Vector3& up) {
    Vector3 d = target - position();
    // A target at this very position gives no direction, so the rotation is left as it is.
    if (math::sqrMagnitude(d) > 0) setRotation(math::lookRotation(d, up));
}

bool Transform::setParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return true;
    if (parent && (parent == this || parent->isChildOf(*this))) return false;
    // The world pose has to be read before the link changes; afterwards it would be computed from
    // the new parent.
    Vector3 p = position();
    Quaternion r = rotation();
    Vector3 s = lossyScale();
    GameObject& self = *owner_;
    World& world = self.world();
    world.detachFromParent(self);
    parent_ = parent;
    world.attachToParent(self);
    // Under another parent every world value here and below is another one,
    // whether or not the local values are kept.
    invalidate();
    if (keepWorldPose) {
        setPosition(p);
        setRotation(r);
        if (parent) {
            Vector3 ps = parent->lossyScale();
            // A world scale of 6 under a parent scaled 2 gives a local 3. On an axis where the
            // parent's scale is 0 no quotient exists, so the world value is taken over.
            localScale_ = Vector3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z);
        } else {
            localScale_ = s;
        }
        localChanged();
    }
    world.hierarchyChanged(self);
    return true;
}

void Transform::detachChildren() {
    // A copy, because each setParent call removes an entry from children_ during the walk.
    std::vector<Transform*> copy = children_;
    for (Transform* c : copy) c->setParent(nullptr, true);
}

int Transform::siblingIndex() const {
    if (!parent_) return owner_->world().rootIndex(*owner_);
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) {
        owner_->world().setRootIndex(*owner_, index);
        return;
    }
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // Clamped after the removal: of three siblings two remain, so a huge index becomes 2, the end
    // of the list.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    owner_->world().orderChanged();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

// Goes down one name per pass, taking the first child that matches. "Panel/Button" looks for Panel
// here, then for Button below it; a missing name gives null and an empty path gives this transform
// itself.
Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->owner_->name() == name) {
                next = c;
                break;
            }
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

}  // namespace engine
