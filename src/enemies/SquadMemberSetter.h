#pragma once
// Puts a scripted squad together: when it comes alive it hands the scene's
// squad members to their captain, who from then on brings them into every
// fight it joins.

#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

namespace engine {
class SquadCaptain;
}  // namespace engine

class SquadMemberSetter : public engine::Component {
    ENGINE_COMPONENT(SquadMemberSetter, engine::Component)
public:
    engine::Ref<engine::SquadCaptain> captain;
    std::vector<engine::Ref<engine::GameObject>> squadMembers;

    void onCreate() override;
};
