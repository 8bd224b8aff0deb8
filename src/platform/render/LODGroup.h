#pragma once
// A set of detail levels of one object: its child objects from the most to
// the least detailed. When the group is disabled the front end stops
// switching levels and draws the children as their active flags say.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {

class LODGroup : public Component {
    ENGINE_COMPONENT(LODGroup, Component)
public:
    std::vector<Ref<GameObject>> lods;
};

}  // namespace engine
