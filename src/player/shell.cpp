/*
 * Plays one of the casing's clips, picked at random, on a collision that comes while the source is
 * silent.
 */
#include "player/shell.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"

ENGINE_CLASS_TABLE(shell, b.field("waitTime", &shell::waitTime)
                              .field("myAudioSource", &shell::myAudioSource)
                              .field("shellsounds", &shell::shellsounds))

void shell::onCollisionEnter(const engine::Collision& /*collision*/) {
    // A clink still sounding is left to finish, so quick bounces do not cut it short.
    if (!myAudioSource || myAudioSource->isPlaying() || shellsounds.empty()) return;
    const int pick = engine::Random::range(0, static_cast<int>(shellsounds.size()));
    myAudioSource->setClip(shellsounds[static_cast<size_t>(pick)]);
    myAudioSource->play();
}
