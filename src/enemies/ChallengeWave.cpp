#include "enemies/ChallengeWave.h"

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

bool ChallengeWave::HasWavesLeft() const { return WaveCount >= 0 && size_t(WaveCount) < Waves.size(); }

void ChallengeWave::ActivateNewWave() {
    if (!HasWavesLeft()) {
        engine::Log::warning("{}: all {} waves are out; no wave {} to open", gameObject().name(), Waves.size(),
                             WaveCount + 1);
        return;
    }
    const engine::Ref<engine::GameObject>& wave = Waves[size_t(WaveCount)];
    if (wave) wave->setActive(true);
    else engine::Log::error("{}: wave {} is gone; it is counted as opened", gameObject().name(), WaveCount + 1);
    ++WaveCount;
    engine::Log::info("WaveCount:=={}", WaveCount);
    // The counter on the HUD belongs to the wave now out: its spawners have
    // just raised the target.
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->Settarget();
}
