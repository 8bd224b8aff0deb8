#pragma once
// The autoplay bot's run as one start of the installed game plays it: a
// session of its own on a data directory, the statics put back afterwards.
// Navigation meshes are baked once into `<data dir>/navmesh/` and kept; a
// new player's save is everything else there.

#include <filesystem>
#include <sstream>

#include "app/Autoplay.h"
#include "app/Session.h"
#include "platform/core/StaticRegistry.h"

namespace bench {

// Game seconds the run simulated. `prepare` runs once the session's save is
// open, before the bot starts.
template <class Prepare>
double playAutoplay(const std::filesystem::path& data, const app::AutoplayOptions& choice, Prepare&& prepare) {
    std::ostringstream out, err;
    double simulated = 0;
    {
        app::SessionOptions options;
        options.dataDir = data;
        options.seed = 1;
        app::Session session(options);
        prepare();
        app::Autoplay bot(session, out, err);
        bot.run(choice);
        simulated = bot.simulatedSeconds();
    }
    engine::StaticRegistry::resetAll();
    return simulated;
}

inline double playAutoplay(const std::filesystem::path& data, const app::AutoplayOptions& choice) {
    return playAutoplay(data, choice, [] {});
}

// Everything in the data directory but the baked meshes.
inline void removeSaveKeepingMeshes(const std::filesystem::path& data) {
    if (!std::filesystem::exists(data)) return;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(data))
        if (entry.path().filename() != "navmesh") std::filesystem::remove_all(entry.path());
}

}  // namespace bench
