#include "enemies/ChallengeWave.h"

#include "platform/core/StaticRegistry.h"

int ChallengeWave::WaveCount = 0;

namespace {
engine::StaticField<int> regWaveCount("ChallengeWave.WaveCount", ChallengeWave::WaveCount);
}  // namespace

ENGINE_CLASS_TABLE(ChallengeWave, (void)b)
