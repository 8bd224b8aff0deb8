#include "app/TargetPicker.h"

#include <functional>

namespace app {

namespace {

// The nearest enemy within close range that shows, if any.
int closest(std::span<const Candidate> cs, const std::function<bool(const Candidate&)>& passes) {
    int best = -1;
    for (size_t i = 0; i < cs.size(); ++i) {
        if (!passes(cs[i]) || cs[i].hidden || cs[i].range > kCloseRange) continue;
        if (best < 0 || cs[i].range < cs[size_t(best)].range) best = int(i);
    }
    return best;
}

// The close one first; else the one the bot stays on, else the least turn
// among those that pass: first among the ones not hidden just now, then
// among all.
int nearest(std::span<const Candidate> cs, const std::function<bool(const Candidate&)>& passes) {
    if (const int close = closest(cs, passes); close >= 0) return close;
    for (size_t i = 0; i < cs.size(); ++i)
        if (cs[i].current && !cs[i].hidden && passes(cs[i])) return int(i);
    for (bool allowHidden : {false, true}) {
        int best = -1;
        for (size_t i = 0; i < cs.size(); ++i) {
            if (!passes(cs[i]) || (cs[i].hidden && !allowHidden)) continue;
            if (best < 0 || cs[i].angle < cs[size_t(best)].angle) best = int(i);
        }
        if (best >= 0) return best;
    }
    return -1;
}

}  // namespace

Pick pickTarget(MissionKind kind, int killsSoFar, std::span<const Candidate> cs) {
    auto enemy = [](const Candidate& c) { return !c.agent; };
    switch (kind) {
        case MissionKind::InOrder: {
            const int next = killsSoFar + 1;
            // The next number, even behind cover: no other kill may come first.
            for (size_t i = 0; i < cs.size(); ++i)
                if (cs[i].number == next && !cs[i].agent) return {int(i), true};
            const int unread = nearest(cs, [](const Candidate& c) { return !c.number && !c.helicopter; });
            return {unread, false};
        }
        case MissionKind::TenSeconds: {
            // A running clock first, the shortest one if the bot ever has two.
            int timed = -1;
            for (size_t i = 0; i < cs.size(); ++i)
                if (cs[i].timer && !cs[i].agent && (timed < 0 || *cs[i].timer < *cs[size_t(timed)].timer)) timed = int(i);
            if (timed >= 0) return {timed, true};
            if (const int close = closest(cs, enemy); close >= 0) return {close, true};
            const int finishable = nearest(cs, [](const Candidate& c) { return !c.agent && c.headInSight; });
            if (finishable >= 0) return {finishable, true};
            return {nearest(cs, enemy), true};
        }
        case MissionKind::DoNotKill:
        case MissionKind::Plain:
            break;
    }
    return {nearest(cs, enemy), true};
}

}  // namespace app
