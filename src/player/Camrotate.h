#pragma once
// A hold-to-look controller: while a finger is down the view turns with its
// drag, at a speed that follows the weapon camera's field of view and the
// screen's shape; a short while after the finger rests or lifts the hold ends.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

namespace engine {
class Camera;
}

class Camrotate : public engine::Component {
    ENGINE_COMPONENT(Camrotate, engine::Component)
public:
    static constexpr float kPitchLimit = 50;

    // The object that carries the weapon camera, and that camera.
    engine::Ref<engine::GameObject> Camweapon;
    engine::Ref<engine::Camera> camweaponcam;
    float Multiplier = 1;
    float currentAspectRatio = 1.5f;
    float defaultAspectRatio = 1.5f;
    engine::Vector2 DefaultRes{1200, 800};
    int Touchid = -1;
    float rotationSpeed = 3;
    float rotationY = 0;
    float rotationX = 0;
    // A finger is turning the view.
    bool Ishold = false;

    void onFirstRun() override;
    void onLateFrame() override;

    // Ends a hold (a delayed call).
    void Makefalse();

private:
    void restartRelease(double delay);
};
