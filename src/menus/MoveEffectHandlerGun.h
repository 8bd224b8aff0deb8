#pragma once
// One part of a shop gun that flies in from off screen and clicks into place
// when the gun is shown.

#include <array>
#include <string_view>

#include "platform/core/ClassInfo.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Math.h"

enum class eMOVE_MODE : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

namespace engine {
template <>
struct EnumNames<eMOVE_MODE> {
    static constexpr std::array<std::string_view, 4> names{"Up", "Down", "Left", "Right"};
};
}  // namespace engine

class MoveEffectHandlerGun : public engine::Component {
    ENGINE_COMPONENT(MoveEffectHandlerGun, engine::Component)
public:
    eMOVE_MODE _moveMode = eMOVE_MODE::Up;
    float moveTime = 0.5f;
    float moveDelay = 0;
    float defaultValue = 1500;  // how far away the part starts
    engine::Vector3 _InitialPosition{0, 0, 0};  // the resting place, learned on first use

    void ShowGunAssembleAnim();
};
