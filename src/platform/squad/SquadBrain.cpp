/*
 * Decides what a soldier knows of its enemies and where it walks because of it. The two halves run
 * on separate schedules: look picks a target by range, view and line of sight, and onFrame calls
 * decide a few times a second to act on it. They share target_, targetInSight_ and lastSeen_,
 * which look writes and the behaviour half reads. decide ranks its choices: a scripted override
 * first, then a known enemy, then an ordered hunt, then the idle round. Movement goes through
 * goTo, which leaves a path alone while its destination is still good enough.
 */
#include "platform/squad/SquadBrain.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Subsystem.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/squad/SquadController.h"
#include "platform/squad/SquadCoverFinder.h"
#include "platform/squad/SquadCoverPoint.h"
#include "platform/squad/SquadTarget.h"

namespace engine {

namespace {
constexpr float kDefaultLooksPerSecond = 4;
constexpr float kMinLooksPerSecond = 0.1f;
constexpr float kMaxLooksPerSecond = 60;

// Squaring again and again (a soldier respawned many times) would reach
// infinity, which the driver could not write back; the largest float notices
// just as far.
float squared(float d) {
    // The product of two floats fits in a double, so the overflow can be seen before narrowing:
    // 1e20 squared is 1e40, above the largest float, and comes back as that float.
    const double s = double(d) * double(d);
    return s < double(std::numeric_limits<float>::max()) ? float(s) : std::numeric_limits<float>::max();
}

constexpr float kMinDecisionsPerSecond = 0.1f;
constexpr float kMaxDecisionsPerSecond = 30;
// A destination moved less than this is not worth planning a path again.
constexpr float kReplanDistance = 0.75f;

// Distance over the ground, height left out: points 3 apart in x, 4 in z and 10 in y are 5 apart
// here.
float flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The soldiers of a world, numbered as they start deciding. The count
// belongs to the world, not the process: a second game in the same process
// (a benchmark's next run, a restart) must spread its soldiers as the first
// did, or the same seed plays a different game.
struct DecisionSerial : Subsystem {
    explicit DecisionSerial(World&) {}
    uint64_t serial = 0;
};

// Spreads the soldiers' decisions over the interval as their looks are spread.
double nextDecisionPhase(World& world) {
    // The fractional parts of multiples of this number fall far from one another: serials 1, 2 and
    // 3 give about 0.618, 0.236 and 0.854. The result stays below 1, so a first decision falls
    // within one interval.
    constexpr double kGolden = 0.6180339887498949;
    double whole;
    return std::modf(double(++world.service<DecisionSerial>().serial) * kGolden, &whole);
}
}  // namespace

ENGINE_CLASS_TABLE(SquadBrain, b.field("aiType", &SquadBrain::aiType)
                                   .field("noticeDistance", &SquadBrain::noticeDistance)
                                   .field("fieldOfView", &SquadBrain::fieldOfView)
                                   .field("looksPerSecond", &SquadBrain::looksPerSecond)
                                   .field("awarenessTime", &SquadBrain::awarenessTime)
                                   .field("memoryTime", &SquadBrain::memoryTime)
                                   .field("eyes", &SquadBrain::eyes)
                                   .field("eyeHeight", &SquadBrain::eyeHeight)
                                   .field("self", &SquadBrain::self)
                                   .field("staggerTime", &SquadBrain::staggerTime)
                                   .field("idleBehaviour", &SquadBrain::idleBehaviour)
                                   .field("patrolNodes", &SquadBrain::patrolNodes)
                                   .field("keyTransform", &SquadBrain::keyTransform)
                                   .field("wanderRadius", &SquadBrain::wanderRadius)
                                   .field("walkSpeed", &SquadBrain::walkSpeed)
                                   .field("runSpeed", &SquadBrain::runSpeed)
                                   .field("closeInDistance", &SquadBrain::closeInDistance)
                                   .field("arriveDistance", &SquadBrain::arriveDistance)
                                   .field("decisionsPerSecond", &SquadBrain::decisionsPerSecond)
                                   .field("agent", &SquadBrain::agent)
                                   .field("coverFinder", &SquadBrain::coverFinder)
                                   .op("IsEngaging", &SquadBrain::IsEngaging)
                                   .op("HasOverride", &SquadBrain::HasOverride)
                                   .op("RestartDefaultBehaviours", &SquadBrain::RestartDefaultBehaviours)
                                   .op("OverrideMoveTo", &SquadBrain::OverrideMoveTo)
                                   .op("EndOverrideBehaviour", &SquadBrain::EndOverrideBehaviour)
                                   .op("StartEngaging", &SquadBrain::StartEngaging)
                                   .op("HasTarget", &SquadBrain::HasTarget)
                                   .op("IsAware", &SquadBrain::IsAware)
                                   .op("IsStaggered", &SquadBrain::IsStaggered)
                                   .op("BecomeAware", &SquadBrain::BecomeAware)
                                   .op("Reinitialise", &SquadBrain::Reinitialise)
                                   .op("OnAIDeath", &SquadBrain::OnAIDeath)
                                   .op("OnAIStagger", &SquadBrain::OnAIStagger))

SquadTarget* SquadBrain::currentTarget() const { return target_.get(); }

bool SquadBrain::IsAware() const { return world().time() < awareUntil_; }

bool SquadBrain::IsStaggered() const { return world().time() < staggeredUntil_; }

// Seconds between looks. The lower clamp keeps the division away from zero and caps the wait at 10
// s; 4 looks a second gives 0.25 s, and a setting of 100 is taken as 60.
double SquadBrain::lookInterval() const {
    const float rate = std::isfinite(looksPerSecond) ? std::clamp(looksPerSecond, kMinLooksPerSecond, kMaxLooksPerSecond)
                                                     : kDefaultLooksPerSecond;
    return 1.0 / double(rate);
}

bool SquadBrain::isPerceiving() const { return enlisted_ && !dead_ && isActiveAndEnabled(); }

// References are filled in first because the two start calls at the end use them: startDecisions
// drops the path and cover held through agent and coverFinder. home_ is taken here and not by
// Reinitialise, so a soldier brought back still wanders about the place where it was created.
void SquadBrain::onCreate() {
    if (!self) self = getComponent<SquadTarget>();
    if (!self) Log::warning("squad brain on \"{}\" has no target record: it has no enemies to notice", gameObject().name());
    if (!std::isfinite(looksPerSecond) || looksPerSecond < kMinLooksPerSecond || looksPerSecond > kMaxLooksPerSecond)
        Log::warning("squad brain on \"{}\": {} looks a second is outside {}..{}; it looks {} times", gameObject().name(),
                     looksPerSecond, kMinLooksPerSecond, kMaxLooksPerSecond, 1.0 / lookInterval());
    // A negative distance has to be caught before the squaring below, which would turn -15 into a
    // valid 225.
    if (!std::isfinite(noticeDistance) || noticeDistance < 0) {
        Log::warning("squad brain on \"{}\": notice distance {} refused; it notices nothing", gameObject().name(),
                     noticeDistance);
        noticeDistance = 0;
    }
    // From here on the field holds the square, so look can compare it with squared distances: 15
    // set in the editor becomes 225.
    noticeDistance = squared(noticeDistance);
    if (!agent) agent = getComponent<NavMeshAgent>();
    if (!coverFinder) coverFinder = getComponent<SquadCoverFinder>();
    home_ = transform().position();
    startPerception();
    startDecisions();
}

void SquadBrain::onDestroy() {
    if (SquadController* squads = SquadController::of(world())) squads->dismiss(*this);
}

void SquadBrain::startPerception() {
    dead_ = false;
    target_.reset();
    targetInSight_ = false;
    // World time is not below -1, so IsAware and IsStaggered both start out false.
    awareUntil_ = staggeredUntil_ = -1;
    if (SquadController* squads = SquadController::of(world())) squads->enlist(*this);
}

void SquadBrain::Reinitialise() {
    noticeDistance = squared(std::isfinite(noticeDistance) ? noticeDistance : 0);
    startPerception();
    startDecisions();
}

// Makes the soldier look all round for awarenessTime seconds: look skips the field of view test
// while this lasts, but range and line of sight still count. So a soldier hit from behind can find
// who did it without being handed the target.
void SquadBrain::BecomeAware() {
    const double now = world().time();
    awareUntil_ = now + double(awarenessTime);
    // Its next turn, not a look of its own: the ray budget holds for the hit too.
    nextLook_ = std::min(nextLook_, now);
}

// Lets go of what the soldier holds: target, cover, path and its place with the controller. dead_
// then stops onFrame and turns away new orders until startPerception clears it, which Reinitialise
// does for a respawn.
void SquadBrain::OnAIDeath() {
    dead_ = true;
    target_.reset();
    targetInSight_ = false;
    behaviour_.state = SquadBehaviourState::Dead;
    if (SquadCoverFinder* cf = coverFinder.get()) cf->Take(nullptr);
    if (NavMeshAgent* a = agent.get(); a && a->isActiveAndEnabled()) a->ResetPath();
    if (SquadController* squads = SquadController::of(world())) squads->dismiss(*this);
}

void SquadBrain::OnAIStagger() { staggeredUntil_ = world().time() + double(staggerTime); }

Vector3 SquadBrain::eyePosition() const {
    if (GameObject* e = eyes.get()) return e->transform().position();
    return transform().position() + math::kUp * eyeHeight;
}

Vector3 SquadBrain::eyeForward() const {
    if (GameObject* e = eyes.get()) return e->transform().forward();
    return transform().forward();
}

// One look around: drops a target that no longer counts, gathers candidates by cheap tests, and
// spends rays on the best of them until one is visible. The return value is the ray count that was
// handed to each lineOfSight call, for the caller's budget.
int SquadBrain::look(const SquadController& squads, double now) {
    using Seen = SquadController::Seen;
    constexpr int kCandidates = SquadController::kMaxRaysPerLook;
    const SquadTarget* me = self.get();
    SquadTarget* current = target_.get();
    // A target that died or is no longer an enemy is dropped at once, without the memoryTime
    // granted to one that is merely hidden. With no target record of its own the soldier has no
    // team, so it drops its target too.
    if (current && (!current->alive || !me || !me->IsEnemyTeam(current->teamId))) {
        target_.reset();
        current = nullptr;
    }
    const bool wasInSight = targetInSight_;
    int rays = 0;
    SquadTarget* found = nullptr;
    Vector3 foundAt{0};
    if (me) {
        const Vector3 eye = eyePosition();
        const Vector3 forward = eyeForward();
        const GameObject* ownRoot = &transform().root().gameObject();
        const bool allRound = now < awareUntil_ || fieldOfView >= 360;
        // Half the angle, since the view opens equally to both sides of forward. For 90 degrees
        // this is cos 45, about 0.707: an enemy 10 away must lie at least 7.07 along forward.
        // Scaling by the distance in the test below spares a division, which a distance of zero
        // would break.
        const float cosHalf = std::cos(glm::radians(std::clamp(fieldOfView, 0.f, 360.f) * 0.5f));

        // The nearest few in range and in view, plus the current target,
        // which is looked at first: keeping a target costs one ray.
        const Seen* currentSeen = nullptr;
        std::array<const Seen*, kCandidates> nearest{};
        std::array<float, kCandidates> nearestD2{};
        int count = 0;
        for (size_t t = 0; t < squads.teamCount(); ++t) {
            const SquadController::TeamView view = squads.teamView(t);
            if (!me->IsEnemyTeam(view.team)) continue;
            for (const Seen* s = view.begin; s != view.end; ++s) {
                if (s->root == ownRoot) continue;
                const Vector3 way = s->aim - eye;
                const float d2 = glm::dot(way, way);
                // Written so that a NaN distance fails as well.
                if (!(d2 <= noticeDistance)) continue;
                if (!allRound && glm::dot(way, forward) < cosHalf * std::sqrt(d2)) continue;
                // Kept apart from the sorted list, so nearer enemies cannot push the current
                // target out of it and make the soldier change targets at every step.
                if (s->target == current) {
                    currentSeen = s;
                    continue;
                }
                // Insertion into a short list sorted by distance. If the limit were three and the
                // list held 4, 9 and 25, a 30 would be skipped here, while a 6 would take the last
                // slot, shift the 9 up and leave 4, 6, 9. The farthest entry falls out.
                if (count == kCandidates && d2 >= nearestD2[kCandidates - 1]) continue;
                int at = count < kCandidates ? count++ : kCandidates - 1;
                while (at > 0 && nearestD2[at - 1] > d2) {
                    nearest[at] = nearest[at - 1];
                    nearestD2[at] = nearestD2[at - 1];
                    --at;
                }
                nearest[at] = s;
                nearestD2[at] = d2;
            }
        }
        if (currentSeen && squads.lineOfSight(eye, currentSeen->aim, currentSeen->root, ownRoot, rays)) {
            found = currentSeen->target;
            foundAt = currentSeen->aim;
        }
        // Reached with nothing found when the current target is hidden, out of range or out of
        // view; the soldier then switches to the nearest enemy it can see. The ray spent on the
        // current target counts against the limit.
        for (int i = 0; !found && i < count && rays < kCandidates; ++i)
            if (squads.lineOfSight(eye, nearest[i]->aim, nearest[i]->root, ownRoot, rays)) {
                found = nearest[i]->target;
                foundAt = nearest[i]->aim;
            }
    }
    targetInSight_ = found != nullptr;
    if (found) {
        // A target found again after it was lost is a new sighting.
        if (found != current || !wasInSight) spottedAt_ = now;
        target_ = found;
        lastSeen_ = foundAt;
        lastSeenTime_ = now;
    } else if (current && now - lastSeenTime_ > double(memoryTime)) {
        target_.reset();
    }
    return rays;
}

}  // namespace engine

