#pragma once
// The engine's coordinate conventions on top of glm: +X right, +Y up, +Z
// forward, angles in degrees. A rotation from Euler angles applies roll (z),
// then pitch (x), then yaw (y); angles read back lie in [0, 360), which the
// game's sway and turn formulas rely on.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Color = glm::vec4;  // r, g, b, a in [0, 1]

namespace math {

constexpr float kEpsilon = 1e-6f;

inline const Vector3 kRight{1, 0, 0};
inline const Vector3 kUp{0, 1, 0};
inline const Vector3 kForward{0, 0, 1};

Quaternion identity();
// q = yaw(y) * pitch(x) * roll(z), angles in degrees.
Quaternion euler(const Vector3& degrees);
inline Quaternion euler(float x, float y, float z) { return euler(Vector3{x, y, z}); }
// The inverse decomposition, each angle wrapped into [0, 360).
Vector3 eulerAngles(const Quaternion& q);
Quaternion angleAxis(float degrees, const Vector3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as it
// can be. A zero forward gives the identity; a forward parallel to up picks a
// stable up of its own.
Quaternion lookRotation(const Vector3& forward, const Vector3& up = kUp);
// Both interpolations take the short way round; t is clamped to [0, 1].
Quaternion nlerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion slerp(const Quaternion& a, const Quaternion& b, float t);
// Angle in degrees between two rotations.
float angle(const Quaternion& a, const Quaternion& b);

float clamp(float v, float lo, float hi);
float clamp01(float v);
int clamp(int v, int lo, int hi);
// t is clamped to [0, 1].
float lerp(float a, float b, float t);
Vector3 lerp(const Vector3& a, const Vector3& b, float t);
Color lerp(const Color& a, const Color& b, float t);
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v);
float moveTowards(float current, float target, float maxDelta);
Vector3 moveTowards(const Vector3& current, const Vector3& target, float maxDistance);
// Shortest signed difference between two angles, in (-180, 180].
float deltaAngle(float current, float target);
float lerpAngle(float a, float b, float t);
float moveTowardsAngle(float current, float target, float maxDelta);
float repeat(float t, float length);
float pingPong(float t, float length);
float distance(const Vector3& a, const Vector3& b);
float magnitude(const Vector3& v);
float sqrMagnitude(const Vector3& v);
// A zero vector stays zero instead of turning into NaNs.
Vector3 normalized(const Vector3& v);
bool approximately(float a, float b);
bool isFinite(const Vector3& v);
// Angle in degrees between two directions.
float angle(const Vector3& from, const Vector3& to);
float signedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 projectOnPlane(const Vector3& v, const Vector3& normal);
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt);

}  // namespace math
}  // namespace engine
