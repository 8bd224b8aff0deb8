#pragma once
// The wave controller of challenge missions: the mission's soldiers come in
// waves, each a scene object holding that wave's spawners. The first wave
// opens when the controller first runs; the last kill of a wave (in the
// squad health's death check) opens the next, until the last wave's final
// kill ends the mission as any other.

#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class ChallengeWave : public engine::Component {
    ENGINE_COMPONENT(ChallengeWave, engine::Component)
public:
    // The wave controller of the loaded challenge mission.
    static engine::Ref<ChallengeWave> Obj;
    // Waves opened so far: 1 once the first wave is out.
    static int WaveCount;

    // One object per wave, in the order they come.
    std::vector<engine::Ref<engine::GameObject>> Waves;

    void onCreate() override;
    void onFirstRun() override;

    void ActivateNewWave();

    // A wave is still to come after the ones opened so far.
    bool HasWavesLeft() const;
};
