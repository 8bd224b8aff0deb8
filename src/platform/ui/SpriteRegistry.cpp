/*
 * Holds one process-wide map from sprite name to pixel size, which the methods share. add vets its
 * input before storing, so find hands out only positive, finite sizes.
 */
#include "platform/ui/SpriteRegistry.h"

#include <cmath>
#include <map>

#include "platform/core/Log.h"

namespace engine {
namespace {

std::map<std::string, Vector2, std::less<>>& sprites() {
    // Built on first use, so a call made during another file's static initialisation still finds a
    // map.
    static std::map<std::string, Vector2, std::less<>> map;
    return map;
}

}  // namespace

bool SpriteRegistry::add(std::string_view name, Vector2 size) {
    if (name.empty()) {
        Log::warning("sprite registry: a sprite needs a name");
        return false;
    }
    // The finite test is needed for not-a-number, which would slip past the comparisons with zero.
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x <= 0 || size.y <= 0) {
        Log::warning("sprite registry: {} cannot be {} x {}", name, size.x, size.y);
        return false;
    }
    sprites().insert_or_assign(std::string(name), size);
    return true;
}

std::optional<Vector2> SpriteRegistry::find(std::string_view name) {
    auto it = sprites().find(name);
    if (it == sprites().end()) return std::nullopt;
    return it->second;
}

void SpriteRegistry::remove(std::string_view name) {
    auto it = sprites().find(name);
    if (it != sprites().end()) sprites().erase(it);
}

std::vector<std::string> SpriteRegistry::names() {
    std::vector<std::string> out;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, size] : sprites()) out.push_back(name);
    return out;
}

void SpriteRegistry::clear() { sprites().clear(); }

}  // namespace engine
