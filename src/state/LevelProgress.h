#pragma once
// The unlock rule every level-complete writer shares: finishing level n
// opens n + 1 when n is at least the stored counter. Replaying an older
// level never lowers it, and there is no cap past the last level.

#include <string_view>

namespace levelprogress {

// Returns the counter after the rule is applied.
int raiseUnlockCounter(std::string_view key, int completedLevel);

}  // namespace levelprogress
