#pragma once
// The wave controller of challenge missions.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class ChallengeWave : public engine::Component {
    ENGINE_COMPONENT(ChallengeWave, engine::Component)
public:
    // Waves cleared so far.
    static int WaveCount;
};
