#pragma once
// Which enemy the autoplay bot goes for next, from what a player knows of
// each one: the number floating over it (once read), whether its map mark is
// the agent's, whether its kill timer is running, whether its head can be
// seen. Kept apart from the scene so the rules of the three mission kinds can
// be checked on plain tables.
//
// - in order: only the soldier whose number is the next kill; while that
//   number has not been read yet, the bot turns to a soldier it has not read
//   (without firing) and otherwise waits; a gunship waits for the soldiers;
// - do not kill: the agent is never picked;
// - whatever the kind, but for the order of a kill-in-order mission: an
//   enemy that has come within arm's reach of the player goes first, the
//   nearest of them, however far the view must turn: he is the one hurting
//   the player most and the view of the others past him;
// - ten seconds: a soldier whose clock runs is finished before any other,
//   and a fresh one is started on only where a head-shot can end it at once,
//   when there is such a one.

#include <optional>
#include <span>

namespace app {

enum class MissionKind { Plain, InOrder, DoNotKill, TenSeconds };

struct Candidate {
    // The number over it, when the bot has read it.
    std::optional<int> number;
    // Marked as the agent (cyan map mark or the "Not To Kill" label).
    bool agent = false;
    // Seconds left on its kill clock, while it shows.
    std::optional<int> timer;
    // Just now hidden from every side the bot tried.
    bool hidden = false;
    // A clear line from the eye to its head.
    bool headInSight = false;
    // Degrees between the view and the soldier: the turn it takes.
    float angle = 0;
    // Metres from the player's eye.
    float range = 1e9f;
    // The one the bot was already aiming at.
    bool current = false;
    // The gunship: no number to read, and in a kill-in-order mission its
    // kill would put every later soldier out of turn.
    bool helicopter = false;
};

struct Pick {
    int index = -1;  // -1: nothing to go for now
    // False: turn to it only, to read its number.
    bool mayFire = true;
};

// Within this many metres an enemy is close enough to be the first danger.
inline constexpr float kCloseRange = 15;

Pick pickTarget(MissionKind kind, int killsSoFar, std::span<const Candidate> candidates);

}  // namespace app
