/*
 * Turns an object in one of two ways, chosen by isRotateTween: onFrame adds a small turn about the
 * chosen axis, or Swingout and Swingback call each other by name through timed calls. The swing is
 * started once, in onFirstRun, and from then on does not look at `rotate`.
 */
#include "enemies/RotateObject.h"

#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"

engine::Ref<RotateObject> RotateObject::_instance;

namespace {
ENGINE_STATIC_FIELD(RotateObject, _instance);
// Each swing waits this long before it moves, and the next is due this much later.
constexpr float kSwingDelay = 1;
constexpr double kSwingInterval = 2;
}  // namespace

ENGINE_CLASS_TABLE(RotateObject, b.field("speed", &RotateObject::speed)
                                     .field("axis", &RotateObject::axis)
                                     .field("isRotateTween", &RotateObject::isRotateTween)
                                     .field("rotateVal", &RotateObject::rotateVal)
                                     .field("rotate", &RotateObject::rotate)
                                     .field("isHit", &RotateObject::isHit)
                                     .op("Swingout", &RotateObject::Swingout)
                                     .op("Swingback", &RotateObject::Swingback))

void RotateObject::onFirstRun() {
    _instance = this;
    // Whatever value `rotate` was given beforehand is replaced here, so isHit alone decides
    // whether the prop starts out spinning.
    rotate = !isHit;
    if (isRotateTween) Swingout();
}

void RotateObject::onFrame() {
    if (!rotate || isRotateTween) return;
    const float degrees = speed * float(world().deltaTime());
    engine::Vector3 turn(0);
    const int a = int(axis);
    // An axis outside 0 to 2 leaves the turn at zero, and the check keeps the index inside the
    // vector.
    if (a >= 0 && a < 3) turn[a] = degrees;
    transform().rotate(turn, engine::Space::Self);
}

void RotateObject::Swingout() {
    engine::Tween::rotateX(gameObject(), float(rotateVal),
                           {.time = speed, .delay = kSwingDelay, .easeType = engine::EaseType::linear});
    // The timer runs from the call, not from the swing's end. With speed 1 the prop moves from
    // second 1 to 2, Swingback is called at 2 and moves at 3; a speed up to 2 ends before the next
    // swing moves.
    invoke("Swingback", kSwingInterval);
}

void RotateObject::Swingback() {
    engine::Tween::rotateX(gameObject(), 0, {.time = speed, .delay = kSwingDelay, .easeType = engine::EaseType::linear});
    invoke("Swingout", kSwingInterval);
}
