#pragma once
// Lets the gun lag behind turns of the look camera, less while aiming.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class weaponSway : public engine::Component {
    ENGINE_COMPONENT(weaponSway, engine::Component)
public:
    float maxrotate = 15;  // largest tilt, degrees
    engine::Ref<engine::GameObject> myCamera;
    engine::Vector3 originalLocalRot{0};
    bool doaim = false;
    float speed = 2;
    float smooth = 0.3f;
    float Ytilt = 0;
    float Xtilt = 0;
    float clamp = 0;
    engine::Vector3 prevRotation{0};

    void onFirstRun() override;
    void onLateFrame() override;
};
