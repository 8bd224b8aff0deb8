#pragma once
// A prop that spins about one local axis, or swings to and fro about x.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

enum class rotateAxis : int { X = 0, Y = 1, Z = 2 };

class RotateObject : public engine::Component {
    ENGINE_COMPONENT(RotateObject, engine::Component)
public:
    // Degrees per second when spinning, seconds per swing when swinging.
    float speed = 1;
    // The last prop that started; nothing reads it.
    static engine::Ref<RotateObject> _instance;
    rotateAxis axis = rotateAxis::X;
    bool isRotateTween = false;  // swing instead of spin
    int rotateVal = 0;           // swing angle in degrees
    bool rotate = false;
    bool isHit = false;

    void onFirstRun() override;
    void onFrame() override;

    void Swingout();
    void Swingback();
};
