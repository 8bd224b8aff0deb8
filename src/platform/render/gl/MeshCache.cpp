#include "platform/render/gl/MeshCache.h"

#include <cmath>

#include "platform/physics/MeshCollider.h"

namespace engine::gl {

namespace {

constexpr int kRings = 12;     // latitude bands of a sphere
constexpr int kSegments = 18;  // longitude slices
constexpr float kCapsuleStep = 16;  // proportions kept per radius

// A point of the unit sphere at latitude band `ring` (0 top … kRings bottom).
Vector3 spherePoint(int ring, int segment) {
    const float theta = float(ring) / kRings * glm::pi<float>();
    const float phi = float(segment) / kSegments * glm::two_pi<float>();
    return {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
}

}  // namespace

MeshCache::~MeshCache() {
    release(box_);
    release(sphere_);
    for (auto& [k, m] : capsules_) release(m);
    for (auto& [k, m] : meshes_) release(m.gpu);
}

GpuMesh MeshCache::upload(const std::vector<Vertex>& vertices) {
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(sizeof(Vector3)));
    glBindVertexArray(0);
    m.vertexCount = GLsizei(vertices.size());
    return m;
}

void MeshCache::release(GpuMesh& m) {
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    m = {};
}

const GpuMesh& MeshCache::box() {
    if (box_.vao) return box_;
    std::vector<Vertex> v;
    // Each face: its normal axis and two axes across it, wound the same way
    // seen from outside.
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            Vector3 n(0), u(0), w(0);
            n[axis] = sign;
            u[(axis + 1) % 3] = 0.5f;
            w[(axis + 2) % 3] = 0.5f * sign;
            const Vector3 c = n * 0.5f;
            const Vector3 corners[4] = {c - u - w, c + u - w, c + u + w, c - u + w};
            for (int i : {0, 1, 2, 0, 2, 3}) v.push_back({corners[i], n});
        }
    box_ = upload(v);
    return box_;
}

const GpuMesh& MeshCache::sphere() {
    if (sphere_.vao) return sphere_;
    std::vector<Vertex> v;
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            const Vector3 a = spherePoint(r, s), b = spherePoint(r + 1, s), c = spherePoint(r + 1, s + 1),
                          d = spherePoint(r, s + 1);
            for (const Vector3& p : {a, b, c, a, c, d}) v.push_back({p, p});
        }
    sphere_ = upload(v);
    return sphere_;
}

const GpuMesh& MeshCache::capsule(float halfLength) {
    const int key = int(std::lround(std::max(0.0f, std::isfinite(halfLength) ? halfLength : 0.0f) * kCapsuleStep));
    if (auto it = capsules_.find(key); it != capsules_.end()) return it->second;
    const float h = float(key) / kCapsuleStep;
    std::vector<Vertex> v;
    // The sphere split at its equator, the halves pushed apart, the gap
    // bridged by a tube.
    auto lift = [h](const Vector3& p, int ring) { return p + Vector3{0, ring <= kRings / 2 ? h : -h, 0}; };
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            const Vector3 a = spherePoint(r, s), b = spherePoint(r + 1, s), c = spherePoint(r + 1, s + 1),
                          d = spherePoint(r, s + 1);
            const int lower = r + 1;
            const Vector3 pa = lift(a, r), pb = lift(b, lower), pc = lift(c, lower), pd = lift(d, r);
            v.push_back({pa, a});
            v.push_back({pb, b});
            v.push_back({pc, c});
            v.push_back({pa, a});
            v.push_back({pc, c});
            v.push_back({pd, d});
            if (r == kRings / 2 - 1) {
                // The tube below this band's lower edge.
                const Vector3 tb = b + Vector3{0, -h, 0}, tc = c + Vector3{0, -h, 0};
                v.push_back({pb, b});
                v.push_back({tb, b});
                v.push_back({tc, c});
                v.push_back({pb, b});
                v.push_back({tc, c});
                v.push_back({pc, c});
            }
        }
    return capsules_[key] = upload(v);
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