namespace engine {

// ---- behaviour -------------------------------------------------------------------------

double SquadBrain::decisionInterval() const {
    const float rate = std::isfinite(decisionsPerSecond)
                           ? std::clamp(decisionsPerSecond, kMinDecisionsPerSecond, kMaxDecisionsPerSecond)
                           : 2.f;
    return 1.0 / double(rate);
}

// Starts the decision state afresh with a first decision somewhere inside the next interval. Each
// call draws a new serial, so soldiers respawned together are spread out again. With 2 decisions a
// second, a phase of 0.618 means a first decision after about 0.31 s.
void SquadBrain::startDecisions() {
    behaviour_ = SquadBehaviour{};
    behaviour_.nextDecision = world().time() + nextDecisionPhase(world()) * decisionInterval();
    if (SquadCoverFinder* cf = coverFinder.get()) cf->Forget();
    if (NavMeshAgent* a = agent.get(); a && a->isActiveAndEnabled()) {
        a->ResetPath();
        a->speed = walkSpeed;
    }
}

// Unlike startDecisions it is due at the next frame, as an order should take effect without
// waiting. The patrol begins again at its first node, and searchedLastSeen is back to true, so no
// search of the last seen place is pending.
void SquadBrain::RestartDefaultBehaviours() {
    if (dead_) return;
    const double now = world().time();
    behaviour_ = SquadBehaviour{};
    behaviour_.nextDecision = now;
    if (SquadCoverFinder* cf = coverFinder.get()) cf->Forget();
    if (NavMeshAgent* a = agent.get(); a && a->isActiveAndEnabled()) a->ResetPath();
}

// Only records the order; decide sends the walker off at the next frame. Clearing overrideSent
// lets a second order replace the first while the soldier is still on its way.
void SquadBrain::OverrideMoveTo(const Vector3& point) {
    if (dead_) return;
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
        Log::warning("squad brain on \"{}\": no override to a point that is not finite", gameObject().name());
        return;
    }
    behaviour_.state = SquadBehaviourState::Override;
    behaviour_.hasOverride = true;
    behaviour_.overridePoint = point;
    behaviour_.overrideSent = false;
    behaviour_.nextDecision = world().time();
}

