#include "enemies/ChallengeWave.h"

#include "platform/core/StaticRegistry.h"

int ChallengeWave::WaveCount = 0;

namespace {
ENGINE_STATIC_FIELD(ChallengeWave, WaveCount);
}  // namespace

ENGINE_CLASS_TABLE(ChallengeWave, (void)b)
