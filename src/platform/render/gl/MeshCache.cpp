#include "platform/render/gl/MeshCache.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/physics/MeshCollider.h"

namespace engine::gl {

namespace {

// Latitude bands and longitude slices of a sphere, close up and far off:
// a soldier's head a few pixels across needs no more than a dozen facets,
// and a software renderer pays for every corner.
constexpr int kFineRings = 10, kFineSegments = 16;
constexpr int kCoarseRings = 6, kCoarseSegments = 8;
constexpr float kCapsuleStep = 16;  // proportions kept per radius

// A point of the unit sphere at latitude band `ring` (0 top … rings bottom).
Vector3 spherePoint(int ring, int segment, int rings, int segments) {
    const float theta = float(ring) / float(rings) * glm::pi<float>();
    // The seam's last slice is the first one again, exactly.
    const float phi = float(segment % segments) / float(segments) * glm::two_pi<float>();
    return {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
}

}  // namespace

MeshCache::~MeshCache() {
    release(box_);
    release(quad_);
    release(sphere_);
    release(coarseSphere_);
    for (auto& [k, m] : capsules_) release(m);
    for (auto& [k, m] : meshes_) release(m.gpu);
}

GpuMesh MeshCache::upload(const std::vector<Vertex>& corners) {
    std::vector<Vertex> vertices;
    std::vector<GLuint> indices;
    indices.reserve(corners.size());
    std::map<std::array<float, 6>, GLuint> seen;
    for (const Vertex& c : corners) {
        const std::array<float, 6> key{c.position.x, c.position.y, c.position.z, c.normal.x, c.normal.y, c.normal.z};
        auto [it, added] = seen.emplace(key, GLuint(vertices.size()));
        if (added) vertices.push_back(c);
        indices.push_back(it->second);
    }
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(sizeof(Vector3)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    m.indexCount = GLsizei(indices.size());
    return m;
}

void MeshCache::release(GpuMesh& m) {
    if (m.ebo) glDeleteBuffers(1, &m.ebo);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    m = {};
}

const GpuMesh& MeshCache::box() {
    if (box_.vao) return box_;
    std::vector<Vertex> v;
    // Each face: its normal axis and two axes across it, wound
    // anticlockwise seen from outside (x right, y up, z into the screen),
    // as the round shapes are, so back faces can be culled.
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            Vector3 n(0), u(0), w(0);
            n[axis] = sign;
            u[(axis + 1) % 3] = 0.5f;
            w[(axis + 2) % 3] = 0.5f * sign;
            const Vector3 c = n * 0.5f;
            const Vector3 corners[4] = {c - u - w, c + u - w, c + u + w, c - u + w};
            for (int i : {0, 2, 1, 0, 3, 2}) v.push_back({corners[i], n});
        }
    box_ = upload(v);
    return box_;
}

const GpuMesh& MeshCache::quad() {
    if (quad_.vao) return quad_;
    const Vector3 up{0, 1, 0};
    // Wound as the box's top face, so it is the front seen from above.
    const Vector3 corners[4] = {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
    std::vector<Vertex> v;
    for (int i : {0, 2, 1, 0, 3, 2}) v.push_back({corners[i], up});
    quad_ = upload(v);
    quad_.extent = glm::length(corners[0]);
    quad_.twoSided = true;
    quad_.picture = true;
    return quad_;
}

const GpuMesh& MeshCache::sphere(bool coarse) {
    GpuMesh& m = coarse ? coarseSphere_ : sphere_;
    if (m.vao) return m;
    return m = upload(capsuleCorners(0, coarse));
}

std::vector<MeshCache::Vertex> MeshCache::capsuleCorners(float h, bool coarse) {
    const int rings = coarse ? kCoarseRings : kFineRings, segments = coarse ? kCoarseSegments : kFineSegments;
    std::vector<Vertex> v;
    // The sphere split at its equator, the halves pushed apart by h each,
    // the gap bridged by a tube (none for a sphere).
    auto point = [&](int ring, int segment) { return spherePoint(ring, segment, rings, segments); };
    auto lift = [&](const Vector3& p, int ring) { return p + Vector3{0, ring <= rings / 2 ? h : -h, 0}; };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const Vector3 a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1), d = point(r, s + 1);
            const int lower = r + 1;
            const Vector3 pa = lift(a, r), pb = lift(b, lower), pc = lift(c, lower), pd = lift(d, r);
            for (const Vertex& corner : {Vertex{pa, a}, Vertex{pb, b}, Vertex{pc, c}, Vertex{pa, a}, Vertex{pc, c}, Vertex{pd, d}})
                v.push_back(corner);
            if (h > 0 && r == rings / 2 - 1) {
                // The tube below this band's lower edge.
                const Vector3 tb = b + Vector3{0, -h, 0}, tc = c + Vector3{0, -h, 0};
                for (const Vertex& corner : {Vertex{pb, b}, Vertex{tb, b}, Vertex{tc, c}, Vertex{pb, b}, Vertex{tc, c}, Vertex{pc, c}})
                    v.push_back(corner);
            }
        }
    return v;
}

const GpuMesh& MeshCache::capsule(float halfLength, bool coarse) {
    const int step = int(std::lround(std::max(0.0f, std::isfinite(halfLength) ? halfLength : 0.0f) * kCapsuleStep));
    const int key = step * 2 + (coarse ? 1 : 0);
    if (auto it = capsules_.find(key); it != capsules_.end()) return it->second;
    return capsules_[key] = upload(capsuleCorners(float(step) / kCapsuleStep, coarse));
}

const GpuMesh* MeshCache::mesh(const MeshCollider& collider, long long frame) {
    const Handle h = collider.handle();
    const std::uint64_t id = (std::uint64_t(h.index) << 32) | h.generation;
    const auto key = collider.shapeKey();
    auto it = meshes_.find(id);
    if (it != meshes_.end() && it->second.key == key && it->second.vertexCount == collider.vertices.size() &&
        it->second.indexCount == collider.triangles.size()) {
        it->second.lastUsed = frame;
        return it->second.gpu.vao ? &it->second.gpu : nullptr;
    }
    if (it != meshes_.end()) release(it->second.gpu);
    ColliderMesh& m = meshes_[id];
    m.key = key;
    m.vertexCount = collider.vertices.size();
    m.indexCount = collider.triangles.size();
    m.lastUsed = frame;
    if (!collider.meshValid()) return nullptr;
    std::vector<Vertex> v;
    v.reserve(collider.triangles.size());
    for (size_t i = 0; i + 2 < collider.triangles.size(); i += 3) {
        const Vector3& a = collider.vertices[size_t(collider.triangles[i])];
        const Vector3& b = collider.vertices[size_t(collider.triangles[i + 1])];
        const Vector3& c = collider.vertices[size_t(collider.triangles[i + 2])];
        Vector3 n = glm::cross(b - a, c - a);
        const float length = glm::length(n);
        n = length > 0 ? n / length : Vector3{0, 1, 0};
        v.push_back({a, n});
        v.push_back({b, n});
        v.push_back({c, n});
    }
    m.gpu = upload(v);
    m.gpu.extent = 0;
    for (const Vertex& corner : v) m.gpu.extent = std::max(m.gpu.extent, glm::length(corner.position));
    // Its triangles may face either way.
    m.gpu.twoSided = true;
    return &m.gpu;
}

void MeshCache::forgetUnusedSince(long long frame) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.lastUsed < frame) {
            release(it->second.gpu);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl
