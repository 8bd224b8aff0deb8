/*
 * Flies one gun part to its resting place from a point outside it, with the side, distance, time
 * and delay read from the fields. Each run first puts the part back at rest in local coordinates,
 * then measures the start point from the world position this gives, so repeated runs begin alike.
 */
#include "menus/MoveEffectHandlerGun.h"

#include "platform/tween/Tween.h"

ENGINE_CLASS_TABLE(MoveEffectHandlerGun, b.field("_moveMode", &MoveEffectHandlerGun::_moveMode)
    .field("moveTime", &MoveEffectHandlerGun::moveTime)
    .field("moveDelay", &MoveEffectHandlerGun::moveDelay)
    .field("defaultValue", &MoveEffectHandlerGun::defaultValue)
    .field("_InitialPosition", &MoveEffectHandlerGun::_InitialPosition)
    .op("ShowGunAssembleAnim", &MoveEffectHandlerGun::ShowGunAssembleAnim))

void MoveEffectHandlerGun::ShowGunAssembleAnim() {
    engine::Transform& t = transform();
    // Zero means the place is not learned yet; a value set beforehand is kept.
    if (_InitialPosition == engine::Vector3{0, 0, 0}) _InitialPosition = t.localPosition();
    // A part caught mid-flight by the next step starts again from rest, so
    // quick browsing never leaves it off its place.
    engine::Tween::stop(gameObject());
    t.setLocalPosition(_InitialPosition);

    // With world y at 200 and defaultValue 1500, Up starts at y 1700.
    engine::Vector3 from = t.position();
    switch (_moveMode) {
        case eMOVE_MODE::Up: from.y += defaultValue; break;
        case eMOVE_MODE::Down: from.y -= defaultValue; break;
        case eMOVE_MODE::Left: from.x -= defaultValue; break;
        case eMOVE_MODE::Right: from.x += defaultValue; break;
        // An unknown side leaves the part at rest, without a flight.
        default: return;
    }
    engine::Tween::moveFrom(gameObject(), from,
                            {.time = moveTime, .delay = moveDelay, .easeType = engine::EaseType::easeInOutBack});
}
