#include "platform/nav/NavMesh.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshCache.h"

namespace engine {
namespace {

constexpr unsigned short kWalkFlag = 1;
// How far off the mesh an agent's own position may be and still be put on
// it.
constexpr float kPlacementReach = 2.f;
// Closer than this to the end of its path the agent has arrived (unless
// its stopping distance is larger).
constexpr float kArriveDistance = 0.1f;
// A new destination this close to the one already planned slides the plan's
// end instead of planning anew, so a destination set every frame (or one
// that follows a moving target) keeps the agent on its full path.
constexpr float kAdjustReach = 1.f;
constexpr int kMaxQueryNodes = 4096;
constexpr int kMaxStraightPath = 256;

// Detour wants [0, 1); the engine's generator keeps runs repeatable.
float detourRandom() {
    float v = Random::value();
    return v >= 1.f ? 0.99999994f : v;
}

float horizontalDistance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

Vector3 toVec(const float* p) { return Vector3{p[0], p[1], p[2]}; }

struct RecastLog : rcContext {
    RecastLog() : rcContext(true) {}
    void doLog(const rcLogCategory category, const char* msg, const int) override {
        if (category == RC_LOG_ERROR) Log::warning("navigation build: {}", msg);
    }
};

struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, HeightfieldFree>;

// The build's triangle soup, with an area per triangle.
struct Soup {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    int skipped = 0;

    int vertex(const Vector3& v) {
        verts.insert(verts.end(), {v.x, v.y, v.z});
        return static_cast<int>(verts.size() / 3 - 1);
    }
};

void addBox(Soup& s, const NavBox& b, float slopeCos) {
    if (!math::isFinite(b.center) || !math::isFinite(b.halfExtents) || !std::isfinite(b.rotation.w) ||
        !std::isfinite(b.rotation.x) || !std::isfinite(b.rotation.y) || !std::isfinite(b.rotation.z)) {
        ++s.skipped;
        return;
    }
    const Quaternion q = glm::normalize(b.rotation);
    const Vector3 h = glm::abs(b.halfExtents);
    int corner[8];
    for (int i = 0; i < 8; ++i) {
        Vector3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        corner[i] = s.vertex(b.center + q * local);
    }
    // Each face as two triangles, turned so Recast sees its normal outwards.
    static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    const Vector3 centre = b.center;
    for (const auto& f : faces) {
        for (int t = 0; t < 2; ++t) {
            int a = corner[f[0]], c1 = corner[f[1 + t]], c2 = corner[f[2 + t]];
            const Vector3 va = toVec(&s.verts[size_t(a) * 3]), v1 = toVec(&s.verts[size_t(c1) * 3]),
                          v2 = toVec(&s.verts[size_t(c2) * 3]);
            Vector3 n = glm::cross(v1 - va, v2 - va);
            if (glm::dot(n, (va + v1 + v2) / 3.f - centre) < 0) {
                std::swap(c1, c2);
                n = -n;
            }
            s.tris.insert(s.tris.end(), {a, c1, c2});
            const float len = glm::length(n);
            const bool flatEnough = len > 0 && n.y / len > slopeCos;
            s.areas.push_back(b.walkable && flatEnough ? RC_WALKABLE_AREA : RC_NULL_AREA);
        }
    }
}

void addMesh(Soup& s, const NavTriangleMesh& m, float slopeCos) {
    const int base = static_cast<int>(s.verts.size() / 3);
    for (const Vector3& v : m.vertices) s.vertex(math::isFinite(v) ? v : Vector3{0});
    const int count = static_cast<int>(m.vertices.size());
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const int a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count ||
            !math::isFinite(m.vertices[size_t(a)]) || !math::isFinite(m.vertices[size_t(b)]) ||
            !math::isFinite(m.vertices[size_t(c)])) {
            ++s.skipped;
            continue;
        }
        const Vector3 va = m.vertices[size_t(a)], vb = m.vertices[size_t(b)], vc = m.vertices[size_t(c)];
        s.tris.insert(s.tris.end(), {base + a, base + b, base + c});
        const Vector3 n = glm::cross(vb - va, vc - va);
        const float len = glm::length(n);
        s.areas.push_back(m.walkable && len > 0 && n.y / len > slopeCos ? RC_WALKABLE_AREA : RC_NULL_AREA);
    }
    if (m.indices.size() % 3 != 0) ++s.skipped;
}

