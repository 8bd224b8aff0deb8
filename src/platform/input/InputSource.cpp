/*
 * Turns touch phases into their names and back; parsing lowers the text first, so a printed name
 * reads back as the same phase.
 */
#include "platform/input/InputSource.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "Canceled";
}

std::optional<TouchPhase> parseTouchPhase(std::string_view name) {
    std::string l(name);
    // tolower is undefined for negative values, which a plain char may hold, hence the unsigned
    // char.
    std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (l == "began") return TouchPhase::Began;
    if (l == "moved") return TouchPhase::Moved;
    if (l == "stationary") return TouchPhase::Stationary;
    if (l == "ended") return TouchPhase::Ended;
    if (l == "canceled" || l == "cancelled") return TouchPhase::Canceled;
    return std::nullopt;
}

}  // namespace engine
