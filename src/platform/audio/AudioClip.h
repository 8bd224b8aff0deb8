#pragma once
// A sound by name and length. Content registers every clip once in the
// process-wide AudioClips table; components keep AudioClip values in their
// fields (copied with clones, set by name from the automation driver).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FieldTraits.h"

namespace engine {

struct AudioClip {
    std::string name;
    double length = 0;  // seconds at pitch 1

    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

class AudioClips {
public:
    // Registers or updates a clip; an empty name or a length that is negative
    // or not a number writes an error line and gives an empty clip.
    static AudioClip add(std::string name, double length);
    static std::optional<AudioClip> find(std::string_view name);
    // Registered clip names, sorted.
    static std::vector<std::string> names();
};

template <>
struct FieldTraits<AudioClip> {
    static constexpr const char* typeName = "audioclip";
    static std::string toText(const AudioClip& c) { return c.name.empty() ? "none" : c.name; }
    // A registered clip by name, or "none" for no clip; an unknown name is refused.
    static bool fromText(std::string_view s, AudioClip& c) {
        s = text::trim(s);
        if (s == "none" || s.empty()) {
            c = {};
            return true;
        }
        auto found = AudioClips::find(s);
        if (!found) return false;
        c = *found;
        return true;
    }
};

}  // namespace engine