// Raised whenever what this file hands to Recast or Detour changes in a way
// the inputs below do not show (flags, build steps, parameters), so that no
// mesh kept by an older build is taken for a fresh one.
constexpr uint32_t kBakeFormat = 1;

// A figure in cells or cells squared; a setting far beyond any scene
// saturates instead of wrapping.
int cellCount(double cells) { return static_cast<int>(std::clamp(cells, -1e8, 1e8)); }

// Over everything the build reads, as it reads it: the triangles and areas
// Recast rasterises and every figure of its configuration.
uint64_t bakeKey(const Soup& soup, const rcConfig& cfg, const NavMeshSettings& st) {
    NavHash h;
    h.add(kBakeFormat).add(DT_NAVMESH_VERSION).add(kWalkFlag);
    h.add(cfg.width).add(cfg.height).add(cfg.cs).add(cfg.ch);
    h.add(cfg.bmin, sizeof cfg.bmin).add(cfg.bmax, sizeof cfg.bmax);
    h.add(cfg.walkableSlopeAngle).add(cfg.walkableHeight).add(cfg.walkableClimb).add(cfg.walkableRadius);
    h.add(cfg.maxEdgeLen).add(cfg.maxSimplificationError).add(cfg.minRegionArea).add(cfg.mergeRegionArea);
    h.add(cfg.maxVertsPerPoly).add(cfg.detailSampleDist).add(cfg.detailSampleMaxError);
    h.add(st.agentHeight).add(st.agentRadius).add(st.agentMaxClimb);
    const uint64_t counts[3] = {soup.verts.size(), soup.tris.size(), soup.areas.size()};
    h.add(counts, sizeof counts);
    h.add(soup.verts.data(), soup.verts.size() * sizeof(float));
    h.add(soup.tris.data(), soup.tris.size() * sizeof(int));
    h.add(soup.areas.data(), soup.areas.size());
    return h.value();
}

// The Recast build proper, from the soup to Detour's tile data.
std::optional<BakedNavMesh> bakeWithRecast(const Soup& soup, const rcConfig& cfg, const NavMeshSettings& st) {
    const int nverts = static_cast<int>(soup.verts.size() / 3);
    const int ntris = static_cast<int>(soup.tris.size() / 3);
    RecastLog ctx;
    RcPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
        !rcRasterizeTriangles(&ctx, soup.verts.data(), nverts, soup.tris.data(), soup.areas.data(), ntris, *solid,
                              cfg.walkableClimb)) {
        Log::warning("navigation build: rasterising the scene failed");
        return std::nullopt;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    RcPtr<rcContourSet> contours(rcAllocContourSet());
    RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!chf || !contours || !pmesh || !dmesh ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh) ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        Log::warning("navigation build: Recast could not make a mesh of the scene");
        return std::nullopt;
    }
    solid.reset();
    if (pmesh->npolys == 0) {
        Log::warning("navigation build: no ground wide enough for an agent; there is no navigation mesh");
        return std::nullopt;
    }
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = st.agentHeight;
    params.walkableRadius = st.agentRadius;
    params.walkableClimb = st.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        Log::warning("navigation build: the mesh is too large for one piece ({} vertices)", pmesh->nverts);
        return std::nullopt;
    }
    BakedNavMesh baked;
    baked.tile.assign(data, data + dataSize);
    dtFree(data);
    baked.gridWidth = cfg.width;
    baked.gridHeight = cfg.height;
    baked.polygons = pmesh->npolys;
    return baked;
}

}  // namespace

void NavMesh::Free::operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
void NavMesh::Free::operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
void NavMesh::Free::operator()(dtCrowd* p) const { dtFreeCrowd(p); }

NavMesh::NavMesh() : NavMesh(NavMeshSettings::fromSettings()) {}

NavMesh::NavMesh(const NavMeshSettings& settings) : settings_(settings.usable()), filter_(std::make_unique<dtQueryFilter>()) {
    filter_->setIncludeFlags(kWalkFlag);
}

NavMesh::~NavMesh() {
    for (const Ref<NavMeshAgent>& r : agents_)
        if (NavMeshAgent* a = r.get()) {
            a->crowdIndex_ = -1;
            a->nav_ = nullptr;
        }
    if (world_) world_->removeSubsystem(*this);
}

// The world owns its mesh, so the mesh dies with it (after every agent).
NavMesh::NavMesh(World& world) : NavMesh() { world_ = &world; }

NavMesh& NavMesh::of(World& world) { return world.service<NavMesh>(); }

