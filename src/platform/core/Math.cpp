#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {
namespace {

float wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // fmod of a tiny negative number can round up to exactly 360.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

}  // namespace

Quaternion identity() { return Quaternion(1, 0, 0, 0); }

Quaternion angleAxis(float degrees, const Vector3& axis) {
    Vector3 n = normalized(axis);
    if (sqrMagnitude(n) == 0) return identity();
    return glm::angleAxis(glm::radians(degrees), n);
}

Quaternion euler(const Vector3& d) {
    return angleAxis(d.y, kUp) * angleAxis(d.x, kRight) * angleAxis(d.z, kForward);
}

Vector3 eulerAngles(const Quaternion& q) {
    // For R = Ry * Rx * Rz the third row/column give pitch directly:
    // m[2][1] (column 2, row 1) = -sin(x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float m12 = m[2][1];  // row 1, column 2
    float x, y, z;
    if (std::abs(m12) < 0.999999f) {
        x = std::asin(std::clamp(-m12, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);  // m02, m22
        z = std::atan2(m[0][1], m[1][1]);  // m10, m11
    } else {
        // Looking straight up or down: yaw and roll share one axis, so all of
        // it goes into yaw.
        x = m12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);  // -m20, m00
        z = 0;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

Quaternion lookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = normalized(forward);
    if (sqrMagnitude(f) == 0 || !isFinite(f)) return identity();
    Vector3 u = normalized(up);
    Vector3 r = glm::cross(u, f);
    if (sqrMagnitude(r) < 1e-12f) {
        // Up is parallel to forward: any perpendicular up will do, pick one
        // that is stable for straight-up and straight-down views.
        u = std::abs(f.y) > 0.9f ? kForward * (f.y > 0 ? -1.0f : 1.0f) : kUp;
        r = glm::cross(u, f);
    }
    r = glm::normalize(r);
    u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns
    return glm::normalize(glm::quat_cast(m));
}

Quaternion nlerp(const Quaternion& a, const Quaternion& b, float t) {
    t = clamp01(t);
    Quaternion bb = glm::dot(a, b) < 0 ? -b : b;
    Quaternion r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t);
    float len = std::sqrt(glm::dot(r, r));
    return len > 0 ? r / len : identity();
}

Quaternion slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, glm::dot(a, b) < 0 ? -b : b, clamp01(t)));
}

float angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vector3 lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * clamp01(t); }
Color lerp(const Color& a, const Color& b, float t) { return a + (b - a) * clamp01(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float inverseLerp(float a, float b, float v) {
    if (a == b) return 0;
    return clamp01((v - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 moveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    Vector3 d = target - current;
    float len = magnitude(d);
    if (len <= maxDistance || len == 0) return target;
    return current + d / len * maxDistance;
}

float repeat(float t, float length) {
    if (length == 0) return 0;
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
    t = repeat(t, length * 2.0f);
    return length - std::abs(t - length);
}

float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowardsAngle(float current, float target, float maxDelta) {
    float d = deltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    return moveTowards(current, current + d, maxDelta);
}

float distance(const Vector3& a, const Vector3& b) { return magnitude(a - b); }
float magnitude(const Vector3& v) { return std::sqrt(sqrMagnitude(v)); }
float sqrMagnitude(const Vector3& v) { return glm::dot(v, v); }

Vector3 normalized(const Vector3& v) {
    float len = magnitude(v);
    return len > 1e-5f ? v / len : Vector3(0);
}

bool approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), kEpsilon * 8);
}

bool isFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(sqrMagnitude(from) * sqrMagnitude(to));
    if (denom < 1e-15f) return 0;
    return glm::degrees(std::acos(clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)));
}

float signedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -a : a;
}

Vector3 projectOnPlane(const Vector3& v, const Vector3& normal) {
    float s = sqrMagnitude(normal);
    if (s < 1e-15f) return v;
    return v - normal * glm::dot(v, normal) / s;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
    // Critically damped spring (the usual closed-form approximation).
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    change = clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    if ((original - current > 0) == (out > original)) {
        out = original;
        velocity = dt > 0 ? (out - original) / dt : 0;
    }
    return out;
}

}  // namespace engine::math
