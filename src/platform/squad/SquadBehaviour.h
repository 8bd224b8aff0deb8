#pragma once
// What a soldier does with what its brain sees: the behaviour state machine.
//
//   Idle      no enemy in mind: the idle behaviour runs (search, patrol,
//             wander) at walking speed.
//   Engaging  an enemy seen, or hunting ordered (StartEngaging): a
//             berserker runs at it, a tactical soldier hops from cover to
//             cover towards it (SquadCoverFinder). An ordered hunt with no
//             enemy in sight heads for the nearest live enemy; an engagement
//             that began on sight falls back to idle once the enemy is
//             forgotten, by way of the place it was last seen.
//   Override  a scripted order (go there) that sets the defaults aside until
//             it ends: on arrival, or by EndOverrideBehaviour.
//   Dead      nothing.
//
// Decisions are taken on the brain's own schedule (`decisionsPerSecond`,
// first one offset like its looks), not every frame; between them the
// navigation crowd carries the soldier.

#include <array>
#include <string_view>

#include "platform/core/FieldTraits.h"
#include "platform/core/Math.h"

namespace engine {

enum class SquadIdleBehaviour { Search, Patrol, Wander };
template <>
struct EnumNames<SquadIdleBehaviour> {
    static constexpr std::array<std::string_view, 3> names{"Search", "Patrol", "Wander"};
};

enum class SquadBehaviourState { Idle, Engaging, Override, Dead };
template <>
struct EnumNames<SquadBehaviourState> {
    static constexpr std::array<std::string_view, 4> names{"Idle", "Engaging", "Override", "Dead"};
};

// The decision state that a re-initialise wipes.
struct SquadBehaviour {
    SquadBehaviourState state = SquadBehaviourState::Idle;
    bool hunting = false;        // engaging by order, not by sight
    size_t patrolIndex = 0;      // the node walked to
    bool searchedLastSeen = true;  // went to where the enemy was last seen
    bool hasOverride = false;
    Vector3 overridePoint{0};
    bool overrideSent = false;
    bool hasWanderPoint = false;
    double nextDecision = 0;
};

}  // namespace engine
