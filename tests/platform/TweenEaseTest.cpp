/*
 * Pins down the easing curves and the text names of the ease and loop types. The curve tests call
 * ease with a time from 0 to 1 and check the ends, the continuity, single known values, the
 * symmetry of in and out, and the extremes found by dense sampling. The name tests then go from
 * the bare parse functions to FieldTraits, and last to a component whose class table exposes an
 * ease field by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/World.h"
#include "platform/tween/Ease.h"

using namespace engine;

namespace {

std::vector<EaseType> allEaseTypes() {
    std::vector<EaseType> out;
    // Counts on the enum values running from 0 to kEaseTypeCount - 1 without gaps. A new curve is
    // covered by the tests that use this list once the count includes it.
    for (int i = 0; i < kEaseTypeCount; ++i) out.push_back(static_cast<EaseType>(i));
    return out;
}

float maxOf(EaseType type, float from = 0, float to = 1) {
    float m = -1e9f;
    // Samples about ten thousand points, so the result is the highest sample and not the exact
    // peak. Adding 1e-4f also gathers rounding, so the last sample may fall just short of the end;
    // compare with a tolerance.
    for (float t = from; t <= to; t += 1e-4f) m = std::max(m, ease(type, t));
    return m;
}

float minOf(EaseType type, float from = 0, float to = 1) {
    float m = 1e9f;
    for (float t = from; t <= to; t += 1e-4f) m = std::min(m, ease(type, t));
    return m;
}

// A designer's component with an ease field, as a level prop has.
class EasedProp : public Component {
    ENGINE_COMPONENT(EasedProp, Component)
public:
    // The start value matters: the last test expects a new component to show "linear".
    EaseType easeEffect = EaseType::linear;
};

}  // namespace

// Ties the text name to the member; findField in the last test looks the field up by this string.
ENGINE_CLASS_TABLE(EasedProp, b.field("easeEffect", &EasedProp::easeEffect))

TEST(TweenEase, EveryCurveStartsAtZeroEndsAtOneAndHasNoJumps) {
    for (EaseType type : allEaseTypes()) {
        SCOPED_TRACE(easeTypeName(type));
        EXPECT_EQ(ease(type, 0), 0.0f);
        EXPECT_EQ(ease(type, 1), 1.0f);
        EXPECT_EQ(ease(type, -0.5f), 0.0f) << "clamped below";
        EXPECT_EQ(ease(type, 1.5f), 1.0f) << "clamped above";
        // Every ordered comparison with NaN is false, so a clamp made of plain < and > tests could
        // let it through.
        EXPECT_EQ(ease(type, std::nanf("")), 0.0f);
        // The exponential curves jump by 2^-10 at their ends and the
        // circular ones stand vertical there; a wrong branch of a piecewise
        // curve jumps by far more than either.
        float worst = 0, previous = 0;
        // The steepest allowed step is on the circular curves: easeInCirc goes from 1 - sqrt(1 -
        // 0.9995^2), about 0.968, to 1 in the last step, a rise of about 0.032 and so under the
        // limit of 0.04.
        for (int i = 1; i <= 2000; ++i) {
            const float v = ease(type, i / 2000.0f);
            worst = std::max(worst, std::abs(v - previous));
            previous = v;
        }
        EXPECT_LT(worst, 0.04f);
    }
}

TEST(TweenEase, KnownValues) {
    struct Case {
        EaseType type;
        float t;
        float expected;
    };
    // Worked from the formulas. easeInCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2; easeInOutCubic at
    // 0.75 is 1 - 0.5^3 / 2 = 0.9375; easeOutBounce at 0.5 is 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75
    // = 0.765625.
    const Case cases[] = {
        {EaseType::linear, 0.3f, 0.3f},
        {EaseType::easeInQuad, 0.5f, 0.25f},
        {EaseType::easeOutQuad, 0.5f, 0.75f},
        {EaseType::easeInOutQuad, 0.25f, 0.125f},
        {EaseType::easeOutCubic, 0.5f, 0.875f},
        {EaseType::easeInOutCubic, 0.75f, 0.9375f},
        {EaseType::easeOutQuart, 0.5f, 0.9375f},
        {EaseType::easeInQuint, 0.5f, 0.03125f},
        {EaseType::easeInSine, 0.5f, 1 - std::sqrt(0.5f)},
        {EaseType::easeOutSine, 0.5f, std::sqrt(0.5f)},
        {EaseType::easeInOutSine, 0.5f, 0.5f},
        {EaseType::easeOutExpo, 0.5f, 1 - 1 / 32.0f},
        {EaseType::easeInCirc, 0.6f, 0.2f},
        {EaseType::easeOutBounce, 1 / 2.75f, 1.0f},
        {EaseType::easeOutBounce, 1.5f / 2.75f, 0.75f},
        {EaseType::easeOutBounce, 0.5f, 0.765625f},
        {EaseType::easeOutBounce, 2.25f / 2.75f, 0.9375f},
        {EaseType::easeInOutBack, 0.5f, 0.5f},
        {EaseType::easeInOutBounce, 0.5f, 0.5f},
        {EaseType::easeInOutElastic, 0.5f, 0.5f},
        // sin(0.5π · 0.5125) · 0.5^2.2 + 0.5, times 1.6
        {EaseType::spring, 0.5f, 1.05098f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ease(c.type, c.t), c.expected, 1e-4f) << easeTypeName(c.type) << " at " << c.t;
}

TEST(TweenEase, InAndOutMirrorEachOther) {
    // Only curves with a separate in and out form belong here; linear, spring and the in-out
    // curves have no partner.
    const std::pair<EaseType, EaseType> pairs[] = {
        {EaseType::easeInQuad, EaseType::easeOutQuad},       {EaseType::easeInCubic, EaseType::easeOutCubic},
        {EaseType::easeInQuart, EaseType::easeOutQuart},     {EaseType::easeInQuint, EaseType::easeOutQuint},
        {EaseType::easeInSine, EaseType::easeOutSine},       {EaseType::easeInExpo, EaseType::easeOutExpo},
        {EaseType::easeInCirc, EaseType::easeOutCirc},       {EaseType::easeInBack, EaseType::easeOutBack},
        {EaseType::easeInElastic, EaseType::easeOutElastic}, {EaseType::easeInBounce, EaseType::easeOutBounce},
    };
    // The out curve is the in curve turned half round about (0.5, 0.5). For the quadratic pair at
    // 0.2: in gives 0.04, out at 0.8 gives 0.96, and 1 - 0.96 is 0.04 again.
    for (auto [in, out] : pairs)
        for (float t = 0.05f; t < 1; t += 0.05f)
            EXPECT_NEAR(ease(in, t), 1 - ease(out, 1 - t), 1e-4f) << easeTypeName(in) << " at " << t;
}

TEST(TweenEase, OvershootOfBackAndSpringAndTheShapeOfBounce) {
    // Back swings about 10 % past its end, on the side the name says.
    EXPECT_NEAR(maxOf(EaseType::easeOutBack), 1.0998f, 1e-3f);
    EXPECT_NEAR(minOf(EaseType::easeInBack), -0.0998f, 1e-3f);
    // The in-out curve dips below 0 in its first half and passes 1 in its second, so each extreme
    // is sought in its own half.
    EXPECT_NEAR(minOf(EaseType::easeInOutBack, 0, 0.5f), -0.0999f, 2e-3f);
    EXPECT_NEAR(maxOf(EaseType::easeInOutBack, 0.5f, 1), 1.0999f, 2e-3f);
    // Spring rises past the end, rings, and settles on it.
    EXPECT_GT(maxOf(EaseType::spring), 1.05f);
    EXPECT_LT(maxOf(EaseType::spring), 1.2f);
    EXPECT_NEAR(ease(EaseType::spring, 0.99f), 1.0f, 0.02f);
    EXPECT_GE(minOf(EaseType::spring), 0.0f) << "it never dips below the start";

    // Bounce: never above the end; it touches 1 at each landing and rises
    // to ever smaller dips between them.
    EXPECT_LE(maxOf(EaseType::easeOutBounce), 1.0f + 1e-6f);
    // dips[i] lies between landings[i] and landings[i + 1]. The dips are 1 - 1/4, 1 - 1/16 and 1 -
    // 1/64, each a quarter as deep as the one before.
    const float landings[] = {1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f, 1};
    const float dips[] = {0.75f, 0.9375f, 0.984375f};
    for (float t : landings) EXPECT_NEAR(ease(EaseType::easeOutBounce, t), 1.0f, 1e-4f);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(minOf(EaseType::easeOutBounce, landings[i], landings[i + 1]), dips[i], 1e-4f);
    // The last pair, 0.36 and 0.37, lies on both sides of the landing at about 0.3636 and still
    // rises, from about 0.980 to 0.983. A coarser step could compare across the landing and fail.
    for (float t = 0.01f; t < 1 / 2.75f; t += 0.01f)
        EXPECT_LT(ease(EaseType::easeOutBounce, t), ease(EaseType::easeOutBounce, t + 0.01f)) << "the first fall rises steadily";
}

TEST(TweenEase, NamesReadAndWrite) {
    for (EaseType type : allEaseTypes()) {
        // Has to stop the test on failure, as the next line dereferences the optional.
        ASSERT_TRUE(parseEaseType(easeTypeName(type)).has_value()) << easeTypeName(type);
        EXPECT_EQ(*parseEaseType(easeTypeName(type)), type);
    }
    // Names are matched without regard to case.
    EXPECT_EQ(parseEaseType("EASEOUTBOUNCE"), EaseType::easeOutBounce);
    EXPECT_EQ(parseEaseType("spring"), EaseType::spring);
    EXPECT_FALSE(parseEaseType("bouncy").has_value());
    EXPECT_FALSE(parseEaseType("").has_value());
    EXPECT_EQ(parseLoopType("pingPong"), LoopType::pingPong);
    EXPECT_EQ(parseLoopType("ping-pong"), LoopType::pingPong);
    EXPECT_EQ(parseLoopType("Loop"), LoopType::loop);
    EXPECT_FALSE(parseLoopType("twice").has_value());

    // As a component field: shown by name, set by name or number, and a
    // bad text leaves the field alone.
    EaseType field = EaseType::linear;
    EXPECT_EQ(FieldTraits<EaseType>::toText(EaseType::easeOutSine), "easeOutSine");
    // Blanks around the name are ignored.
    EXPECT_TRUE(FieldTraits<EaseType>::fromText(" easeInOutBack ", field));
    EXPECT_EQ(field, EaseType::easeInOutBack);
    // Digits are read as the enum's value, and 1 is spring.
    EXPECT_TRUE(FieldTraits<EaseType>::fromText("1", field));
    EXPECT_EQ(field, EaseType::spring);
    // A well-formed number outside the enum is refused just like an unknown name; the check after
    // both shows that the field kept spring.
    EXPECT_FALSE(FieldTraits<EaseType>::fromText("99", field));
    EXPECT_FALSE(FieldTraits<EaseType>::fromText("wobble", field));
    EXPECT_EQ(field, EaseType::spring);
    LoopType loop = LoopType::none;
    EXPECT_TRUE(FieldTraits<LoopType>::fromText("pingPong", loop));
    EXPECT_EQ(FieldTraits<LoopType>::toText(loop), "pingPong");
    EXPECT_FALSE(FieldTraits<LoopType>::fromText("-1", loop));
}

TEST(TweenEase, AnEaseFieldOfAComponentReadsAndWritesByName) {
    World world;
    auto* prop = world.createObject("board").addComponent<EasedProp>();
    const FieldInfo* field = prop->classInfo().findField("easeEffect");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->toText(*prop), "linear");
    EXPECT_TRUE(field->fromText(*prop, "easeOutSine"));
    EXPECT_EQ(prop->easeEffect, EaseType::easeOutSine);
    EXPECT_FALSE(field->fromText(*prop, "sideways"));
    // Reads the same field by a second route, and shows that the refused "sideways" left the
    // earlier value in place.
    EXPECT_EQ(field->access(*prop).toText(), "easeOutSine");
}
