#pragma once
// A named clip of a clip player (the guns' shot, reload and draw motions):
// what game code keeps in its clip fields to play it and to read its length.

#include <string>
#include <string_view>

#include "platform/core/FieldTraits.h"

namespace engine {

struct AnimationClip {
    std::string name;
    double length = 0;  // seconds
    bool loop = false;

    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const AnimationClip&, const AnimationClip&) = default;
};

template <>
struct FieldTraits<AnimationClip> {
    static constexpr const char* typeName = "animationclip";
    static std::string toText(const AnimationClip& c) { return c.name.empty() ? "none" : c.name; }
    // Clips are content, wired when the scene is built, not typed in.
    static bool fromText(std::string_view, AnimationClip&) { return false; }
};

}  // namespace engine
