#pragma once
// A static box placed in a scene for the navigation mesh: ground (walkable)
// or an obstacle. `center` and `size` are in the object's local space, so
// the box follows the object's pose and scale.

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/nav/NavGeometry.h"

namespace engine {

class NavSurface : public Component, public NavMeshSource {
    ENGINE_COMPONENT(NavSurface, Component)
public:
    Vector3 center{0};
    Vector3 size{1};
    bool walkable = true;

    void collectNavGeometry(NavGeometry& out) const override;
};

}  // namespace engine
