/*
 * Raises a stored unlock counter after a finished level, counting a missing key as 1 and skipping
 * the write when an older level is replayed.
 */
#include "state/LevelProgress.h"

#include "platform/prefs/Prefs.h"
#include "state/CoinMath.h"

namespace levelprogress {

int raiseUnlockCounter(std::string_view key, int completedLevel) {
    int counter = engine::Prefs::getInt(key, 1);
    // With 5 stored, finishing level 5 stores 6, and finishing level 3 leaves 5.
    if (completedLevel >= counter) {
        counter = coinmath::add(completedLevel, 1);
        engine::Prefs::setInt(key, counter);
    }
    return counter;
}

}  // namespace levelprogress
