#pragma once
// Pick-ups as a level designer lays them out: a small box the player walks
// into for health, ammunition or cash. Free world scatters them over its
// map; the team arenas keep a few behind each side's line.

#include "enemies/CollectObject.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
}

namespace content {

struct PickupPlacement {
    CollectlableObject kind;
    engine::Vector3 position;
};

// A pick-up under `parent`, named after its kind and `number`.
void buildPickup(engine::GameObject& parent, const PickupPlacement& placement, int number);

}  // namespace content
