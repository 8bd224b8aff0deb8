/*
 * Holds the audio source and the clips that the collision callback draws on; with no source or an
 * empty clip list a landing stays silent.
 */
#pragma once
// One spent casing: it clinks when it lands.

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

namespace engine {
class AudioSource;
}

class shell : public engine::Component {
    ENGINE_COMPONENT(shell, engine::Component)
public:
    float waitTime = 2;
    engine::Ref<engine::AudioSource> myAudioSource;
    std::vector<engine::AudioClip> shellsounds;

    void onCollisionEnter(const engine::Collision& collision) override;
};
