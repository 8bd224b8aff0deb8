#pragma once
// A static triangle mesh (terrain, ground). It never moves with physics: under
// a rigid body it is still a body of its own that follows its transform.

#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
    ENGINE_COMPONENT(MeshCollider, Collider)
public:
    std::vector<Vector3> vertices;  // local space
    std::vector<int> triangles;     // three vertex indices per triangle

    // Replaces the mesh; the body picks it up before the next query or step.
    void setMesh(std::vector<Vector3> v, std::vector<int> t);
    // Bad indices, a count not a multiple of three or no triangle at all.
    bool meshValid() const;

    std::unique_ptr<btCollisionShape> makeShape(const Vector3& scale) const override;
    void addNavShape(NavGeometry& out) const override;
    ShapeKey shapeKey() const override;
    bool standsAlone() const override { return true; }

private:
    int revision_ = 0;
};

}  // namespace engine
