#pragma once
// What the transcript reads of a challenge mission's waves: when the next
// wave comes out. A wave's last kill clears the kill counter and the target
// in the very frame it falls, so the counter alone would lose that kill; the
// watch keeps the target the wave was fought for.

#include <optional>

namespace app {

class WaveWatch {
public:
    struct Opening {
        int wave;           // 1 for the first
        int waves;          // of the mission
        int target;         // soldiers of the wave just out
        int clearedTarget;  // soldiers of the wave before it (0 for the first)
    };

    // A new mission: no wave seen yet.
    void begin();
    // After every frame: the wave that came out in it, if one did. Nothing in
    // a mission without waves.
    std::optional<Opening> observe();

private:
    int seen_ = 0;
    int target_ = 0;
};

}  // namespace app
