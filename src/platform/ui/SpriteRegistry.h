#pragma once
// Every sprite the UI may show, by name, with its size in pixels. Content
// registers its artwork once for the process; images keep only the name, and
// "native size" reads the size from here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class SpriteRegistry {
public:
    // A size must be positive and finite (a warning says why not); adding a
    // name again replaces its size.
    static bool add(std::string_view name, Vector2 size);
    static std::optional<Vector2> find(std::string_view name);
    static bool contains(std::string_view name) { return find(name).has_value(); }
    static void remove(std::string_view name);
    static std::vector<std::string> names();
    static void clear();
};

}  // namespace engine
