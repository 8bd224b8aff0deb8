/*
 * Maps a progress from 0 to 1 onto easing curves, and converts easing and loop types to and from
 * text. ease clamps its input first and then picks one formula; the polynomial and bounce families
 * share helpers, and the other curves are written out in place. The name table serves both
 * directions, indexed by value for writing and searched for reading. The fromText functions try a
 * name first and then a number.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// How far the back curves swing past their ends (about 10 %), and the
// stronger swing of the in-out form, which has only half the time for it.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float outBounce(float t) {
    // Four parabolic hops of falling height; each lands exactly on 1.
    constexpr float n = 7.5625f, d = 2.75f;
    // Since n equals d * d, an offset of k / d from the middle of a hop adds k * k. The second hop
    // ends at 2 / d, 0.5 / d from its middle, giving 0.25 + 0.75 = 1; the last ends 0.125 / d
    // away, giving 0.015625 + 0.984375 = 1.
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Plain repeated multiplication for small whole exponents; an exponent of 0 gives 1.
float power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// The polynomial families differ only in their exponent.
float polyIn(float t, int n) { return power(t, n); }
// The in curve turned half round: progress and result are both counted back from 1. Squared at
// 0.25, this gives 1 - 0.5625 = 0.4375.
float polyOut(float t, int n) { return 1 - power(1 - t, n); }
float polyInOut(float t, int n) {
    // Each half is a full curve at half size, and they meet at 0.5. For n = 2, t = 0.25 gives 2 *
    // 0.0625 = 0.125, and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? power(2, n - 1) * power(t, n) : 1 - power(-2 * t + 2, n) / 2;
}

struct Named {
    EaseType type;
    const char* name;
};

// easeTypeName indexes this table by enum value, so each entry must stand at the position of its
// value. A new type needs its entry in the matching place.
constexpr std::array<Named, kEaseTypeCount> kNames{{
    {EaseType::linear, "linear"},
    {EaseType::spring, "spring"},
    {EaseType::easeInQuad, "easeInQuad"},
    {EaseType::easeOutQuad, "easeOutQuad"},
    {EaseType::easeInOutQuad, "easeInOutQuad"},
    {EaseType::easeInCubic, "easeInCubic"},
    {EaseType::easeOutCubic, "easeOutCubic"},
    {EaseType::easeInOutCubic, "easeInOutCubic"},
    {EaseType::easeInQuart, "easeInQuart"},
    {EaseType::easeOutQuart, "easeOutQuart"},
    {EaseType::easeInOutQuart, "easeInOutQuart"},
    {EaseType::easeInQuint, "easeInQuint"},
    {EaseType::easeOutQuint, "easeOutQuint"},
    {EaseType::easeInOutQuint, "easeInOutQuint"},
    {EaseType::easeInSine, "easeInSine"},
    {EaseType::easeOutSine, "easeOutSine"},
    {EaseType::easeInOutSine, "easeInOutSine"},
    {EaseType::easeInExpo, "easeInExpo"},
    {EaseType::easeOutExpo, "easeOutExpo"},
    {EaseType::easeInOutExpo, "easeInOutExpo"},
    {EaseType::easeInCirc, "easeInCirc"},
    {EaseType::easeOutCirc, "easeOutCirc"},
    {EaseType::easeInOutCirc, "easeInOutCirc"},
    {EaseType::easeInBack, "easeInBack"},
    {EaseType::easeOutBack, "easeOutBack"},
    {EaseType::easeInOutBack, "easeInOutBack"},
    {EaseType::easeInElastic, "easeInElastic"},
    {EaseType::easeOutElastic, "easeOutElastic"},
    {EaseType::easeInOutElastic, "easeInOutElastic"},
    {EaseType::easeInBounce, "easeInBounce"},
    {EaseType::easeOutBounce, "easeOutBounce"},
    {EaseType::easeInOutBounce, "easeInOutBounce"},
}};

bool sameLetters(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many letters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values other than EOF, which a plain char
               // can hold; the cast rules them out.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

float ease(EaseType type, float t) {
    if (!(t > 0)) return 0;  // also catches NaN
    // Input past the end is held at 1. Results in between may leave the range from 0 to 1, as the
    // back and elastic curves do.
    if (t >= 1) return 1;
    switch (type) {
        case EaseType::linear: return t;
        case EaseType::spring:
            // A quick rise that rings around the end with a fading wobble.
            return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
        case EaseType::easeInQuad: return polyIn(t, 2);
        case EaseType::easeOutQuad: return polyOut(t, 2);
        case EaseType::easeInOutQuad: return polyInOut(t, 2);
        case EaseType::easeInCubic: return polyIn(t, 3);
        case EaseType::easeOutCubic: return polyOut(t, 3);
        case EaseType::easeInOutCubic: return polyInOut(t, 3);
        case EaseType::easeInQuart: return polyIn(t, 4);
        case EaseType::easeOutQuart: return polyOut(t, 4);
        case EaseType::easeInOutQuart: return polyInOut(t, 4);
        case EaseType::easeInQuint: return polyIn(t, 5);
        case EaseType::easeOutQuint: return polyOut(t, 5);
        case EaseType::easeInOutQuint: return polyInOut(t, 5);
        case EaseType::easeInSine: return 1 - std::cos(t * kPi / 2);
        case EaseType::easeOutSine: return std::sin(t * kPi / 2);
        case EaseType::easeInOutSine: return -(std::cos(kPi * t) - 1) / 2;
        // The exponential curves never quite reach their end on their own;
        // the clamp above and the ends here make them land exactly.
        case EaseType::easeInExpo: return std::pow(2.0f, 10 * t - 10);
        // Just before the end this reaches only 1 - 1/1024, about 0.999; the early return for t >=
        // 1 supplies the exact 1.
        case EaseType::easeOutExpo: return 1 - std::pow(2.0f, -10 * t);
        case EaseType::easeInOutExpo:
            // Both halves give 0.5 at the middle, where the exponent is 0.
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        // A quarter circle: t = 0.6 gives 1 - 0.8 = 0.2.
        case EaseType::easeInCirc: return 1 - std::sqrt(1 - t * t);
        case EaseType::easeOutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case EaseType::easeInOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        // Below zero until t passes kBack / (kBack + 1), about 0.63; at t = 0.5 it is about
        // -0.088.
        case EaseType::easeInBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case EaseType::easeOutBack: {
            // Runs from -1 to 0, so the in curve's cubic can be used from the far end with the
            // sign of its square term turned.
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case EaseType::easeInOutBack: {
            const float u = 2 * t;
            // At t = 0.25, u is 0.5 and the result about -0.1. At the middle both halves come to
            // 0.5.
            if (t < 0.5f) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
            const float v = u - 2;
            return (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2;
        }
        case EaseType::easeInElastic:
            // One swing takes 0.3 of the progress. The offset 10.75 puts the sine at -1 when t is
            // 1, so the curve runs into 1 at the end.
            return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
        case EaseType::easeOutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
        case EaseType::easeInOutElastic: {
            // Shared by both halves. At t = 0.5 the sine is -1, which makes either branch give
            // 0.5.
            const float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * s) / 2 : std::pow(2.0f, -20 * t + 10) * s / 2 + 1;
        }
        case EaseType::easeInBounce: return 1 - outBounce(1 - t);
        case EaseType::easeOutBounce: return outBounce(t);
        case EaseType::easeInOutBounce:
            // Each half runs the bounce at double speed and half height: t = 0.25 gives (1 -
            // 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which then moves linearly; easeTypeName likewise
    // calls such a value "linear".
    return t;
}

const char* easeTypeName(EaseType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kEaseTypeCount ? kNames[static_cast<size_t>(i)].name : "linear";
}

std::optional<EaseType> parseEaseType(std::string_view name) {
    // An exact spelling is looked for first; the second pass ignores case, so "EASEINQUAD" is
    // found too.
    for (const Named& n : kNames)
        if (name == n.name) return n.type;
    for (const Named& n : kNames)
        if (sameLetters(name, n.name)) return n.type;
    return std::nullopt;
}

const char* loopTypeName(LoopType type) {
    switch (type) {
        case LoopType::none: return "none";
        case LoopType::loop: return "loop";
        case LoopType::pingPong: return "pingPong";
    }
    return "none";
}

std::optional<LoopType> parseLoopType(std::string_view name) {
    if (sameLetters(name, "none")) return LoopType::none;
    if (sameLetters(name, "loop")) return LoopType::loop;
    // The hyphenated spelling is accepted for reading only; loopTypeName writes "pingPong".
    if (sameLetters(name, "pingPong") || sameLetters(name, "ping-pong")) return LoopType::pingPong;
    return std::nullopt;
}

bool FieldTraits<EaseType>::fromText(std::string_view s, EaseType& v) {
    s = text::trim(s);
    if (auto e = parseEaseType(s)) {
        v = *e;
        return true;
    }
    long long n;
    // The range is checked before the cast, so a number with no matching type is refused and v
    // keeps its old value. n is read only after parseInt succeeded.
    if (!text::parseInt(s, n) || n < 0 || n >= kEaseTypeCount) return false;
    v = static_cast<EaseType>(n);
    return true;
}

bool FieldTraits<LoopType>::fromText(std::string_view s, LoopType& v) {
    s = text::trim(s);
    if (auto l = parseLoopType(s)) {
        v = *l;
        return true;
    }
    long long n;
    // The 2 is the highest LoopType value accepted as a number, so it has to grow when a loop type
    // is added.
    if (!text::parseInt(s, n) || n < 0 || n > 2) return false;
    v = static_cast<LoopType>(n);
    return true;
}

}  // namespace engine
