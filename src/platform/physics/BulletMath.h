#pragma once
// Conversions between the engine's glm types and Bullet's, for the physics
// sources only. Bullet's headers are system headers: they are not ours to
// keep warning-free.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace engine::bt {

inline btVector3 vec(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 vec(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion quat(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion quat(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform pose(const Vector3& p, const Quaternion& q) { return btTransform(quat(q), vec(p)); }

}  // namespace engine::bt
