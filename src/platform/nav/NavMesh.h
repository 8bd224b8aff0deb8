#pragma once
// The navigation mesh of a world and the crowd of agents walking on it.
// Built with Recast from static geometry (an explicit list, or the scene's
// navigation sources), queried with Detour, agents moved by DetourCrowd on
// the frame loop. A world's mesh is made on first use (`of`) and built
// automatically once its scene has agents; a scene switch drops it.
//
// A NavMesh made directly (not through `of`) belongs to no world: it can be
// built and queried (tools, benchmarks); agents only ever join their
// world's mesh.

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshSettings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
struct dtCrowdAgent;
class dtQueryFilter;

namespace engine {

class GameObject;
class NavMeshAgent;
class World;

struct NavBuildStats {
    int gridWidth = 0, gridHeight = 0;
    int polygons = 0;
    double milliseconds = 0;
    // Recast when the mesh was built, else the cache that had it.
    NavBakeOrigin origin = NavBakeOrigin::None;
};

class NavMesh final : public Subsystem {
public:
    // Built with the "nav.*" settings.
    NavMesh();
    explicit NavMesh(const NavMeshSettings& settings);
    // The world's own mesh; use `of(world)`.
    explicit NavMesh(World& world);
    ~NavMesh() override;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The navigation of `world`, made and hooked into its frame loop on
    // first use; it goes with the world.
    static NavMesh& of(World& world);
    static NavMesh& current();

    const NavMeshSettings& settings() const { return settings_; }
    // Used by the next build, as `NavMeshSettings::usable` makes them.
    void setSettings(const NavMeshSettings& settings) { settings_ = settings.usable(); }

    // Replaces the mesh; agents are put back on the new one where they
    // stand and keep their destinations. False (and a warning) when the
    // geometry gives no walkable ground: the old mesh is gone either way,
    // so nobody walks on a stale one. A mesh built before from the same
    // geometry and settings comes from the NavMeshCache instead of Recast.
    bool build(const NavGeometry& geometry);
    bool buildFromScene(World& world);
    // Every active, enabled navigation source in the world.
    static NavGeometry collectScene(World& world);
    // Rebuild from the scene at the start of the next frame.
    void requestRebuild() { rebuildRequested_ = true; }
    void clear();

    bool hasMesh() const { return query_ != nullptr; }
    const NavBuildStats& lastBuild() const { return stats_; }

    // A random point of the mesh reachable from the mesh point nearest to
    // `position`, no farther than `radius` from it (horizontally). None when
    // there is no mesh, `position` is not near it, or no point was found.
    std::optional<Vector3> randomPointNear(const Vector3& position, float radius) const;
    // The mesh point nearest to `position` within `maxDistance` (horizontal)
    // and a generous height range; none when nothing is that close.
    std::optional<Vector3> closestPoint(const Vector3& position, float maxDistance) const;

    // ---- the frame loop -------------------------------------------------------
    void beginFrame() override;
    // One crowd step of `dt` seconds and the write-back to the agents'
    // objects (only those the crowd moved or turned, and those someone else
    // touched since); the frame loop does this every frame with the scaled
    // time.
    void step(double dt);

    // ---- for NavMeshAgent -------------------------------------------------------
    void attach(NavMeshAgent& agent);
    void detach(NavMeshAgent& agent);
    size_t agentCount() const { return agents_.size(); }

    // How far from a destination the nearest mesh point is looked for.
    static constexpr float kDestinationReach = 64.f;

private:
    friend class NavMeshAgent;
    struct Snap {
        unsigned int ref;
        Vector3 point;
    };
    std::optional<Snap> snap(const Vector3& position, float maxHorizontal) const;
    bool useTile(const BakedNavMesh& baked);
    bool makeCrowd(int capacity);
    void addToCrowd(NavMeshAgent& agent);
    void removeFromCrowd(NavMeshAgent& agent);
    void placeAgent(NavMeshAgent& agent, const Vector3& position);
    bool warpAgent(NavMeshAgent& agent, const Vector3& position);
    void sendTarget(NavMeshAgent& agent);
    void applyParameters(NavMeshAgent& agent);
    void headForNearestPoint(NavMeshAgent& agent);
    float pathDistance(const NavMeshAgent& agent) const;
    float corridorDistance(const dtCrowdAgent* agent) const;
    void pruneAgents();
    void syncPhysics();

    NavMeshSettings settings_;
    NavBuildStats stats_;
    struct Free {
        void operator()(dtNavMesh* p) const;
        void operator()(dtNavMeshQuery* p) const;
        void operator()(dtCrowd* p) const;
    };
    std::unique_ptr<dtNavMesh, Free> mesh_;
    std::unique_ptr<dtNavMeshQuery, Free> query_;
    std::unique_ptr<dtCrowd, Free> crowd_;
    std::unique_ptr<dtQueryFilter> filter_;
    int crowdCapacity_ = 0;
    std::vector<Ref<NavMeshAgent>> agents_;

    World* world_ = nullptr;
    SceneId builtForScene_ = -1;
    bool autoBuildTried_ = false;
    bool rebuildRequested_ = false;
    unsigned long long meshGeneration_ = 0;  // bumped by every mesh put in place
    // A transform was written since the physics last took the poses.
    bool wroteTransforms_ = false;
    std::vector<NavMeshAgent*> live_;
};

}  // namespace engine
