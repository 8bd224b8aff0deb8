/*
 * Picks the covers by which a soldier closes in on an enemy and holds the claim on the one in use.
 * FindCover sifts the points of its world by distance and then by sight, but claims nothing; Take
 * makes the claim and releases the previous one. NeedsNewCover judges whether the held cover still
 * serves. The cover held, or else the last one left, is the point from which the spacing between
 * covers is measured.
 */
#include "platform/squad/SquadCoverFinder.h"

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/squad/SquadController.h"
#include "platform/squad/SquadCoverPoint.h"

namespace engine {

namespace {
// Distance over the ground, height ignored: (0, 0, 0) and (3, 10, 4) are 5 apart.
float flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
bool usable(float d) { return std::isfinite(d) && d >= 0; }
}  // namespace

ENGINE_CLASS_TABLE(SquadCoverFinder, b.field("method", &SquadCoverFinder::method)
                                         .field("minDistanceBetweenCovers", &SquadCoverFinder::minDistanceBetweenCovers)
                                         .field("minCoverDistanceFromEnemy", &SquadCoverFinder::minCoverDistanceFromEnemy)
                                         .field("maxCoverDistanceFromEnemy", &SquadCoverFinder::maxCoverDistanceFromEnemy)
                                         .field("maxDistanceToCover", &SquadCoverFinder::maxDistanceToCover)
                                         .field("minAdvance", &SquadCoverFinder::minAdvance)
                                         .op("Forget", &SquadCoverFinder::Forget))

void SquadCoverFinder::onCreate() {
    // A negative or missing distance would make a rule that nothing, or
    // everything, passes; the soldier's maker should hear of it.
    float* distances[] = {&minDistanceBetweenCovers, &minCoverDistanceFromEnemy, &maxCoverDistanceFromEnemy,
                          &maxDistanceToCover, &minAdvance};
    for (float* d : distances)
        if (!usable(*d)) {
            Log::warning("cover finder on \"{}\": distance {} refused; 0 it is", gameObject().name(), *d);
            *d = 0;
        }
    // Runs after the repairs above, so both ends are finite here. A band of 20..10 becomes 20..20.
    if (maxCoverDistanceFromEnemy < minCoverDistanceFromEnemy) {
        Log::warning("cover finder on \"{}\": cover band {}..{} is upside down; it holds at {}", gameObject().name(),
                     minCoverDistanceFromEnemy, maxCoverDistanceFromEnemy, minCoverDistanceFromEnemy);
        maxCoverDistanceFromEnemy = minCoverDistanceFromEnemy;
    }
}

// Releases the claim, so that the cover is open to others once this soldier is gone.
void SquadCoverFinder::onDestroy() { Take(nullptr); }

SquadCoverPoint* SquadCoverFinder::current() const { return current_.get(); }

bool SquadCoverFinder::Hides(const SquadCoverPoint& point, const Vector3& enemyEye, const GameObject* enemyRoot) const {
    const SquadController* squads = SquadController::of(world());
    // Without a controller no cover hides anyone: FindCover returns null and NeedsNewCover says
    // yes.
    if (!squads) return false;
    int rays = 0;
    // The soldier's own body in the cover is no wall: it is seen past.
    const GameObject* selfRoot = &transform().root().gameObject();
    // The roles are swapped: the enemy is the looker, whose own body is seen past, and the soldier
    // is the target.
    return !squads->lineOfSight(enemyEye, point.hiddenPoint(), selfRoot, enemyRoot, rays);
}

SquadCoverPoint* SquadCoverFinder::FindCover(const Vector3& from, const Vector3& enemyEye,
                                             const GameObject* enemyRoot) const {
    const World& mine = world();
    const float ownDistance = flat(from, enemyEye);
    const SquadCoverPoint* held = current_.get();
    // A soldier that has neither held nor left a cover may take one at any spacing.
    const bool spaced = held || hasLeft_;
    const Vector3 leaving = held ? held->position() : left_;
    SquadCoverPoint* best = nullptr;
    float bestToEnemy = std::numeric_limits<float>::max();
    float bestHop = std::numeric_limits<float>::max();
    for (const Ref<SquadCoverPoint>& r : SquadCoverPoint::all()) {
        SquadCoverPoint* p = r.get();
        if (!p || p == held || &p->world() != &mine || !p->isActiveAndEnabled()) continue;
        // A point this finder has claimed itself does not count as taken.
        if (p->isTaken() && p->takenBy_.get() != this) continue;
        const Vector3 at = p->position();
        const float hop = flat(from, at);
        const float toEnemy = flat(at, enemyEye);
        if (hop > maxDistanceToCover) continue;
        if (spaced && flat(at, leaving) < minDistanceBetweenCovers) continue;
        // Each cover must bring the soldier closer: 30 from the enemy with a minAdvance of 5, only
        // covers within 25 pass. The upper end of the band is not tested here, so a farther cover
        // can serve as a step on the way.
        if (toEnemy < minCoverDistanceFromEnemy || toEnemy > ownDistance - minAdvance) continue;
        // Nearest to the enemy wins, then the shorter walk; on a full tie the earlier point stays.
        if (toEnemy > bestToEnemy || (toEnemy == bestToEnemy && hop >= bestHop)) continue;
        // The ray last: it is the only dear test.
        if (!Hides(*p, enemyEye, enemyRoot)) continue;
        best = p;
        bestToEnemy = toEnemy;
        bestHop = hop;
    }
    return best;
}

void SquadCoverFinder::Take(SquadCoverPoint* point) {
    // Taking the held point again is not leaving it, so the spacing reference stays as it was.
    if (SquadCoverPoint* old = current_.get(); old && old != point) {
        // Another finder may have claimed the point in the meantime, and its claim must survive.
        if (old->takenBy_.get() == this) old->takenBy_ = nullptr;
        left_ = old->position();
        hasLeft_ = true;
    }
    current_ = point;
    if (point) point->takenBy_ = this;
}

bool SquadCoverFinder::NeedsNewCover(const Vector3& soldier, const Vector3& enemyEye, const GameObject* enemyRoot,
                                     bool arrived) const {
    const SquadCoverPoint* held = current_.get();
    if (!held) return true;
    if (!Hides(*held, enemyEye, enemyRoot)) return true;
    // Distance counts only after arrival, so a soldier still on its way is not sent elsewhere.
    // With a maximum of 20, one standing 28 away moves on and one at 15 stays.
    return arrived && flat(soldier, enemyEye) > maxCoverDistanceFromEnemy;
}

void SquadCoverFinder::Forget() {
    Take(nullptr);
    // Must follow Take, which sets the flag when it lets a cover go; the other way round the
    // spacing rule would still apply.
    hasLeft_ = false;
}

}  // namespace engine
