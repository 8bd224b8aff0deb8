/*
 * Turns this object by touch movement, at a rate scaled by the weapon camera's field of view and
 * the screen's shape. onFirstRun works out the scale and takes the starting angles from the
 * transform. onLateFrame adds movement to the target angles while Ishold is set and eases the
 * rotation toward them. A touch's start sets Ishold, and a delayed Makefalse clears it unless a
 * later touch or held frame cancels the call.
 */
#include "player/Camrotate.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

ENGINE_CLASS_TABLE(Camrotate,
                   b.field("Camweapon", &Camrotate::Camweapon)
                       .field("camweaponcam", &Camrotate::camweaponcam)
                       .field("Multiplier", &Camrotate::Multiplier)
                       .field("currentAspectRatio", &Camrotate::currentAspectRatio)
                       .field("defaultAspectRatio", &Camrotate::defaultAspectRatio)
                       .field("DefaultRes", &Camrotate::DefaultRes)
                       .field("Touchid", &Camrotate::Touchid)
                       .field("rotationSpeed", &Camrotate::rotationSpeed)
                       .field("rotationY", &Camrotate::rotationY)
                       .field("rotationX", &Camrotate::rotationX)
                       .field("Ishold", &Camrotate::Ishold)
                       .op("Makefalse", &Camrotate::Makefalse))

namespace {
float round3(float v) { return std::round(v * 1000) / 1000; }
}  // namespace

void Camrotate::onFirstRun() {
    rotationSpeed = 8;
    engine::Input::setMultiTouchEnabled(true);
    camweaponcam = Camweapon ? Camweapon->getComponent<engine::Camera>() : nullptr;
    if (!camweaponcam) engine::Log::warning("Camrotate on \"{}\": no weapon camera; turning at a 60-degree rate", gameObject().name());
    defaultAspectRatio = DefaultRes.y > 0 ? round3(DefaultRes.x / DefaultRes.y) : 1.5f;
    const engine::Camera* own = getComponent<engine::Camera>();
    currentAspectRatio = round3(own ? own->aspect() : float(engine::Screen::width) / float(engine::Screen::height));
    // A 16:9 screen rounds to 1.778; against a default of 1.5 the turn is about 1.185 times as
    // fast.
    Multiplier = defaultAspectRatio > 0 ? currentAspectRatio / defaultAspectRatio : 1;
    const engine::Vector3 e = transform().localEulerAngles();
    rotationX = e.y;
    // Read back as 0..360; a view tilted up would start far outside the pitch
    // limits and snap to the other end at the first touch.
    rotationY = -engine::math::deltaAngle(0, e.x);
}

void Camrotate::restartRelease(double delay) {
    // Cancelling first leaves one pending call, timed from the latest request.
    cancelInvoke("Makefalse");
    invoke("Makefalse", delay);
}

void Camrotate::onLateFrame() {
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.phase == engine::TouchPhase::Began) {
            Ishold = true;
            cancelInvoke("Makefalse");
            Touchid = touch.fingerId;
        }
        if (Ishold) {
            cancelInvoke("Makefalse");
            const float f = camweaponcam ? camweaponcam->fieldOfView : 60.0f;
            // At a field of view of 60 and a Multiplier of 1, 100 pixels turn 30 degrees.
            rotationX += touch.deltaPosition.x * Multiplier * f / 200;
            rotationY += touch.deltaPosition.y * Multiplier * f / 200;
            rotationY = engine::math::clamp(rotationY, -kPitchLimit, kPitchLimit);
        } else if (touch.phase == engine::TouchPhase::Stationary) {
            restartRelease(0.1);
        }
        // Has to follow the hold branch, whose cancelInvoke would otherwise drop the release
        // scheduled here.
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) restartRelease(1);
    }
    const engine::Quaternion goal = engine::math::euler(-rotationY, rotationX, 0);
    // At 60 frames per second, each frame covers about 8 / 60 = 13% of the blend to the goal, and
    // this continues after the finger lifts.
    transform().setLocalRotation(
        engine::math::nlerp(transform().localRotation(), goal, float(rotationSpeed * engine::Time::deltaTime())));
}

void Camrotate::Makefalse() { Ishold = false; }
