#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::math {
namespace {

// Read-back angles are wrapped in double so that an angle a hair below 360
// is not rounded up to 360 on the way to float, and a zero never comes out
// as -0 (it prints, and a caller comparing signs would see it).
float wrap360(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0) r += 360.0;
    float f = static_cast<float>(r);
    if (f >= 360.0f) f = 0.0f;
    if (f == 0.0f) f = 0.0f;  // turns -0 into +0
    return f;
}

}  // namespace

Quaternion identity() { return Quaternion(1, 0, 0, 0); }

Quaternion angleAxis(float degrees, const Vector3& axis) {
    Vector3 n = normalized(axis);
    if (sqrMagnitude(n) == 0) return identity();
    // Huge angles lose their fraction once turned into float radians, so they
    // are wrapped first. The period is 720, not 360: the half angle then wraps
    // by a full turn and the quaternion keeps its sign, not just its rotation.
    const float wrapped = static_cast<float>(std::fmod(static_cast<double>(degrees), 720.0));
    return glm::angleAxis(glm::radians(wrapped), n);
}

Quaternion euler(const Vector3& d) {
    return angleAxis(d.y, kUp) * angleAxis(d.x, kRight) * angleAxis(d.z, kForward);
}

Vector3 eulerAngles(const Quaternion& q) {
    const double len = std::sqrt(double(q.w) * q.w + double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z);
    if (!std::isfinite(len)) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan, nan};
    }
    if (len == 0) return {0, 0, 0};
    // Worked in double from the quaternion itself: near the vertical the
    // entries that give yaw and roll are small differences of numbers near 1.
    const double w = q.w / len, x = q.x / len, y = q.y / len, z = q.z / len;
    // R = Ry * Rx * Rz; rNM is row N, column M. Its third column is
    // (sin y cos x, -sin x, cos y cos x), its second row (cos x sin z, cos x cos z, -sin x).
    const double r02 = 2 * (x * z + w * y), r12 = 2 * (y * z - w * x), r22 = 1 - 2 * (x * x + y * y);
    const double r10 = 2 * (x * y + w * z), r11 = 1 - 2 * (x * x + z * z);
    // cos(pitch) from the two entries beside it: unlike asin(-r12) this stays
    // well conditioned right up to straight up or down.
    const double cosPitch = std::hypot(r02, r22);
    double px, py, pz;
    if (cosPitch > 1e-6) {
        px = std::atan2(-r12, cosPitch);
        py = std::atan2(r02, r22);
        pz = std::atan2(r10, r11);
    } else {
        // Looking straight up or down: yaw and roll share one axis, so all of
        // it goes into yaw.
        const double r00 = 1 - 2 * (y * y + z * z), r20 = 2 * (x * z - w * y);
        px = r12 < 0 ? glm::half_pi<double>() : -glm::half_pi<double>();
        py = std::atan2(-r20, r00);
        pz = 0;
    }
    return {wrap360(glm::degrees(px)), wrap360(glm::degrees(py)), wrap360(glm::degrees(pz))};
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
    // A NaN t or input stays NaN, as in slerp; only a true zero falls back.
    if (std::isnan(len)) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return Quaternion(nan, nan, nan, nan);
    }
    return len > 0 ? r / len : identity();
}

Quaternion slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, glm::dot(a, b) < 0 ? -b : b, clamp01(t)));
}

float angle(const Quaternion& a, const Quaternion& b) {
    // Away from small angles acos of the float dot product is good to a few
    // ten-thousandths of a degree, and the crowd's turning steps are cut from
    // exactly that value, so it is kept there. Near 1 the dot product has no resolution left (under
    // 0.03 degrees it read as 0); the vector part of the relative rotation,
    // in double, does. A zero quaternion counts as the identity, as
    // glm::normalize has it.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    if (d < 0.9999f) return glm::degrees(2.0f * std::acos(d));
    const auto unit = [](const Quaternion& q) {
        const glm::dquat dq(q.w, q.x, q.y, q.z);
        const double l = glm::length(dq);
        return l == 0 ? glm::dquat(1, 0, 0, 0) : dq / l;
    };
    const glm::dquat r = glm::conjugate(unit(a)) * unit(b);
    const double v = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return static_cast<float>(glm::degrees(2.0 * std::atan2(v, std::abs(r.w))));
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
