/*
 * Keeps the process-wide table of clip lengths by name and hands out clips as copies.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <map>

#include "platform/core/Log.h"

namespace engine {
namespace {
std::map<std::string, double, std::less<>>& clips() {
    // Built on first use, so clips can be registered during static initialisation; std::less<>
    // lets find() look up a string_view without building a string.
    static std::map<std::string, double, std::less<>> map;
    return map;
}
}  // namespace

AudioClip AudioClips::add(std::string name, double length) {
    if (name.empty() || !std::isfinite(length) || length < 0) {
        Log::error("audio clip \"{}\" needs a name and a length of 0 or more (got {})", name, length);
        return {};
    }
    // A repeated name overwrites the length here; AudioClip values given out earlier keep theirs.
    clips()[name] = length;
    return {std::move(name), length};
}

std::optional<AudioClip> AudioClips::find(std::string_view name) {
    auto it = clips().find(name);
    if (it == clips().end()) return std::nullopt;
    return AudioClip{it->first, it->second};
}

std::vector<std::string> AudioClips::names() {
    std::vector<std::string> out;
    for (const auto& [name, length] : clips()) out.push_back(name);
    return out;
}

}  // namespace engine
