#pragma once
// A soldier's brain: what it notices, whom it has in its sights, and what it
// does about it. It looks when the scene's SquadController gives it its turn
// (see Squad.h), a few times a second; between looks it keeps what it last
// saw. It decides on its own schedule and walks through its navigation
// agent; the behaviour states are described in SquadBehaviour.h.

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Math.h"
#include "platform/squad/SquadBehaviour.h"

namespace engine {

class NavMeshAgent;
class SquadController;
class SquadCoverFinder;
class SquadTarget;

// Berserker runs at its target; tactical keeps to cover on the way.
enum class SquadAIType { Berserker, Tactical };
template <>
struct EnumNames<SquadAIType> {
    static constexpr std::array<std::string_view, 2> names{"Berserker", "Tactical"};
};

class SquadBrain : public Component {
    ENGINE_COMPONENT(SquadBrain, Component)
public:
    SquadAIType aiType = SquadAIType::Berserker;
    // Kept and compared as a squared distance. Squared when the brain is
    // created and again by every Reinitialise, so a value written in between
    // is taken as already squared: 10000 written after creation notices
    // within 100 units, and a re-initialise then makes it 10^8.
    float noticeDistance = 10000;
    // Whole angle of the view cone, degrees; a soldier hit lately sees all round.
    float fieldOfView = 120;
    float looksPerSecond = 4;
    // How long after a hit it keeps looking all round, seconds.
    float awarenessTime = 5;
    // A target out of sight this long is given up, seconds.
    float memoryTime = 5;
    // Where it looks from: `eyes` when set, else this high above its object.
    Ref<GameObject> eyes;
    float eyeHeight = 1.6f;
    // Its own record: the teams it fights come from here. Found on its object
    // when created if not set.
    Ref<SquadTarget> self;

    // ---- behaviour -----------------------------------------------------------------
    SquadIdleBehaviour idleBehaviour = SquadIdleBehaviour::Search;
    // Walked in order, round and round.
    std::vector<Ref<GameObject>> patrolNodes;
    // The place its idle behaviours keep to: searched, patrolled when it has
    // no patrol nodes, wandered around (else around where it was created).
    Ref<GameObject> keyTransform;
    float wanderRadius = 10;
    float walkSpeed = 2;
    float runSpeed = 4.5f;
    // A berserker stops this near its target.
    float closeInDistance = 2;
    // A node or cover is reached within this, units.
    float arriveDistance = 0.6f;
    float decisionsPerSecond = 2;
    // Found on its object when created if not set; without an agent it
    // decides but stands, without a cover finder a tactical soldier holds
    // where it sees its enemy.
    Ref<NavMeshAgent> agent;
    Ref<SquadCoverFinder> coverFinder;

    SquadBehaviourState behaviourState() const { return behaviour_.state; }
    bool IsEngaging() const { return behaviour_.state == SquadBehaviourState::Engaging; }
    bool HasOverride() const { return behaviour_.state == SquadBehaviourState::Override; }
    size_t patrolIndex() const { return behaviour_.patrolIndex; }
    // The idle behaviour starts over from its beginning (the first patrol
    // node, a fresh wander point); an engagement by order ends.
    void RestartDefaultBehaviours();
    // Sets the defaults aside and walks there; the override ends on arrival.
    void OverrideMoveTo(const Vector3& point);
    // Ends the override at once, and the defaults start over.
    void EndOverrideBehaviour();
    // Hunts its enemies now, seen or not.
    void StartEngaging();

    // The target it saw last, while remembered; null when none.
    SquadTarget* currentTarget() const;
    bool HasTarget() const { return currentTarget() != nullptr; }
    // At its last look.
    bool targetInSight() const { return targetInSight_; }
    Vector3 lastSeenPosition() const { return lastSeen_; }
    // Game-clock time at which the current target was first seen, this time
    // round; a gun waits out its reaction time from there.
    double targetSpottedAt() const { return spottedAt_; }
    bool IsAware() const;
    bool IsStaggered() const;

    // Looks all round for a while and looks again at once: it was hit.
    void BecomeAware();
    // Perception and decision start over as when created (the notice
    // distance is squared again).
    void Reinitialise();
    // Stops looking: the soldier is dead.
    void OnAIDeath();
    // The health's stagger: its decisions wait for the stagger to pass.
    void OnAIStagger();
    // Stagger length, seconds.
    float staggerTime = 0.6f;

    double lookInterval() const;
    bool isPerceiving() const;

    void onCreate() override;
    void onDestroy() override;
    void onFrame() override;
    void onDisable() override;

private:
    friend class SquadController;
    // One look: sight rays cast.
    int look(const SquadController& squads, double now);
    void startPerception();
    Vector3 eyePosition() const;
    Vector3 eyeForward() const;
    void startDecisions();
    void decide(NavMeshAgent* walker);
    void engage(const SquadTarget& enemy, NavMeshAgent* walker);
    void hunt(NavMeshAgent* walker);
    void idle(NavMeshAgent* walker);
    void goTo(NavMeshAgent* walker, const Vector3& point, float speed, float stopAt);
    bool arrived(const NavMeshAgent* walker) const;
    double decisionInterval() const;

    Ref<SquadTarget> target_;
    Vector3 lastSeen_{0};
    double lastSeenTime_ = 0;
    double spottedAt_ = 0;
    double awareUntil_ = -1;
    double staggeredUntil_ = -1;
    double nextLook_ = 0;
    bool targetInSight_ = false;
    bool enlisted_ = false;
    bool dead_ = false;
    SquadBehaviour behaviour_;
    Vector3 home_{0};
};

}  // namespace engine