void SquadBrain::EndOverrideBehaviour() {
    if (behaviour_.state != SquadBehaviourState::Override) return;
    RestartDefaultBehaviours();
}

// The override has to end first: ending it wipes behaviour_, which would erase the state and the
// hunting flag if they were set before it.
void SquadBrain::StartEngaging() {
    if (dead_) return;
    EndOverrideBehaviour();
    behaviour_.state = SquadBehaviourState::Engaging;
    behaviour_.hunting = true;
    behaviour_.nextDecision = world().time();
}

// A disabled soldier must not go on walking to the last place it chose; once
// enabled again it decides at its next frame.
void SquadBrain::onDisable() {
    behaviour_.nextDecision = 0;
    if (NavMeshAgent* a = agent.get(); a && a->isActiveAndEnabled()) a->ResetPath();
}

void SquadBrain::onFrame() {
    if (dead_) return;
    const double now = world().time();
    if (now < behaviour_.nextDecision) return;
    // Counted from now and not from the time that was due, so a slow frame causes no burst of
    // decisions: due at 10.0 but run at 10.3, with 2 a second, the next comes at 10.8. It is set
    // before decide because a restart in there may bring it forward.
    behaviour_.nextDecision = now + decisionInterval();
    // A staggered soldier has used up its turn and thinks again one interval later. Its path is
    // not touched here.
    if (IsStaggered()) return;
    NavMeshAgent* a = agent.get();
    decide(a && a->isActiveAndEnabled() ? a : nullptr);
}

