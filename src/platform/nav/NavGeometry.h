#pragma once
// What a navigation mesh is built from: the static solid geometry of a
// scene, as boxes and triangle meshes in world space. Walkable pieces give
// the ground the agents stand on (slopes steeper than the agent may climb
// are dropped by the build); the others only block.

#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct NavBox {
    Vector3 center{0};
    Vector3 halfExtents{0.5f};
    Quaternion rotation{1, 0, 0, 0};
    // False: an obstacle; its top is no place to stand either.
    bool walkable = true;
};

// Triangles face up when their corners run clockwise seen from above
// (looking down the -Y axis with +Z forward); a walkable triangle facing
// down is taken as a ceiling and gives no ground.
struct NavTriangleMesh {
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // three per triangle
    bool walkable = true;
};

struct NavGeometry {
    std::vector<NavBox> boxes;
    std::vector<NavTriangleMesh> meshes;

    NavGeometry& addBox(const Vector3& center, const Vector3& halfExtents,
                        const Quaternion& rotation = Quaternion{1, 0, 0, 0}, bool walkable = true) {
        boxes.push_back(NavBox{center, halfExtents, rotation, walkable});
        return *this;
    }
    NavGeometry& addMesh(NavTriangleMesh mesh) {
        meshes.push_back(std::move(mesh));
        return *this;
    }
    bool empty() const { return boxes.empty() && meshes.empty(); }
};

// Anything in a scene that contributes static geometry to the navigation
// mesh. Components implement it next to Component; the scene build collects
// every active, enabled one.
class NavMeshSource {
public:
    virtual ~NavMeshSource() = default;
    virtual void collectNavGeometry(NavGeometry& out) const = 0;
};

}  // namespace engine
