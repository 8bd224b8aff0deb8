#pragma once
// Picks the next cover of a soldier closing in on its enemy.
//
// Advance towards target: the soldier hops from cover to cover, each hop
// bringing it nearer the enemy, until it sits in a cover within the cover
// distance band around the enemy. A cover qualifies when
//   - it is no farther from the soldier than `maxDistanceToCover`;
//   - it is at least `minDistanceBetweenCovers` from the cover it leaves
//     (no shuffling between two crates side by side);
//   - it is between `minCoverDistanceFromEnemy` and the soldier's own
//     distance to the enemy less `minAdvance` (every hop is worth making,
//     and none ends in the enemy's lap);
//   - a sight ray from the enemy's eyes to the cover's hidden point, cast
//     against the squad controller's target mask, is blocked.
// Among those it takes the one nearest the enemy; a tie goes to the nearer
// hop. Once in a cover within `maxCoverDistanceFromEnemy` of the enemy the
// soldier holds it (see NeedsNewCover).
//
// Distances are horizontal: a soldier on a balcony is not "far" from the
// yard below for it.

#include <array>
#include <string_view>

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Math.h"

namespace engine {

class GameObject;
class SquadCoverPoint;

enum class SquadCoverMethod { AdvanceTowardsTarget };
template <>
struct EnumNames<SquadCoverMethod> {
    static constexpr std::array<std::string_view, 1> names{"AdvanceTowardsTarget"};
};

class SquadCoverFinder : public Component {
    ENGINE_COMPONENT(SquadCoverFinder, Component)
public:
    SquadCoverMethod method = SquadCoverMethod::AdvanceTowardsTarget;
    float minDistanceBetweenCovers = 20;
    float minCoverDistanceFromEnemy = 5;
    float maxCoverDistanceFromEnemy = 10;
    float maxDistanceToCover = 999;
    float minAdvance = 5;

    // The cover to go to next; null when none qualifies. `enemyEye` is where
    // the enemy looks from, `enemyRoot` its body (seen past), `selfRoot` the
    // soldier's own body (which does not count as cover).
    SquadCoverPoint* FindCover(const Vector3& from, const Vector3& enemyEye, const GameObject* enemyRoot) const;
    // The soldier claims the point (and frees the one it held); null frees.
    void Take(SquadCoverPoint* point);
    SquadCoverPoint* current() const;
    // The held cover no longer hides from the enemy, or the soldier is in it
    // and still outside the band around the enemy.
    bool NeedsNewCover(const Vector3& soldier, const Vector3& enemyEye, const GameObject* enemyRoot,
                       bool arrived) const;
    bool Hides(const SquadCoverPoint& point, const Vector3& enemyEye, const GameObject* enemyRoot) const;
    // Forgets the held cover and the one before it: as when created.
    void Forget();

    void onCreate() override;
    void onDestroy() override;

private:
    Ref<SquadCoverPoint> current_;
    Vector3 left_{0};  // where the last cover was, for the spacing rule
    bool hasLeft_ = false;
};

}  // namespace engine
