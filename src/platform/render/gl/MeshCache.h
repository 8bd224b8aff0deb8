#pragma once
// The triangles each collider shape is drawn with, made once and kept on
// the GPU: one unit box and one unit sphere for every box and sphere (the
// model matrix sizes them), one capsule per proportion (rounded to a
// sixteenth of the radius), each round shape in a fine and a coarse cut, one mesh per mesh collider until its triangles
// change or it is gone.

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

namespace engine {
class MeshCollider;
}

namespace engine::gl {

// Indexed: a shared corner is shaded once, which is most of the work of a
// software renderer.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    GLsizei indexCount = 0;
    bool twoSided = false;  // drawn with its back faces
    // A flat picture (a map icon): its own colour, unlit and unfogged, after
    // the solid shapes, back to front, a little toward the eye so it wins
    // over the surface it lies on; it casts no shadow.
    bool picture = false;
    float extent = 1;       // farthest corner from the origin, for culling
};

class MeshCache {
public:
    MeshCache() = default;
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;
    ~MeshCache();

    // Corners at ±0.5.
    const GpuMesh& box();
    // A flat square in the xz plane, corners at ±0.5, facing up, seen from
    // both sides: a picture.
    const GpuMesh& quad();
    // Radius 1; coarse for one that covers few pixels.
    const GpuMesh& sphere(bool coarse = false);
    // Radius 1 along y, straight part of `halfLength` radii each side of the middle.
    const GpuMesh& capsule(float halfLength, bool coarse = false);
    // Null for a mesh without a usable triangle.
    const GpuMesh* mesh(const MeshCollider& collider, long long frame);
    // Drops the meshes of colliders not drawn since `frame`.
    void forgetUnusedSince(long long frame);

    size_t meshCount() const { return meshes_.size(); }

private:
    struct Vertex {
        Vector3 position;
        Vector3 normal;
    };
    // From a list of triangles' corners; equal corners are merged.
    static GpuMesh upload(const std::vector<Vertex>& corners);
    static void release(GpuMesh& m);
    static std::vector<Vertex> capsuleCorners(float halfLength, bool coarse);

    struct ColliderMesh {
        std::array<float, 10> key{};
        size_t vertexCount = 0;
        size_t indexCount = 0;
        GpuMesh gpu;
        long long lastUsed = 0;
    };

    GpuMesh box_, quad_, sphere_, coarseSphere_;
    std::unordered_map<int, GpuMesh> capsules_;
    std::unordered_map<std::uint64_t, ColliderMesh> meshes_;
};

}  // namespace engine::gl
