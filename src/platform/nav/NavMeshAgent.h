#pragma once
// Walks its object over the world's navigation mesh. A disabled agent (or
// one on an inactive object) neither moves nor holds its place; it forgets
// its path. Until the mesh exists the agent keeps what it was asked and
// acts on it once the mesh is built.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class NavMesh;

enum class NavPathStatus { Complete, Partial, Invalid };

class NavMeshAgent : public Component {
    ENGINE_COMPONENT(NavMeshAgent, Component)
public:
    float speed = 3.5f;         // units per second; 0 stops the agent
    float angularSpeed = 120.f; // degrees per second the object turns towards its way
    float acceleration = 8.f;
    float stoppingDistance = 0.f;
    float radius = 0.4f;
    float height = 1.8f;
    bool isStopped = false;     // keeps the path, stands still
    bool updateRotation = true;

    // The mesh point nearest to `target` (the nearest reachable one once the
    // path is planned). False when the agent is not enabled or no mesh point
    // is near the target; the old destination then stays.
    bool SetDestination(const Vector3& target);
    Vector3 destination() const;
    bool hasDestination() const { return hasDestination_; }
    // Along the path; 0 when arrived or with no destination; the straight
    // distance until a path exists.
    float remainingDistance() const;
    bool hasPath() const;
    bool pathPending() const;
    NavPathStatus pathStatus() const;
    // Puts the object on the mesh point nearest to `position` and forgets
    // the path; false (and nothing moves) when there is no mesh or no mesh
    // point near it.
    bool Warp(const Vector3& position);
    void Stop() { isStopped = true; }
    void Resume() { isStopped = false; }
    void ResetPath();
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    Vector3 velocity() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class NavMesh;
    NavMesh* nav_ = nullptr;
    int crowdIndex_ = -1;
    bool hasDestination_ = false;
    bool targetOnMesh_ = false;  // target_ is a mesh point, ready for the crowd
    bool targetSent_ = false;
    bool arrived_ = false;
    bool partial_ = false;
    bool failed_ = false;
    bool hasPathEnd_ = false;  // pathEnd_ is where the planned path ends
    bool warnedDisabled_ = false;
    bool warnedOffMesh_ = false;
    Vector3 requested_{0};  // as asked
    Vector3 target_{0};     // snapped
    Vector3 pathEnd_{0};
    Vector3 lastWritten_{0};
    // What the crowd step last gave the transform and the transform's stamp
    // right after; while the stamp holds, nobody else moved the object.
    Vector3 handedOver_{0};
    uint64_t handedStamp_ = 0;
    bool handedOverValid_ = false;
    // The path distance and what it was worked out from: the straight path
    // is the same for the same start, corridor and end on the same mesh.
    struct DistanceMemo {
        unsigned long long mesh = 0;
        float from[3] = {0, 0, 0};
        float to[3] = {0, 0, 0};
        std::vector<unsigned int> corridor;
        float distance = 0;
        bool valid = false;
    };
    mutable DistanceMemo distanceMemo_;
};

}  // namespace engine
