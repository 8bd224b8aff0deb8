/*
 * Turns the camera's turning speed into a limited counter-tilt and eases the gun's local rotation
 * towards it. The first run records the rest pose and the camera angles; each late frame measures
 * the turn since the one before, so those recorded angles have to come first.
 */
#include "player/weaponSway.h"

#include <cmath>

#include "platform/core/Time.h"

ENGINE_CLASS_TABLE(weaponSway, b.field("maxrotate", &weaponSway::maxrotate)
                                   .field("myCamera", &weaponSway::myCamera)
                                   .field("originalLocalRot", &weaponSway::originalLocalRot)
                                   .field("doaim", &weaponSway::doaim)
                                   .field("speed", &weaponSway::speed)
                                   .field("smooth", &weaponSway::smooth)
                                   .field("Ytilt", &weaponSway::Ytilt)
                                   .field("Xtilt", &weaponSway::Xtilt)
                                   .field("clamp", &weaponSway::clamp)
                                   .field("prevRotation", &weaponSway::prevRotation))

void weaponSway::onFirstRun() {
    originalLocalRot = transform().localEulerAngles();
    if (myCamera) prevRotation = myCamera->transform().eulerAngles();
}

void weaponSway::onLateFrame() {
    clamp = doaim ? maxrotate / 6 : maxrotate;
    if (!myCamera) return;
    const float dt = static_cast<float>(engine::Time::deltaTime());
    const engine::Vector3 now = myCamera->transform().eulerAngles();
    const engine::Vector3 turned = now - prevRotation;
    // Stored before the pause check, so a turn made during a pause does not swell the next frame's
    // rate.
    prevRotation = now;
    // A paused frame has no turn rate; leave the gun where it is.
    if (dt <= 0) return;
    const engine::Vector3 d = turned / dt;
    // At 90 degrees a second, 90 / 20 floors to 4. With the default maxrotate the limit is 15, or
    // 2.5 while aiming, which would cut that 4 to 2.5.
    Ytilt = engine::math::clamp(std::floor(d.y / 20), -clamp, clamp);
    Xtilt = engine::math::clamp(std::floor(d.x / 20), -clamp, clamp);
    const engine::Vector3 target{originalLocalRot.x - Xtilt, originalLocalRot.y - Ytilt, originalLocalRot.z};
    engine::Transform& t = transform();
    t.setLocalRotation(engine::math::nlerp(t.localRotation(), engine::math::euler(target), smooth * dt * speed));
}
