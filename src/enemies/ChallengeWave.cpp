#include "enemies/ChallengeWave.h"

#include <algorithm>

#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"

engine::Ref<ChallengeWave> ChallengeWave::Obj;
int ChallengeWave::WaveCount = 0;

namespace {
ENGINE_STATIC_FIELD(ChallengeWave, Obj);
ENGINE_STATIC_FIELD(ChallengeWave, WaveCount);
}  // namespace

ENGINE_CLASS_TABLE(ChallengeWave, b.field("Waves", &ChallengeWave::Waves)
                                      .op("ActivateNewWave", &ChallengeWave::ActivateNewWave))

void ChallengeWave::onCreate() {
    Obj = this;
    WaveCount = 0;
    // A wave's spawners make their soldiers the moment the wave is switched
    // on; none of them may come before their turn.
    for (const auto& wave : Waves)
        if (wave) wave->setActive(false);
}

void ChallengeWave::onFirstRun() {
    if (Waves.empty()) {
        engine::Log::error("{}: a challenge mission without waves has nobody to fight", gameObject().name());
        return;
    }
    ActivateNewWave();
}

bool ChallengeWave::HasWavesLeft() const {
    for (size_t i = size_t(std::max(WaveCount, 0)); i < Waves.size(); ++i)
        if (Waves[i]) return true;
    return false;
}

void ChallengeWave::ActivateNewWave() {
    if (!HasWavesLeft()) {
        engine::Log::warning("{}: all {} waves are out; no wave {} to open", gameObject().name(), Waves.size(),
                             WaveCount + 1);
        return;
    }
    WaveCount = std::max(WaveCount, 0);
    // A wave taken out of the scene is passed over, so the fight goes on
    // with the next one rather than waiting for soldiers who never come.
    while (!Waves[size_t(WaveCount)]) {
        engine::Log::error("{}: wave {} is gone; on to the next", gameObject().name(), WaveCount + 1);
        ++WaveCount;
    }
    Waves[size_t(WaveCount)]->setActive(true);
    ++WaveCount;
    engine::Log::info("WaveCount:=={}", WaveCount);
    // The counter on the HUD belongs to the wave now out: its spawners have
    // just raised the target.
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->Settarget();
}
