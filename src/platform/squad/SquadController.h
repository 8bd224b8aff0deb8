#pragma once
// The scene's squad registry: target records filed by team, the layer mask
// every sight line of the package is cast against, the perception scheduler
// that lets each brain look in turn within a ray budget per frame, and the
// hit boxes' pushes due in the next frame.
// One per scene; records and brains made before it are gathered when it is
// created, later ones enlist themselves.

#include <cstdint>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Rigidbody;
class SquadBrain;
class SquadTarget;
class World;

class SquadController : public Component {
    ENGINE_COMPONENT(SquadController, Component)
public:
    // The most one look may cast: its nearest candidates, one of them
    // perhaps twice (past the looker's own body).
    static constexpr int kMaxRaysPerLook = 3;

    // Layers a sight line can meet: the soldiers' hit boxes and whatever
    // stands between them.
    uint32_t targetLayerMask = 0xFFFFFFFFu;
    // Sight rays of all brains together in one frame; a look that would go
    // past it waits for the next frame.
    int perceptionRayBudget = 24;

    // The scene's controller; null when the world has none.
    static SquadController* of(World& world);

    // ---- registry ------------------------------------------------------------------
    // Files the record under its team id, moving it when it was filed under
    // another; filing it again under the same team changes nothing.
    void file(SquadTarget& target);
    void unfile(SquadTarget& target);
    int TargetCount(int team) const;
    // Live records of one team, in filing order; null entries are records
    // that died this frame.
    template <class F>
    void forEachTarget(int team, F&& f) const;

    // ---- sight ---------------------------------------------------------------------
    // True when nothing on the target mask stands between `from` and `to`
    // other than the target's own body (`targetRoot`); the looker's own body
    // (`ownRoot`) is seen past once. `rays` counts what it cast; once it
    // reaches `maxRays` the answer is no.
    bool lineOfSight(const Vector3& from, const Vector3& to, const GameObject* targetRoot, const GameObject* ownRoot,
                     int& rays, int maxRays = kMaxRaysPerLook) const;

    // ---- perception ----------------------------------------------------------------
    void enlist(SquadBrain& brain);
    void dismiss(SquadBrain& brain);

    // One team's live, enabled records as of this frame's perception pass.
    struct Seen {
        // Valid for this frame only: the pass rebuilds these every frame, and
        // destruction waits for the end of the frame.
        SquadTarget* target;
        const GameObject* root;
        Vector3 aim;
    };
    struct TeamView {
        int team;
        const Seen* begin;
        const Seen* end;
    };
    size_t teamCount() const { return teams_.size(); }
    TeamView teamView(size_t index) const;

    // ---- pushes ----------------------------------------------------------------------
    // Gives `body` the impulse in the next frame's pass, when a body the hit
    // killed has been let go by its rag-doll. The list is kept between
    // frames, so a firefight pushes bodies without allocating.
    void pushNextFrame(Rigidbody& body, const Vector3& impulse);

    int raysThisFrame() const { return raysThisFrame_; }
    int looksThisFrame() const { return looksThisFrame_; }

    void onCreate() override;
    void onDestroy() override;
    void onFrame() override;

private:
    struct Team {
        int id;
        std::vector<Ref<SquadTarget>> members;
        std::vector<Seen> seen;
    };
    Team* team(int id);
    Team& teamOrNew(int id);
    void takeSnapshot();

    void applyPushes();

    struct Push {
        Ref<Rigidbody> body;
        Vector3 impulse;
        long long frame;  // the frame of the hit
    };
    std::vector<Push> pushes_;
    std::vector<Team> teams_;
    std::vector<Ref<SquadBrain>> brains_;
    std::vector<SquadTarget*> misfiled_;
    size_t cursor_ = 0;
    uint64_t enlisted_ = 0;
    int raysThisFrame_ = 0;
    int looksThisFrame_ = 0;
};

template <class F>
void SquadController::forEachTarget(int id, F&& f) const {
    for (const Team& t : teams_)
        if (t.id == id)
            for (const Ref<SquadTarget>& m : t.members) f(m.get());
}

}  // namespace engine
