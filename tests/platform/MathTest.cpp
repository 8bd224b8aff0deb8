#include <gtest/gtest.h>

#include "platform/core/Math.h"

#include <cmath>
#include <limits>

using namespace engine;

namespace {

void expectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Euler angles compared on the circle, so 359.9999 and 0 are the same.
void expectAnglesNear(const Vector3& a, const Vector3& b, float tol = 1e-2f) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(math::deltaAngle(a[i], b[i]), 0, tol) << "axis " << i;
}

// The same conventions rebuilt in double, straight from the axis angles, so
// a read-back can be judged by the rotation it stands for.
glm::dquat axisAngleD(double degrees, const glm::dvec3& axis) {
    const double h = degrees * glm::pi<double>() / 360.0;
    return {std::cos(h), std::sin(h) * axis.x, std::sin(h) * axis.y, std::sin(h) * axis.z};
}

glm::dquat eulerD(const glm::dvec3& d) {
    return axisAngleD(d.y, {0, 1, 0}) * axisAngleD(d.x, {1, 0, 0}) * axisAngleD(d.z, {0, 0, 1});
}

glm::dquat toD(const Quaternion& q) { return glm::normalize(glm::dquat(q.w, q.x, q.y, q.z)); }

// Angle in degrees between two rotations; in double acos still resolves
// about a millionth of a degree, far below what the cases look for.
double rotationGapD(const glm::dquat& a, const glm::dquat& b) {
    const double d = std::min(1.0, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return 2.0 * std::acos(d) * 180.0 / glm::pi<double>();
}

bool allNaN(const Vector3& v) { return std::isnan(v.x) && std::isnan(v.y) && std::isnan(v.z); }
bool allNaN(const Quaternion& q) { return std::isnan(q.w) && std::isnan(q.x) && std::isnan(q.y) && std::isnan(q.z); }

}  // namespace

TEST(Math, EulerConventionsTurnAndPitchAsTheGameExpects) {
    // Positive yaw turns forward to the right, positive pitch looks down,
    // positive roll turns the right axis up.
    expectNear(math::euler(0, 90, 0) * math::kForward, {1, 0, 0});
    expectNear(math::euler(90, 0, 0) * math::kForward, {0, -1, 0});
    expectNear(math::euler(0, 0, 90) * math::kRight, {0, 1, 0});
    // Roll first, then pitch, then yaw: q = yaw * pitch * roll.
    Quaternion composed = math::euler(0, 30, 0) * math::euler(20, 0, 0) * math::euler(0, 0, 10);
    EXPECT_NEAR(math::angle(math::euler(20, 30, 10), composed), 0, 1e-3f);
}

TEST(Math, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{-10, 0, 0}, {350, 0, 0}},     {{0, -90, 0}, {0, 270, 0}},   {{10, 20, 30}, {10, 20, 30}},
        {{0, 360, 0}, {0, 0, 0}},       {{-45, 200, -5}, {315, 200, 355}}, {{80, 10, 0}, {80, 10, 0}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Vector3 e = math::eulerAngles(math::euler(c.in));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        expectAnglesNear(e, c.out);
    }
}

TEST(Math, EulerRoundTripHoldsAtTheVerticalToo) {
    // Straight up or down the decomposition is not unique; the rotation is.
    for (float pitch : {90.0f, -90.0f, 89.9f}) {
        Quaternion q = math::euler(pitch, 40, 15);
        EXPECT_NEAR(math::angle(math::euler(math::eulerAngles(q)), q), 0, 0.05f);
    }
    // Exactly at the pole roll is folded into yaw.
    EXPECT_EQ(math::eulerAngles(math::euler(90, 40, 15)).z, 0.0f);
    EXPECT_EQ(math::eulerAngles(math::euler(-90, 40, 15)).z, 0.0f);
}

TEST(Math, EulerReadBackStandsForTheSameRotationRightUpToThePole) {
    // Within a tenth of a degree of the vertical the read-back used to snap
    // pitch to 90 and lose up to 0.084 degrees; judged in double against the
    // rotation that was read.
    const Vector3 cases[] = {
        {89.92f, 40, 15}, {89.95f, 10, 70},  {-89.93f, 200, 50}, {89.97f, 300, 120},
        {-89.96f, 0, 90}, {270.05f, 30, 60}, {89.9999f, 40, 15},
    };
    for (const Vector3& in : cases) {
        const Quaternion q = math::euler(in);
        const Vector3 e = math::eulerAngles(q);
        EXPECT_LT(rotationGapD(eulerD(glm::dvec3(e)), toD(q)), 0.01) << in.x << " " << in.y << " " << in.z;
    }
}

TEST(Math, EulerReadBackNeverGivesNegativeZero) {
    // A level pitch printed as (-0, 90, 0).
    const Vector3 cases[] = {{0, 90, 0}, {0, 0, 0}, {0, 270, 30}, {0, 0, 180}};
    for (const Vector3& in : cases) {
        const Vector3 e = math::eulerAngles(math::euler(in));
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(std::signbit(e[i])) << "axis " << i << " of " << in.x << " " << in.y << " " << in.z;
    }
}

