/*
 * Compares the static wave counter with its value at the previous call, so a rise is reported
 * exactly once, together with the target the finished wave had.
 */
#include "app/WaveWatch.h"

#include "enemies/ChallengeWave.h"
#include "mission/UIcontrol.h"

namespace app {

void WaveWatch::begin() {
    seen_ = 0;
    target_ = 0;
}

std::optional<WaveWatch::Opening> WaveWatch::observe() {
    const ChallengeWave* controller = ChallengeWave::Obj.get();
    if (!UIcontrol::isChallengeMode || !controller) return std::nullopt;
    std::optional<Opening> opened;
    if (ChallengeWave::WaveCount > seen_)
        opened = Opening{ChallengeWave::WaveCount, int(controller->Waves.size()), UIcontrol::Leveltarget,
                         seen_ > 0 ? target_ : 0};
    // Stored after the comparison, so next time this target counts as the earlier wave's.
    seen_ = ChallengeWave::WaveCount;
    target_ = UIcontrol::Leveltarget;
    return opened;
}

}  // namespace app