// By the straight distance to the (mesh) destination: the path distance
// would walk the corridor at every decision, and within `arriveDistance`
// the two agree.
bool SquadBrain::arrived(const NavMeshAgent* walker) const {
    // No walker or no destination counts as arrived, and callers rely on it to move on. A path
    // still being planned does not. The stopping distance is added because the walker halts that
    // far short: with 0.5 to arrive and 2 to stop, 2.5 is near enough.
    return !walker || !walker->hasDestination() ||
           (!walker->pathPending() &&
            flat(walker->transform().position(), walker->destination()) <= arriveDistance + walker->stoppingDistance);
}

// Speed and stopping distance are set before the early return, so a change of pace on the way to
// the same place takes effect without a new path. Callers learn whether a path was obtained from
// hasDestination afterwards.
void SquadBrain::goTo(NavMeshAgent* walker, const Vector3& point, float speed, float stopAt) {
    if (!walker) return;
    if (walker->speed != speed) walker->speed = speed;
    if (walker->stoppingDistance != stopAt) walker->stoppingDistance = stopAt;
    walker->Resume();
    if (walker->hasDestination() && flat(walker->destination(), point) < kReplanDistance) return;
    walker->SetDestination(point);
}

void SquadBrain::decide(NavMeshAgent* walker) {
    SquadBehaviour& b = behaviour_;
    if (b.state == SquadBehaviourState::Dead) return;
    if (b.state == SquadBehaviourState::Override) {
        if (!b.overrideSent) {
            goTo(walker, b.overridePoint, runSpeed, 0);
            // The destination may sit a little off the ordered point, but not far: 1 away is
            // accepted, 2 away means the order failed. The test also catches a walker that still
            // holds some older destination.
            b.overrideSent = walker && walker->hasDestination() && flat(walker->destination(), b.overridePoint) < 1.5f;
            if (!b.overrideSent) {
                // Nowhere to walk to: the order cannot be carried out, so the
                // defaults take over rather than a soldier frozen for good.
                Log::warning("squad brain on \"{}\": cannot walk to its override point; back to its defaults",
                             gameObject().name());
                RestartDefaultBehaviours();
            }
        } else if (arrived(walker)) {
            EndOverrideBehaviour();
        }
        // Leaving here in every case keeps an enemy in sight from drawing the soldier off its
        // order.
        return;
    }
    if (const SquadTarget* enemy = currentTarget()) {
        // hunting is left as it was, and it decides what follows once this enemy is gone: an
        // ordered hunt goes on to the next enemy, an engagement begun on sight falls back to idle.
        b.state = SquadBehaviourState::Engaging;
        engage(*enemy, walker);
        return;
    }
    if (b.state == SquadBehaviourState::Engaging) {
        if (b.hunting) {
            hunt(walker);
            return;
        }
        // Forgotten: look where it was last, then back to the idle round.
        b.state = SquadBehaviourState::Idle;
        b.searchedLastSeen = false;
        b.hasWanderPoint = false;
        if (SquadCoverFinder* cf = coverFinder.get()) cf->Forget();
    }
    idle(walker);
}