NavMesh& NavMesh::current() { return of(World::current()); }

// ---- building -----------------------------------------------------------------------

NavGeometry NavMesh::collectScene(World& world) {
    NavGeometry g;
    for (GameObject* root : world.roots())
        for (NavMeshSource* s : root->getComponentsInChildren<NavMeshSource>(false))
            if (auto* c = dynamic_cast<Component*>(s); c && c->isActiveAndEnabled()) s->collectNavGeometry(g);
    return g;
}

bool NavMesh::buildFromScene(World& world) {
    NavGeometry g = collectScene(world);
    if (g.empty()) {
        clear();
        builtForScene_ = world_ ? world_->activeSceneId() : -1;
        Log::warning("the scene has no navigation surfaces; there is no navigation mesh");
        return false;
    }
    return build(g);
}

void NavMesh::clear() {
    ++meshGeneration_;
    for (const Ref<NavMeshAgent>& r : agents_)
        if (NavMeshAgent* a = r.get()) {
            a->crowdIndex_ = -1;
            a->handedOverValid_ = false;
            a->targetOnMesh_ = a->targetSent_ = a->hasPathEnd_ = false;
        }
    crowd_.reset();
    query_.reset();
    mesh_.reset();
    stats_ = {};
}

bool NavMesh::build(const NavGeometry& geometry) {
    const auto started = std::chrono::steady_clock::now();
    clear();
    if (world_) builtForScene_ = world_->activeSceneId();
    autoBuildTried_ = true;
    rebuildRequested_ = false;

    const NavMeshSettings& st = settings_;
    // Values no replacement would make sense of; the warning names the setting.
    const char* refused = nullptr;
    if (!(st.cellSize > 0.01f)) refused = "nav.cell_size";
    else if (!(st.cellHeight > 0.01f)) refused = "nav.cell_height";
    else if (!(st.agentHeight > 0)) refused = "nav.agent_height";
    else if (!(st.agentRadius >= 0)) refused = "nav.agent_radius";
    else if (!(st.agentMaxClimb >= 0)) refused = "nav.agent_max_climb";
    else if (!(st.agentMaxSlope >= 0 && st.agentMaxSlope < 90)) refused = "nav.agent_max_slope";
    else if (st.vertsPerPoly < 3 || st.vertsPerPoly > DT_VERTS_PER_POLYGON) refused = "nav.verts_per_poly";
    if (refused) {
        Log::warning("navigation settings out of range ({}); no navigation mesh", refused);
        return false;
    }
    const float slopeCos = std::cos(glm::radians(st.agentMaxSlope));
    Soup soup;
    for (const NavBox& b : geometry.boxes) addBox(soup, b, slopeCos);
    for (const NavTriangleMesh& m : geometry.meshes) addMesh(soup, m, slopeCos);
    if (soup.skipped) Log::warning("navigation build: {} pieces of geometry were not finite or not whole and were left out", soup.skipped);
    if (soup.tris.empty() || std::none_of(soup.areas.begin(), soup.areas.end(), [](unsigned char a) { return a != RC_NULL_AREA; })) {
        Log::warning("navigation build: no walkable geometry; there is no navigation mesh");
        return false;
    }

    rcConfig cfg{};
    cfg.cs = st.cellSize;
    cfg.ch = st.cellHeight;
    cfg.walkableSlopeAngle = st.agentMaxSlope;
    cfg.walkableHeight = cellCount(std::ceil(double(st.agentHeight) / cfg.ch));
    cfg.walkableClimb = cellCount(std::floor(double(st.agentMaxClimb) / cfg.ch));
    cfg.walkableRadius = cellCount(std::ceil(double(st.agentRadius) / cfg.cs));
    cfg.maxEdgeLen = cellCount(double(st.edgeMaxLength) / cfg.cs);
    cfg.maxSimplificationError = st.edgeMaxError;
    cfg.minRegionArea = cellCount(double(st.regionMinSize) * st.regionMinSize);
    cfg.mergeRegionArea = cellCount(double(st.regionMergeSize) * st.regionMergeSize);
    cfg.maxVertsPerPoly = st.vertsPerPoly;
    cfg.detailSampleDist = cfg.cs * st.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * st.detailSampleMaxError;
    rcCalcBounds(soup.verts.data(), static_cast<int>(soup.verts.size() / 3), cfg.bmin, cfg.bmax);
    // Room above the highest surface for an agent to stand.
    cfg.bmax[1] += st.agentHeight;
    const double gw = std::ceil((double(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs);
    const double gh = std::ceil((double(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs);
    if (gw > st.maxGridSide || gh > st.maxGridSide) {
        Log::warning("navigation build: the scene spans {}x{} cells, more than {} a side; use a coarser cell size", gw, gh,
                     st.maxGridSide);
        return false;
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    NavMeshCache& cache = NavMeshCache::shared();
    const uint64_t key = bakeKey(soup, cfg, st);
    NavBakeOrigin origin = NavBakeOrigin::None;
    std::shared_ptr<const BakedNavMesh> baked = cache.find(key, &origin);
    if (baked && !useTile(*baked)) {
        // Sound as a file but not to Detour: not worth keeping.
        Log::warning("navigation cache: a kept mesh was refused; it is built again");
        cache.forget(key);
        baked.reset();
    }
    if (!baked) {
        std::optional<BakedNavMesh> fresh = bakeWithRecast(soup, cfg, st);
        if (!fresh || !useTile(*fresh)) return false;
        origin = NavBakeOrigin::Recast;
        baked = cache.store(key, std::move(*fresh));
    }
    stats_.gridWidth = baked->gridWidth;
    stats_.gridHeight = baked->gridHeight;
    stats_.polygons = baked->polygons;
    stats_.origin = origin;

    if (!makeCrowd(std::max(settings_.initialAgentCapacity, static_cast<int>(agents_.size()) * 2))) {
        Log::warning("navigation build: no memory for the agents");
        clear();
        return false;
    }
    pruneAgents();
    for (const Ref<NavMeshAgent>& r : agents_)
        if (NavMeshAgent* a = r.get()) addToCrowd(*a);
    stats_.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return true;
}

bool NavMesh::useTile(const BakedNavMesh& baked) {
    if (baked.tile.empty() || baked.tile.size() > size_t(std::numeric_limits<int>::max())) return false;
    // Detour owns (and frees) the tile it is given, so it gets its own copy.
    const int size = static_cast<int>(baked.tile.size());
    auto* data = static_cast<unsigned char*>(dtAlloc(baked.tile.size(), DT_ALLOC_PERM));
    if (!data) {
        Log::warning("navigation build: no memory for the mesh");
        return false;
    }
    std::memcpy(data, baked.tile.data(), baked.tile.size());
    std::unique_ptr<dtNavMesh, Free> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        Log::warning("navigation build: Detour refused the mesh");
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, Free> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kMaxQueryNodes))) {
        Log::warning("navigation build: no memory for mesh queries");
        return false;
    }
    mesh_ = std::move(mesh);
    ++meshGeneration_;
    query_ = std::move(query);
    return true;
}

bool NavMesh::makeCrowd(int capacity) {
    for (const Ref<NavMeshAgent>& r : agents_)
        if (NavMeshAgent* a = r.get()) a->crowdIndex_ = -1;
    crowd_.reset(dtAllocCrowd());
    crowdCapacity_ = std::max(capacity, 1);
    float maxRadius = std::max(settings_.agentRadius, 1.f);
    for (const Ref<NavMeshAgent>& r : agents_)
        if (NavMeshAgent* a = r.get()) maxRadius = std::max(maxRadius, a->radius);
    if (!crowd_ || !crowd_->init(crowdCapacity_, maxRadius, mesh_.get())) {
        crowd_.reset();
        return false;
    }
    crowd_->getEditableFilter(0)->setIncludeFlags(kWalkFlag);
    return true;
}

// ---- queries ------------------------------------------------------------------------

std::optional<NavMesh::Snap> NavMesh::snap(const Vector3& position, float maxHorizontal) const {
    if (!query_ || !math::isFinite(position) || !(maxHorizontal >= 0) || !std::isfinite(maxHorizontal)) return std::nullopt;
    // Widening boxes: the nearest point of a small box is found cheaply and
    // is nearer than anything a wider one adds.
    const float vertical = settings_.agentHeight * 2;
    for (float reach = std::min(1.f, maxHorizontal);; reach = std::min(reach * 4, maxHorizontal)) {
        const float ext[3] = {std::max(reach, 0.05f), std::max(vertical, reach), std::max(reach, 0.05f)};
        const float centre[3] = {position.x, position.y, position.z};
        dtPolyRef ref = 0;
        float nearest[3];
        if (dtStatusSucceed(query_->findNearestPoly(centre, ext, filter_.get(), &ref, nearest)) && ref) {
            Vector3 p = toVec(nearest);
            if (horizontalDistance(p, position) <= maxHorizontal + 1e-3f) return Snap{ref, p};
        }
        if (reach >= maxHorizontal) return std::nullopt;
    }
}

std::optional<Vector3> NavMesh::closestPoint(const Vector3& position, float maxDistance) const {
    if (auto s = snap(position, maxDistance)) return s->point;
    return std::nullopt;
}

std::optional<Vector3> NavMesh::randomPointNear(const Vector3& position, float radius) const {
    if (!query_ || !(radius > 0) || !std::isfinite(radius)) return std::nullopt;
    auto start = snap(position, radius);
    if (!start) return std::nullopt;
    // Uniform over the ground inside the circle: draws in the disc, kept
    // when they land on a polygon reachable from the start. Detour's own
    // random point is picked per polygon and strays far outside the circle
    // on a coarse mesh, so it only stands in when the disc draws miss.
    const float centre[3] = {start->point.x, start->point.y, start->point.z};
    constexpr int kMaxPolys = 1024;
    // Kept between calls: a wandering soldier asks every few seconds, and
    // the frame loop is the only caller, so one buffer serves every mesh.
    static std::vector<dtPolyRef> reachable;
    reachable.assign(kMaxPolys, 0);
    int count = 0;
    query_->findPolysAroundCircle(start->ref, centre, radius, filter_.get(), reachable.data(), nullptr, nullptr, &count,
                                  kMaxPolys);
    reachable.resize(size_t(std::max(count, 0)));
    std::sort(reachable.begin(), reachable.end());
    const float ext[3] = {settings_.cellSize, radius + settings_.agentHeight, settings_.cellSize};
    for (int attempt = 0; attempt < 32 && !reachable.empty(); ++attempt) {
        const Vector2 d = Random::insideUnitCircle() * radius;
        const float probe[3] = {position.x + d.x, start->point.y, position.z + d.y};
        dtPolyRef ref = 0;
        float pt[3];
        if (dtStatusFailed(query_->findNearestPoly(probe, ext, filter_.get(), &ref, pt)) || !ref) continue;
        if (!std::binary_search(reachable.begin(), reachable.end(), ref)) continue;
        const Vector3 p = toVec(pt);
        if (horizontalDistance(p, position) <= radius) return p;
    }
    for (int attempt = 0; attempt < 32; ++attempt) {
        dtPolyRef ref = 0;
        float pt[3];
        if (dtStatusFailed(query_->findRandomPointAroundCircle(start->ref, centre, radius, filter_.get(), detourRandom,
                                                               &ref, pt)) ||
            !ref)
            return std::nullopt;
        const Vector3 p = toVec(pt);
        if (horizontalDistance(p, position) <= radius) return p;
    }
    return std::nullopt;
}

// ---- agents ---------------------------------------------------------------------------

void NavMesh::attach(NavMeshAgent& agent) {
    pruneAgents();
    for (const Ref<NavMeshAgent>& r : agents_)
        if (r.get() == &agent) return;
    agents_.emplace_back(agent);
    agent.nav_ = this;
    if (crowd_) addToCrowd(agent);
}

void NavMesh::detach(NavMeshAgent& agent) {
    removeFromCrowd(agent);
    std::erase_if(agents_, [&](const Ref<NavMeshAgent>& r) { return !r || r.get() == &agent; });
    agent.nav_ = nullptr;
}

void NavMesh::pruneAgents() {
    std::erase_if(agents_, [](const Ref<NavMeshAgent>& r) { return !r; });
}

void NavMesh::removeFromCrowd(NavMeshAgent& agent) {
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    agent.targetSent_ = false;
    agent.handedOverValid_ = false;
}

void NavMesh::addToCrowd(NavMeshAgent& agent) {
    if (!crowd_) return;
    placeAgent(agent, agent.transform().position());
}

void NavMesh::placeAgent(NavMeshAgent& agent, const Vector3& position) {
    removeFromCrowd(agent);
    agent.lastWritten_ = position;
    auto spot = snap(position, kPlacementReach);
    if (!spot) {
        // Once per stay off the mesh: something may carry it about there.
        if (!agent.warnedOffMesh_)
            Log::warning("navigation agent on \"{}\" is too far from the navigation mesh", agent.gameObject().name());
        agent.warnedOffMesh_ = true;
        return;
    }
    agent.warnedOffMesh_ = false;
    dtCrowdAgentParams params{};
    params.radius = 0.4f;
    params.height = 1.8f;
    int index = -1;
    for (int tries = 0; tries < 2 && index < 0; ++tries) {
        const float p[3] = {spot->point.x, spot->point.y, spot->point.z};
        index = crowd_->addAgent(p, &params);
        if (index < 0 && tries == 0) {
            // Full: a larger crowd, everyone put back where they stand.
            std::vector<NavMeshAgent*> others;
            for (const Ref<NavMeshAgent>& r : agents_)
                if (NavMeshAgent* a = r.get(); a && a != &agent && a->crowdIndex_ >= 0) others.push_back(a);
            if (!makeCrowd(crowdCapacity_ * 2)) {
                Log::warning("navigation: no memory for more agents");
                return;
            }
            for (NavMeshAgent* a : others) placeAgent(*a, a->transform().position());
        }
    }
    if (index < 0) return;
    agent.crowdIndex_ = index;
    agent.transform().setPosition(spot->point);
    wroteTransforms_ = true;
    agent.lastWritten_ = agent.transform().position();
    applyParameters(agent);
    sendTarget(agent);
}

bool NavMesh::warpAgent(NavMeshAgent& agent, const Vector3& position) {
    auto spot = snap(position, kPlacementReach);
    if (!spot) return false;
    agent.hasDestination_ = agent.arrived_ = agent.targetOnMesh_ = agent.partial_ = agent.failed_ = agent.hasPathEnd_ = false;
    agent.transform().setPosition(spot->point);
    wroteTransforms_ = true;
    agent.handedOverValid_ = false;
    if (crowd_ && agent.nav_ == this) placeAgent(agent, agent.transform().position());
    else agent.lastWritten_ = agent.transform().position();
    return true;
}

void NavMesh::applyParameters(NavMeshAgent& agent) {
    if (!crowd_ || agent.crowdIndex_ < 0) return;
    auto finiteAtLeast = [](float v, float lo, float fallback) { return std::isfinite(v) ? std::max(v, lo) : fallback; };
    dtCrowdAgentParams params{};
    params.radius = finiteAtLeast(agent.radius, 0.05f, 0.4f);
    params.height = finiteAtLeast(agent.height, 0.1f, 1.8f);
    params.maxAcceleration = finiteAtLeast(agent.acceleration, 0.f, 8.f);
    const bool holding = agent.isStopped || !(agent.speed > 0) || !std::isfinite(agent.speed);
    params.maxSpeed = holding ? 0.f : agent.speed;
    params.collisionQueryRange = params.radius * 12;
    params.pathOptimizationRange = params.radius * 30;
    // No separation steering: it pushes agents metres apart and keeps
    // neighbours from ever reaching close destinations. Overlaps are still
    // resolved, and avoidance steers round each other.
    params.separationWeight = 0.f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Avoidance is the costliest part of a crowd step. It picks among
    // velocities no faster than the agent's desired speed, which a holding
    // agent's steering sets to its zero top speed; at zero every pick is a
    // standstill, so such an agent skips it. One still carrying a desired
    // speed from before it held (it had no path to steer by) keeps it.
    // Either way it counts as an obstacle to the others and is still pushed
    // out of overlaps.
    if (!holding || crowd_->getAgent(agent.crowdIndex_)->desiredSpeed != 0.f)
        params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    crowd_->updateAgentParameters(agent.crowdIndex_, &params);
    if (holding) {
        // Stands at once rather than braking over the next steps.
        dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex_);
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
    }
}

void NavMesh::sendTarget(NavMeshAgent& agent) {
    if (!crowd_ || agent.crowdIndex_ < 0 || !agent.hasDestination_ || agent.arrived_) return;
    if (!agent.targetOnMesh_) {
        auto s = snap(agent.requested_, kDestinationReach);
        if (!s) return;
        agent.target_ = s->point;
        agent.targetOnMesh_ = true;
    }
    const float p[3] = {agent.target_.x, agent.target_.y, agent.target_.z};
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex_);
    if (agent.targetSent_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
        dtVdist(ag->targetPos, p) <= kAdjustReach) {
        ag->corridor.moveTargetPosition(p, query_.get(), filter_.get());
        dtVcopy(ag->targetPos, ag->corridor.getTarget());
        ag->targetRef = ag->corridor.getLastPoly();
        return;
    }
    dtPolyRef ref = 0;
    float nearest[3];
    const float ext[3] = {0.1f, settings_.agentHeight, 0.1f};
    if (dtStatusFailed(query_->findNearestPoly(p, ext, filter_.get(), &ref, nearest)) || !ref) return;
    agent.targetSent_ = crowd_->requestMoveTarget(agent.crowdIndex_, ref, nearest);
    agent.partial_ = agent.hasPathEnd_ = false;
}

