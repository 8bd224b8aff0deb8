/*
 * Turns a vertex and index list into a static Bullet triangle mesh, and into world-space triangles
 * for the navigation mesh. Both paths check the data with meshValid() first, so a broken mesh
 * yields no shape and no navigation geometry. PhysicsWorld compares shapeKey() at each sync and
 * rebuilds the body when it differs.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/Transform.h"

#include <cmath>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"

namespace engine {

ENGINE_CLASS_TABLE(MeshCollider, b.field("vertices", &MeshCollider::vertices).field("triangles", &MeshCollider::triangles))

namespace {

// Bullet's mesh shape reads the arrays in place, so the copy lives with it.
// The data is a base of the shape so that it is ready before the shape's
// constructor builds its tree from it.
struct MeshData {
    // The pointers are taken from the members after the move, never from the parameters. Twelve
    // scalars and six indices give 4 vertices and 2 triangles.
    MeshData(std::vector<btScalar> p, std::vector<int> i) : points(std::move(p)), indices(std::move(i)) {
        btIndexedMesh mesh;
        mesh.m_numTriangles = int(indices.size() / 3);
        mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        mesh.m_triangleIndexStride = 3 * sizeof(int);
        mesh.m_numVertices = int(points.size() / 3);
        mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(points.data());
        mesh.m_vertexStride = 3 * sizeof(btScalar);
        array.addIndexedMesh(mesh, PHY_INTEGER);
    }
    static btStridingMeshInterface* of(MeshData& d) { return &d.array; }
    std::vector<btScalar> points;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
};

// MeshData must stay the first base: bases are constructed in the order listed here, and destroyed
// in reverse.
class OwnedMeshShape : private MeshData, public btBvhTriangleMeshShape {
public:
    OwnedMeshShape(std::vector<btScalar> p, std::vector<int> i)
        : MeshData(std::move(p), std::move(i)), btBvhTriangleMeshShape(MeshData::of(*this), true) {}
};

}  // namespace

void MeshCollider::setMesh(std::vector<Vector3> v, std::vector<int> t) {
    vertices = std::move(v);
    triangles = std::move(t);
    // Sizes alone miss an edit that keeps the counts: moving one corner of a 4-vertex mesh changes
    // only this number in the key.
    ++revision_;
}

bool MeshCollider::meshValid() const {
    // Empty is tested apart because 0 % 3 is 0 and would pass.
    if (triangles.empty() || triangles.size() % 3 != 0) return false;
    for (int i : triangles)
        if (i < 0 || size_t(i) >= vertices.size()) return false;
    for (const Vector3& v : vertices)
        if (!math::isFinite(v)) return false;
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(const Vector3& scale) const {
    if (!meshValid()) {
        Log::error("mesh collider on \"{}\" has no valid triangles; it collides with nothing", gameObject().name());
        // On null the world keeps a body without a Bullet object and tries again once the key
        // changes.
        return nullptr;
    }
    std::vector<btScalar> points;
    points.reserve(vertices.size() * 3);
    for (const Vector3& v : vertices) {
        // Scale is baked into the points; the centre is left out because PhysicsWorld adds it to
        // the object's position.
        Vector3 s = v * scale;
        points.insert(points.end(), {s.x, s.y, s.z});
    }
    return std::make_unique<OwnedMeshShape>(std::move(points), triangles);
}

Collider::ShapeKey MeshCollider::shapeKey() const {
    ShapeKey k = Collider::shapeKey();
    k[6] = float(vertices.size());
    k[7] = float(triangles.size());
    k[8] = float(revision_);
    return k;
}

void MeshCollider::addNavShape(NavGeometry& out) const {
    if (!meshValid()) return;
    NavTriangleMesh m;
    m.vertices.reserve(vertices.size());
    // Here the centre is added in local space, before the transform, since no body supplies it.
    for (const Vector3& v : vertices) m.vertices.push_back(transform().transformPoint(v + center));
    m.indices = triangles;
    out.addMesh(std::move(m));
}

}  // namespace engine
