/*
 * Defines the volume and pause shared by the whole process, starting at full and unpaused, and
 * registers both.
 */
#include "platform/audio/AudioListener.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/StaticRegistry.h"

namespace engine {

float AudioListener::volume = 1.0f;
bool AudioListener::pause = false;

namespace {
ENGINE_STATIC_FIELD(AudioListener, volume);
ENGINE_STATIC_FIELD(AudioListener, pause);
}  // namespace

ENGINE_CLASS_TABLE(AudioListener, (void)b)

}  // namespace engine
