#pragma once
// The ears of the scene (usually on the player's camera) and the master
// volume every source is heard through: the sound switch of the settings
// sets it to 0 or 1.

#include "platform/core/Component.h"

namespace engine {

class AudioListener : public Component {
    ENGINE_COMPONENT(AudioListener, Component)
public:
    // 0..1 for the whole game; the front end clamps what it plays.
    static float volume;
    // Holds every source where it is while set (an ad or movie on top).
    static bool pause;
};

}  // namespace engine
