#pragma once
// What the other teams see of a soldier: its team, which teams it fights and
// which it spares, the point they aim at and whether it still counts.
// Filed by the scene's SquadController under its team id.

#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class SquadTarget : public Component {
    ENGINE_COMPONENT(SquadTarget, Component)
public:
    int teamId = 0;
    // Set directly by whoever picks the sides. A team in both lists is
    // spared: shooting a friend is the worse mistake.
    std::vector<int> alliedTeams;
    std::vector<int> enemyTeams;
    // Where the others aim; the record's own object when none is set.
    Ref<GameObject> aimPoint;
    // A dead soldier stays filed (team mode brings it back) but is no target.
    bool alive = true;

    bool IsEnemyTeam(int team) const;
    bool IsAlliedTeam(int team) const;
    Vector3 aimPosition() const;

    // A new team id, and the registry files the record under it at once.
    void SetTeam(int team);
    // Files the record under its current team id (after teamId was written
    // directly).
    void Refile();
    // As when created: alive again and filed anew.
    void Reinitialise();

    void onCreate() override;
    void onDestroy() override;

    bool isFiled() const { return filed_; }
    // The team the registry has it under, when filed.
    int filedTeam() const { return filedTeam_; }

private:
    friend class SquadController;
    bool filed_ = false;
    int filedTeam_ = 0;
};

}  // namespace engine
