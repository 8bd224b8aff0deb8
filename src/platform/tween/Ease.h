#pragma once
// Ease curves and loop types of the tweens. A curve maps the fraction of a
// tween's time that has passed (0..1) to the fraction of the way it has
// travelled: 0 at the start and exactly 1 at the end, with the back, elastic
// and spring curves overshooting on the way. Designers pick them by name in
// the scenes ("easeOutBounce"), so names read and write as text.

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/FieldTraits.h"

namespace engine {

enum class EaseType {
    linear,
    spring,
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
};
inline constexpr int kEaseTypeCount = static_cast<int>(EaseType::easeInOutBounce) + 1;

// The curve a tween gets when none is named: a quick start that settles
// softly, which is what a designer who names nothing usually wants.
inline constexpr EaseType kDefaultEase = EaseType::easeOutExpo;

// What a tween does when its time is up: stop, start again from the
// beginning, or run back to the start and forth again for ever.
enum class LoopType { none, loop, pingPong };

// `t` is clamped to [0, 1]; ease(type, 0) == 0 and ease(type, 1) == 1.
float ease(EaseType type, float t);

const char* easeTypeName(EaseType type);
// Exact names, or the same names in any letter case; empty for anything else.
std::optional<EaseType> parseEaseType(std::string_view name);

const char* loopTypeName(LoopType type);
// "none", "loop", "pingPong" (also "ping-pong"), in any letter case.
std::optional<LoopType> parseLoopType(std::string_view name);

// Fields of these types show and take their names in the automation driver
// (the number of the value is accepted too).
template <>
struct FieldTraits<EaseType> {
    static constexpr const char* typeName = "ease";
    static std::string toText(EaseType v) { return easeTypeName(v); }
    static bool fromText(std::string_view s, EaseType& v);
};

template <>
struct FieldTraits<LoopType> {
    static constexpr const char* typeName = "loop";
    static std::string toText(LoopType v) { return loopTypeName(v); }
    static bool fromText(std::string_view s, LoopType& v);
};

}  // namespace engine
