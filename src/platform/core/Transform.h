#pragma once
// Position, rotation and scale of a scene object and its place in the
// hierarchy. World values are derived from the parents and kept until a local
// value here or above changes, so a parent's move is seen by its children at
// once and an unmoved object costs nothing to ask.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // ---- local pose ----------------------------------------------------------
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    // Writing the value already held, bit for bit, leaves every cached world
    // value valid: animation and IK write some bones every frame unchanged,
    // and each such write would otherwise make the whole subtree compute again.
    void setLocalPosition(const Vector3& p) {
        if (sameBits(p, localPosition_)) return;
        localPosition_ = p;
        localChanged();
    }
    void setLocalRotation(const Quaternion& q) {
        const Quaternion n = glm::normalize(q);
        if (sameBits(n, localRotation_)) return;
        localRotation_ = n;
        localChanged();
    }
    void setLocalScale(const Vector3& s) {
        if (sameBits(s, localScale_)) return;
        localScale_ = s;
        localChanged();
    }
    Vector3 localEulerAngles() const { return math::eulerAngles(localRotation_); }
    void setLocalEulerAngles(const Vector3& e) {
        localRotation_ = math::euler(e);
        localChanged();
    }

    // ---- world pose ----------------------------------------------------------
    Vector3 position() const {
        refresh();
        return position_;
    }
    Quaternion rotation() const {
        refresh();
        return rotation_;
    }
    Vector3 lossyScale() const {
        refresh();
        return lossyScale_;
    }
    void setPosition(const Vector3& p);
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return math::eulerAngles(rotation()); }
    void setEulerAngles(const Vector3& e) { setRotation(math::euler(e)); }
    void setPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * math::kForward; }
    Vector3 up() const { return rotation() * math::kUp; }
    Vector3 right() const { return rotation() * math::kRight; }
    void setForward(const Vector3& f) { setRotation(math::lookRotation(f)); }

    glm::mat4 localToWorld() const {
        refresh();
        return world_;
    }
    glm::mat4 worldToLocal() const;
    Vector3 transformPoint(const Vector3& p) const;
    Vector3 inverseTransformPoint(const Vector3& p) const;
    Vector3 transformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 inverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

    void translate(const Vector3& delta, Space space = Space::Self);
    void rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void rotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void lookAt(const Vector3& target, const Vector3& up = math::kUp);

    // ---- hierarchy -------------------------------------------------------------
    Transform* parent() const { return parent_; }
    // Keeps the world pose when asked (the default), else keeps the local
    // values under the new parent. Null detaches. Refuses to make a cycle.
    bool setParent(Transform* parent, bool keepWorldPose = true);
    void detachChildren();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const {
        return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
    }
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    Transform& root();
    bool isChildOf(const Transform& ancestor) const;
    // A child by name, or a path of names ("Panel/Button").
    Transform* find(std::string_view path) const;

    // ---- change stamp ------------------------------------------------------------
    // Differs from any value read before whenever the world pose (position,
    // rotation, scale) may have changed since, by a move here or above or a
    // new parent. Systems that mirror poses keep the last one they saw and
    // skip an object whose stamp is unchanged. It may also change for a
    // write that left the pose as it was.
    uint64_t poseStamp() const {
        refresh();
        return stamp_;
    }

private:
    friend class GameObject;
    friend class World;

    // Bits, not ==: 0 and -0 compare equal yet may give other results below.
    template <class T>
    static bool sameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    // A local value changed: this transform's own matrix and every world value
    // here and below are stale.
    void localChanged() {
        localDirty_ = true;
        invalidate();
    }
    // World values here and below are stale. A stale transform has only stale
    // descendants (a transform is refreshed only after its parent), so the
    // walk ends at the first one already stale.
    void invalidate() {
        if (dirty_) return;
        invalidateSubtree();
    }
    void invalidateSubtree();
    void refresh() const {
        if (dirty_) recompute();
    }
    void recompute() const;
    // The local values of another transform, exactly as they are (a copy).
    void copyLocalPose(const Transform& from);

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1};

    // Derived values, made with the same arithmetic in the same order as
    // composing them afresh from the chain of parents, so caching changes
    // no result by a single bit.
    mutable glm::mat4 local_{1};
    mutable glm::mat4 world_{1};
    mutable glm::mat4 worldInverse_{1};
    mutable Vector3 position_{0};
    mutable Quaternion rotation_{1, 0, 0, 0};
    mutable Vector3 lossyScale_{1};
    mutable uint64_t stamp_ = 0;
    mutable bool dirty_ = true;
    mutable bool localDirty_ = true;
    mutable bool inverseDirty_ = true;
};

}  // namespace engine
