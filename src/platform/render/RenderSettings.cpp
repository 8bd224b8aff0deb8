#include "platform/render/RenderSettings.h"

#include <string>

#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"

namespace engine {

RenderSettings& RenderSettings::of(World& world) { return world.service<RenderSettings>(); }

namespace {

// The driver still reads and writes "RenderSettings.fog" and its siblings
// by name; they reach the running world's settings. Without a world, reading
// shows the default and writing is refused.
template <class T>
void registerWorldSetting(std::string name, T RenderSettings::*member) {
    using Traits = FieldTraits<T>;
    ValueAccess a;
    a.typeName = Traits::typeName;
    a.toText = [member] {
        World* w = World::currentOrNull();
        const RenderSettings* s = w ? w->findService<RenderSettings>() : nullptr;
        return Traits::toText(s ? s->*member : RenderSettings{}.*member);
    };
    a.fromText = [member](std::string_view text) {
        World* w = World::currentOrNull();
        return w && Traits::fromText(text, RenderSettings::of(*w).*member);
    };
    StaticEntry e;
    e.name = std::move(name);
    e.typeName = a.typeName;
    e.reset = [] {};  // world state: a new world starts from the defaults
    e.toText = a.toText;
    e.fromText = a.fromText;
    e.access = std::move(a);
    StaticRegistry::add(std::move(e));
}

const bool registered = [] {
    registerWorldSetting("RenderSettings.fog", &RenderSettings::fog);
    registerWorldSetting("RenderSettings.fogColor", &RenderSettings::fogColor);
    registerWorldSetting("RenderSettings.fogDensity", &RenderSettings::fogDensity);
    return true;
}();

}  // namespace

}  // namespace engine