// Detour's partial path ends in the polygon whose entry edge looked closest
// to the goal, which on a coarse mesh can be metres from the reachable point
// nearest to it; the polygons around that end are searched for a better one.
void NavMesh::headForNearestPoint(NavMeshAgent& agent) {
    const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
    const float* end = ag->corridor.getTarget();
    const dtPolyRef last = ag->corridor.getLastPoly();
    const float goal[3] = {agent.target_.x, agent.target_.y, agent.target_.z};
    float best[3];
    dtVcopy(best, end);
    dtPolyRef bestRef = last;
    float bestDistance = dtVdist(end, goal);
    constexpr int kMaxPolys = 512;
    dtPolyRef polys[kMaxPolys];
    int count = 0;
    query_->findPolysAroundCircle(last, end, 2 * bestDistance + 0.5f, filter_.get(), polys, nullptr, nullptr, &count,
                                  kMaxPolys);
    for (int i = 0; i < count; ++i) {
        float p[3];
        if (dtStatusFailed(query_->closestPointOnPoly(polys[i], goal, p, nullptr))) continue;
        if (const float d = dtVdist(p, goal); d < bestDistance - 1e-3f) {
            bestDistance = d;
            bestRef = polys[i];
            dtVcopy(best, p);
        }
    }
    if (bestRef != last || dtVdist(best, end) > 1e-3f) {
        crowd_->requestMoveTarget(agent.crowdIndex_, bestRef, best);
        agent.pathEnd_ = toVec(best);
    }
}