// Chooses where to fight from. A berserker runs at the enemy; others stay in cover that still
// serves, move to better cover, keep cover that at least hides them, or fight in the open, in that
// order.
void SquadBrain::engage(const SquadTarget& enemy, NavMeshAgent* walker) {
    const Vector3 here = transform().position();
    // Out of sight, the soldier works from the remembered place and not from where the enemy
    // really is.
    const Vector3 there = targetInSight_ ? enemy.aimPosition() : lastSeen_;
    if (aiType == SquadAIType::Berserker) {
        goTo(walker, there, runSpeed, closeInDistance);
        return;
    }
    SquadCoverFinder* cf = coverFinder.get();
    const GameObject* enemyRoot = &enemy.transform().root().gameObject();
    if (cf && cf->isActiveAndEnabled()) {
        const bool inCover = arrived(walker);
        if (cf->NeedsNewCover(here, there, enemyRoot, inCover)) {
            if (SquadCoverPoint* next = cf->FindCover(here, there, enemyRoot)) {
                cf->Take(next);
                // With the old path dropped, goTo plans a fresh one even if the new cover lies
                // within kReplanDistance of the old destination.
                if (walker) walker->ResetPath();
                goTo(walker, next->position(), runSpeed, 0);
                return;
            }
            // No better cover: the one it holds still hides, so it keeps it.
            if (SquadCoverPoint* held = cf->current(); held && cf->Hides(*held, there, enemyRoot)) {
                goTo(walker, held->position(), runSpeed, 0);
                return;
            }
            cf->Take(nullptr);
        } else {
            // The cover still serves: the walker keeps the path it has, or the soldier stays where
            // it sits.
            return;
        }
    }
    // In the open: stand and fight what it sees, close in on what it lost.
    if (targetInSight_) {
        if (walker) walker->ResetPath();
    } else {
        goTo(walker, there, runSpeed, cf ? cf->maxCoverDistanceFromEnemy : closeInDistance);
    }
}

