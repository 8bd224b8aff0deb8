#pragma once
// A level-building aid: each click of the primary mouse button drops a
// numbered point where the pointer meets the scene, under one parent, so
// way-points can be laid out by eye.

#include <string>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"

class CreatePoints : public engine::Component {
    ENGINE_COMPONENT(CreatePoints, engine::Component)
public:
    std::string Point;  // template of a point
    engine::RaycastHit hit;
    engine::Ref<engine::GameObject> _parent;
    int count = 0;

    void onCreate() override;
    void onFrame() override;
};