float NavMesh::pathDistance(const NavMeshAgent& agent) const {
    Vector3 from = agent.lastWritten_;
    if (crowd_ && agent.crowdIndex_ >= 0) {
        const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
        from = toVec(ag->npos);
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0) {
            // Asked every frame by the game's walkers, often twice, and by
            // holding ones that stand where they stood: worked out again only
            // when its start, corridor or end changed.
            NavMeshAgent::DistanceMemo& m = agent.distanceMemo_;
            const float* end = ag->corridor.getTarget();
            const dtPolyRef* path = ag->corridor.getPath();
            const int n = ag->corridor.getPathCount();
            if (m.valid && m.mesh == meshGeneration_ && std::memcmp(m.from, ag->npos, sizeof m.from) == 0 &&
                std::memcmp(m.to, end, sizeof m.to) == 0 && m.corridor.size() == size_t(n) &&
                std::equal(path, path + n, m.corridor.begin()))
                return m.distance;
            m.distance = corridorDistance(ag);
            m.mesh = meshGeneration_;
            std::memcpy(m.from, ag->npos, sizeof m.from);
            std::memcpy(m.to, end, sizeof m.to);
            m.corridor.assign(path, path + n);
            m.valid = true;
            return m.distance;
        }
    } else if (agent.isActiveAndEnabled()) {
        from = agent.transform().position();
    }
    return glm::distance(from, agent.destination());
}