// Heads for the nearest enemy on the controller's lists with no test of range, view or sight, so
// an ordered hunt needs no sighting to begin. It sets no target; that is left to look, after which
// decide turns to engage. With no enemy listed, no new destination is given.
void SquadBrain::hunt(NavMeshAgent* walker) {
    const SquadTarget* me = self.get();
    const SquadController* squads = SquadController::of(world());
    if (!me || !squads) return;
    const Vector3 here = transform().position();
    const GameObject* ownRoot = &transform().root().gameObject();
    const Vector3* nearest = nullptr;
    float nearestD2 = std::numeric_limits<float>::max();
    for (size_t t = 0; t < squads->teamCount(); ++t) {
        const SquadController::TeamView view = squads->teamView(t);
        if (!me->IsEnemyTeam(view.team)) continue;
        for (const SquadController::Seen* s = view.begin; s != view.end; ++s) {
            if (s->root == ownRoot) continue;
            const Vector3 way = s->aim - here;
            const float d2 = glm::dot(way, way);
            if (d2 < nearestD2) {
                nearestD2 = d2;
                // Points into the controller's list, so it is used within this call and not kept.
                nearest = &s->aim;
            }
        }
    }
    if (nearest) goTo(walker, *nearest, runSpeed, closeInDistance);
}

void SquadBrain::idle(NavMeshAgent* walker) {
    SquadBehaviour& b = behaviour_;
    if (!b.searchedLastSeen) {
        // Sends the walker on the first pass; later passes find the destination set and wait below
        // for arrival. Without a walker arrived is true, so the search ends at once.
        if (walker && (!walker->hasDestination() || flat(walker->destination(), lastSeen_) >= kReplanDistance)) {
            goTo(walker, lastSeen_, walkSpeed, 0);
            return;
        }
        if (!arrived(walker)) return;
        b.searchedLastSeen = true;
        if (walker) walker->ResetPath();
    }
    const GameObject* key = keyTransform.get();
    switch (idleBehaviour) {
    case SquadIdleBehaviour::Patrol: {
        // Null nodes (destroyed, or never set) are stepped over; with none
        // at all the key transform is the one node.
        const size_t n = patrolNodes.size();
        const GameObject* node = nullptr;
        for (size_t tried = 0; tried < n && !node; ++tried) {
            // The remainder keeps the index valid if the list was shortened meanwhile: index 5 in
            // a list of 3 reads node 2.
            node = patrolNodes[b.patrolIndex % n].get();
            if (!node) b.patrolIndex = (b.patrolIndex + 1) % n;
        }
        if (!node) node = key;
        if (!node) return;
        const Vector3 at = node->transform().position();
        const bool headingThere = walker && walker->hasDestination() && flat(walker->destination(), at) < 1.5f;
        if (headingThere && arrived(walker)) {
            if (n > 0) b.patrolIndex = (b.patrolIndex + 1) % n;
            walker->ResetPath();
            return;  // a breath at the node; the next decision walks on
        }
        if (!headingThere) {
            goTo(walker, at, walkSpeed, 0);
            // A node that yields no destination is passed over, so one unreachable node does not
            // hold up the round. Without a walker the index stays.
            if (walker && !walker->hasDestination() && n > 0) b.patrolIndex = (b.patrolIndex + 1) % n;
        }
        return;
    }
    case SquadIdleBehaviour::Wander: {
        // Standing without legs, it draws no wander points from the game's generator.
        if (!walker || (b.hasWanderPoint && !arrived(walker))) return;
        const Vector3 centre = key ? key->transform().position() : home_;
        if (std::optional<Vector3> p = NavMesh::of(world()).randomPointNear(centre, wanderRadius)) {
            goTo(walker, *p, walkSpeed, 0);
            b.hasWanderPoint = true;
        }
        return;
    }
    case SquadIdleBehaviour::Search:
        // Can be called at every decision: once the walker is heading there, goTo leaves the path
        // alone. Without a key transform the soldier gets no destination.
        if (key) goTo(walker, key->transform().position(), walkSpeed, 0);
        return;
    }
}

}  // namespace engine
