#include "platform/squad/SquadBrain.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/squad/SquadController.h"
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
    const double s = double(d) * double(d);
    return s < double(std::numeric_limits<float>::max()) ? float(s) : std::numeric_limits<float>::max();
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

double SquadBrain::lookInterval() const {
    const float rate = std::isfinite(looksPerSecond) ? std::clamp(looksPerSecond, kMinLooksPerSecond, kMaxLooksPerSecond)
                                                     : kDefaultLooksPerSecond;
    return 1.0 / double(rate);
}

bool SquadBrain::isPerceiving() const { return enlisted_ && !dead_ && isActiveAndEnabled(); }

void SquadBrain::onCreate() {
    if (!self) self = getComponent<SquadTarget>();
    if (!self) Log::warning("squad brain on \"{}\" has no target record: it has no enemies to notice", gameObject().name());
    if (!std::isfinite(looksPerSecond) || looksPerSecond < kMinLooksPerSecond || looksPerSecond > kMaxLooksPerSecond)
        Log::warning("squad brain on \"{}\": {} looks a second is outside {}..{}; it looks {} times", gameObject().name(),
                     looksPerSecond, kMinLooksPerSecond, kMaxLooksPerSecond, 1.0 / lookInterval());
    if (!std::isfinite(noticeDistance) || noticeDistance < 0) {
        Log::warning("squad brain on \"{}\": notice distance {} refused; it notices nothing", gameObject().name(),
                     noticeDistance);
        noticeDistance = 0;
    }
    noticeDistance = squared(noticeDistance);
    startPerception();
}

void SquadBrain::onDestroy() {
    if (SquadController* squads = SquadController::of(world())) squads->dismiss(*this);
}

void SquadBrain::startPerception() {
    dead_ = false;
    target_.reset();
    targetInSight_ = false;
    awareUntil_ = staggeredUntil_ = -1;
    if (SquadController* squads = SquadController::of(world())) squads->enlist(*this);
}

void SquadBrain::Reinitialise() {
    noticeDistance = squared(std::isfinite(noticeDistance) ? noticeDistance : 0);
    startPerception();
}

void SquadBrain::BecomeAware() {
    const double now = world().time();
    awareUntil_ = now + double(awarenessTime);
    // Its next turn, not a look of its own: the ray budget holds for the hit too.
    nextLook_ = std::min(nextLook_, now);
}

void SquadBrain::OnAIDeath() {
    dead_ = true;
    target_.reset();
    targetInSight_ = false;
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

int SquadBrain::look(const SquadController& squads, double now) {
    using Seen = SquadController::Seen;
    constexpr int kCandidates = SquadController::kMaxRaysPerLook;
    const SquadTarget* me = self.get();
    SquadTarget* current = target_.get();
    if (current && (!current->alive || !me || !me->IsEnemyTeam(current->teamId))) {
        target_.reset();
        current = nullptr;
    }
    int rays = 0;
    SquadTarget* found = nullptr;
    Vector3 foundAt{0};
    if (me) {
        const Vector3 eye = eyePosition();
        const Vector3 forward = eyeForward();
        const GameObject* ownRoot = &transform().root().gameObject();
        const bool allRound = now < awareUntil_ || fieldOfView >= 360;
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
                if (!(d2 <= noticeDistance)) continue;
                if (!allRound && glm::dot(way, forward) < cosHalf * std::sqrt(d2)) continue;
                if (s->target == current) {
                    currentSeen = s;
                    continue;
                }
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
        for (int i = 0; !found && i < count && rays < kCandidates; ++i)
            if (squads.lineOfSight(eye, nearest[i]->aim, nearest[i]->root, ownRoot, rays)) {
                found = nearest[i]->target;
                foundAt = nearest[i]->aim;
            }
    }
    targetInSight_ = found != nullptr;
    if (found) {
        target_ = found;
        lastSeen_ = foundAt;
        lastSeenTime_ = now;
    } else if (current && now - lastSeenTime_ > double(memoryTime)) {
        target_.reset();
    }
    return rays;
}

}  // namespace engine
