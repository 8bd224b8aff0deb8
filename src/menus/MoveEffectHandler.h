#pragma once
// Slides a panel in from off screen each time it is shown.

#include <array>
#include <string_view>

#include "platform/core/ClassInfo.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Math.h"

enum class MoveMode : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

namespace engine {
template <>
struct EnumNames<MoveMode> {
    static constexpr std::array<std::string_view, 4> names{"Up", "Down", "Left", "Right"};
};
}  // namespace engine

class MoveEffectHandler : public engine::Component {
    ENGINE_COMPONENT(MoveEffectHandler, engine::Component)
public:
    // The side the panel comes in from.
    MoveMode _moveMode = MoveMode::Up;
    float moveTime = 0;   // seconds
    float moveDelay = 0;  // seconds
    // How far off its place the panel starts.
    float defaultValue = 1500;
    // Where the panel rests; taken when it is first shown.
    engine::Vector3 _InitialPosition{0};

    void onEnable() override;

    // The offset the panel starts at, from its resting place.
    engine::Vector3 Offset() const;
};
