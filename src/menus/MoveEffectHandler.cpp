/*
 * Slides an object into its place each time it is enabled: onEnable restores the resting position,
 * adds Offset to it and tweens from there back to rest.
 */
#include "menus/MoveEffectHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

ENGINE_CLASS_TABLE(MoveEffectHandler, b.field("_moveMode", &MoveEffectHandler::_moveMode)
                                          .field("moveTime", &MoveEffectHandler::moveTime)
                                          .field("moveDelay", &MoveEffectHandler::moveDelay)
                                          .field("defaultValue", &MoveEffectHandler::defaultValue)
                                          .field("_InitialPosition", &MoveEffectHandler::_InitialPosition))

engine::Vector3 MoveEffectHandler::Offset() const {
    // The offset is where the slide starts, not where it goes: Left with a defaultValue of 500
    // starts 500 to the left and moves right.
    switch (_moveMode) {
        case MoveMode::Up: return {0, defaultValue, 0};
        case MoveMode::Down: return {0, -defaultValue, 0};
        case MoveMode::Left: return {-defaultValue, 0, 0};
        case MoveMode::Right: return {defaultValue, 0, 0};
    }
    return engine::Vector3{0};
}

void MoveEffectHandler::onEnable() {
    engine::Transform& t = transform();
    // Zero stands for a position not yet recorded; a nonzero one is kept.
    if (_InitialPosition == engine::Vector3{0}) _InitialPosition = t.localPosition();
    // A panel hidden halfway in must start its slide from its own place,
    // not from wherever the last slide left it.
    engine::Tween::stop(gameObject());
    t.setLocalPosition(_InitialPosition);

    const bool isInterface = gameObject().getComponent<engine::RectTransform>() != nullptr;
    // The start must be in the space that isLocal names: local for an interface element, world for
    // the rest. It is read after the reset, so it builds on the resting place.
    const engine::Vector3 from = (isInterface ? t.localPosition() : t.position()) + Offset();
    engine::Tween::moveFrom(gameObject(), from,
                            {.time = moveTime,
                             .delay = moveDelay,
                             .easeType = engine::EaseType::easeInOutBack,
                             .isLocal = isInterface});
}
