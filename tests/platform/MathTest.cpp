#include <gtest/gtest.h>

#include "platform/core/Math.h"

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