TEST(Math, NaNStaysVisible) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN rotation used to read back as (270, NaN, 0).
    EXPECT_TRUE(allNaN(math::eulerAngles(Quaternion(nan, 0, 0, 0))));
    EXPECT_TRUE(allNaN(math::eulerAngles(math::euler(0, nan, 0))));
    EXPECT_TRUE(allNaN(math::eulerAngles(math::euler(nan, 0, 0))));
    // Both interpolations agree: NaN in, NaN out, never the identity.
    const Quaternion a = math::euler(0, 10, 0), b = math::euler(20, 80, 0);
    EXPECT_TRUE(allNaN(math::slerp(a, b, nan)));
    EXPECT_TRUE(allNaN(math::nlerp(a, b, nan)));
    EXPECT_TRUE(allNaN(math::nlerp(a, Quaternion(nan, 0, 0, 0), 0.5f)));
}

TEST(Math, HugeAnglesKeepTheirFraction) {
    // Ten million degrees used to be a quarter of a degree off.
    const Vector3 cases[] = {{1e7f, 0, 0}, {0, -1e7f, 0}, {0, 0, 2500000.5f}, {-9999990.0f, 1234567.0f, 45}};
    for (const Vector3& in : cases) {
        EXPECT_LT(rotationGapD(toD(math::euler(in)), eulerD(glm::dvec3(in))), 1e-3)
            << in.x << " " << in.y << " " << in.z;
    }
    EXPECT_LT(rotationGapD(toD(math::angleAxis(1e7f, {0, 1, 0})), axisAngleD(1e7, {0, 1, 0})), 1e-3);
    // Wrapping keeps the quaternion itself, not only the rotation it stands for.
    EXPECT_GT(glm::dot(math::angleAxis(400, math::kUp), math::angleAxis(400 - 720, math::kUp)), 0.999f);
}

TEST(Math, AngleBetweenRotationsResolvesSmallAngles) {
    // acos of a float dot product near 1 read anything under 0.03 degrees as 0.
    struct Case {
        Quaternion from;
        float degrees;
        Vector3 axis;
    } cases[] = {
        {math::identity(), 0.01f, {0, 1, 0}},
        {math::identity(), 0.001f, {1, 0, 0}},
        {math::euler(20, 30, 10), 0.02f, {0, 0, 1}},
        {math::euler(-70, 250, 5), 0.005f, {1, 1, 0}},
        {math::euler(10, 0, 0), 1.6f, {0, 1, 1}},
        {math::euler(0, 90, 0), 120.0f, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion to = c.from * math::angleAxis(c.degrees, c.axis);
        EXPECT_NEAR(math::angle(c.from, to), c.degrees, c.degrees * 1e-3f + 1e-5f) << c.degrees;
        EXPECT_NEAR(math::angle(to, -c.from), c.degrees, c.degrees * 1e-3f + 1e-5f) << "sign of " << c.degrees;
    }
}

TEST(Math, LookRotationPointsForwardAndKeepsUp) {
    Vector3 dir = math::normalized({1, 1, 1});
    Quaternion q = math::lookRotation(dir);
    expectNear(q * math::kForward, dir);
    EXPECT_GT((q * math::kUp).y, 0);
    EXPECT_NEAR(glm::dot(q * math::kRight, Vector3(0, 1, 0)), 0, 1e-5f);
    // Degenerate inputs give a usable rotation, never NaN.
    Quaternion zero = math::lookRotation({0, 0, 0});
    EXPECT_NEAR(math::angle(zero, math::identity()), 0, 1e-4f);
    Quaternion up = math::lookRotation({0, 1, 0});
    expectNear(up * math::kForward, {0, 1, 0});
}

TEST(Math, InterpolationsTakeTheShortWayAndClamp) {
    Quaternion a = math::euler(0, 10, 0), b = math::euler(0, 350, 0);
    // The short way from 10 to 350 passes 0, not 180.
    expectAnglesNear(math::eulerAngles(math::slerp(a, b, 0.5f)), {0, 0, 0});
    expectAnglesNear(math::eulerAngles(math::nlerp(a, b, 0.5f)), {0, 0, 0});
    expectAnglesNear(math::eulerAngles(math::slerp(a, b, 2.0f)), {0, 350, 0});
    EXPECT_FLOAT_EQ(math::lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(math::lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(math::clamp(5, 0, 3), 3);
    EXPECT_EQ(math::clamp(-4, 1, 25), 1);
}

TEST(Math, MoveTowardsStopsAtTheTarget) {
    EXPECT_FLOAT_EQ(math::moveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(math::moveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(math::moveTowards(10, 0, 3), 7);
    expectNear(math::moveTowards(Vector3(0), Vector3(0, 0, 10), 4), {0, 0, 4});
    expectNear(math::moveTowards(Vector3(0), Vector3(0, 0, 1), 4), {0, 0, 1});
    EXPECT_FLOAT_EQ(math::deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(math::deltaAngle(10, 350), -20);
}
