#pragma once
// Position, rotation and scale of a scene object and its place in the
// hierarchy. World values are derived from the parents on demand, so a
// parent's move is seen by its children at once.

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
    void setLocalPosition(const Vector3& p) { localPosition_ = p; }
    void setLocalRotation(const Quaternion& q) { localRotation_ = glm::normalize(q); }
    void setLocalScale(const Vector3& s) { localScale_ = s; }
    Vector3 localEulerAngles() const { return math::eulerAngles(localRotation_); }
    void setLocalEulerAngles(const Vector3& e) { localRotation_ = math::euler(e); }

    // ---- world pose ----------------------------------------------------------
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void setPosition(const Vector3& p);
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return math::eulerAngles(rotation()); }
    void setEulerAngles(const Vector3& e) { setRotation(math::euler(e)); }
    void setPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * math::kForward; }
    Vector3 up() const { return rotation() * math::kUp; }
    Vector3 right() const { return rotation() * math::kRight; }
    void setForward(const Vector3& f) { setRotation(math::lookRotation(f)); }

    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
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
    Transform* child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    Transform& root();
    bool isChildOf(const Transform& ancestor) const;
    // A child by name, or a path of names ("Panel/Button").
    Transform* find(std::string_view path) const;

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1};
};

}  // namespace engine