float NavMesh::corridorDistance(const dtCrowdAgent* ag) const {
    float pts[kMaxStraightPath * 3];
    unsigned char flags[kMaxStraightPath];
    dtPolyRef refs[kMaxStraightPath];
    int count = 0;
    const float* end = ag->corridor.getTarget();
    if (dtStatusFailed(query_->findStraightPath(ag->npos, end, ag->corridor.getPath(), ag->corridor.getPathCount(), pts,
                                                flags, refs, &count, kMaxStraightPath)) ||
        count == 0)
        return dtVdist(ag->npos, end);
    // A path longer than the buffer ends in a straight line.
    float sum = dtVdist(ag->npos, pts);
    for (int i = 1; i < count; ++i) sum += dtVdist(&pts[(i - 1) * 3], &pts[i * 3]);
    return sum + dtVdist(&pts[(count - 1) * 3], end);
}

// ---- the frame loop ---------------------------------------------------------------------

void NavMesh::beginFrame() {
    if (!world_) return;
    pruneAgents();
    const SceneId scene = world_->activeSceneId();
    if (builtForScene_ != scene) {
        // The old scene's mesh would have its agents walk on ground that is gone.
        if (hasMesh()) clear();
        builtForScene_ = scene;
        autoBuildTried_ = false;
    }
    if (rebuildRequested_ || (!hasMesh() && !autoBuildTried_ && !agents_.empty())) {
        rebuildRequested_ = false;
        autoBuildTried_ = true;
        buildFromScene(*world_);
    }
    step(world_->deltaTime());
}

void NavMesh::step(double dt) {
    pruneAgents();
    if (!crowd_) return;
    // Copy: placing may grow the crowd, which re-places everyone.
    std::vector<NavMeshAgent*>& live = live_;
    live.clear();
    for (const Ref<NavMeshAgent>& r : agents_)
        if (NavMeshAgent* a = r.get()) live.push_back(a);
    for (NavMeshAgent* a : live) {
        // Untouched since the last step left it: it stands where it was put.
        const bool untouched = a->handedOverValid_ && a->transform().poseStamp() == a->handedStamp_;
        if (!untouched) {
            const Vector3 here = a->transform().position();
            // Moved by someone else (a respawn, a script): the agent goes with it.
            if (glm::distance(here, a->lastWritten_) > 1e-3f) {
                placeAgent(*a, here);
                continue;
            }
        }
        if (a->crowdIndex_ >= 0) applyParameters(*a);
    }
    if (!(dt > 0) || !std::isfinite(dt)) return;
    crowd_->update(static_cast<float>(dt), nullptr);
    for (NavMeshAgent* a : live) {
        if (a->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(a->crowdIndex_);
        Transform& t = a->transform();
        const Vector3 now = toVec(ag->npos);
        // The same place handed to an untouched transform would come out the
        // same to the bit; writing it again would only make the physics and
        // everything below the object look again.
        const bool untouched = a->handedOverValid_ && t.poseStamp() == a->handedStamp_;
        if (!untouched || std::memcmp(&now, &a->handedOver_, sizeof now) != 0) {
            t.setPosition(now);
            a->lastWritten_ = t.position();
            a->handedOver_ = now;
            wroteTransforms_ = true;
        }
        const Vector3 flat{ag->vel[0], 0, ag->vel[2]};
        if (a->updateRotation && glm::length(flat) > 0.1f && std::isfinite(a->angularSpeed) && a->angularSpeed > 0) {
            const Quaternion want = math::lookRotation(flat);
            const Quaternion have = t.rotation();
            const float gap = math::angle(have, want);
            const float turn = a->angularSpeed * static_cast<float>(dt);
            t.setRotation(gap <= turn ? want : math::slerp(have, want, turn / gap));
            wroteTransforms_ = true;
        }
        a->handedStamp_ = t.poseStamp();
        a->handedOverValid_ = true;
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && a->targetSent_ && !a->arrived_) {
            a->pathEnd_ = toVec(ag->corridor.getTarget());
            a->hasPathEnd_ = true;
            if (ag->partial && !a->partial_) {
                a->partial_ = true;
                headForNearestPoint(*a);
                continue;
            }
            const bool lastLeg = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
            if (lastLeg || ag->ncorners == 0) {
                // On the last leg the corners are the whole way left.
                float left = 0;
                const float* prev = ag->npos;
                for (int c = 0; c < ag->ncorners; ++c) {
                    left += dtVdist(prev, &ag->cornerVerts[c * 3]);
                    prev = &ag->cornerVerts[c * 3];
                }
                const float stopAt = std::isfinite(a->stoppingDistance) ? std::max(a->stoppingDistance, kArriveDistance)
                                                                        : kArriveDistance;
                if (left <= stopAt) {
                    a->arrived_ = true;
                    crowd_->resetMoveTarget(a->crowdIndex_);
                    // Stops on the spot; coasting on would carry it past.
                    dtCrowdAgent* stopping = crowd_->getEditableAgent(a->crowdIndex_);
                    dtVset(stopping->vel, 0, 0, 0);
                    dtVset(stopping->nvel, 0, 0, 0);
                }
            }
        } else if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED && a->targetSent_) {
            a->failed_ = true;
        }
    }
    syncPhysics();
}

// The physics took this frame's poses before the walkers moved (it is made
// first); in a frame without a physics step a shot would meet their hit boxes
// where they stood a frame ago. With nothing written here it has seen it all.
void NavMesh::syncPhysics() {
    if (!wroteTransforms_) return;
    wroteTransforms_ = false;
    if (world_)
        if (PhysicsWorld* physics = PhysicsWorld::find(*world_)) physics->syncTransforms();
}

}  // namespace engine
