/*
 * Answers which teams a soldier fights or spares and where to aim at it, and keeps its record
 * filed with the scene's SquadController. Creation files the record and destruction takes it out.
 * In a world without a controller the filing calls do nothing, while the team and aim questions
 * still work.
 */
#include "platform/squad/SquadTarget.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/squad/SquadController.h"

namespace engine {

ENGINE_CLASS_TABLE(SquadTarget, b.field("teamId", &SquadTarget::teamId)
                                    .field("alliedTeams", &SquadTarget::alliedTeams)
                                    .field("enemyTeams", &SquadTarget::enemyTeams)
                                    .field("aimPoint", &SquadTarget::aimPoint)
                                    .field("alive", &SquadTarget::alive)
                                    .op("IsEnemyTeam", &SquadTarget::IsEnemyTeam)
                                    .op("IsAlliedTeam", &SquadTarget::IsAlliedTeam)
                                    .op("SetTeam", &SquadTarget::SetTeam)
                                    .op("Refile", &SquadTarget::Refile)
                                    .op("Reinitialise", &SquadTarget::Reinitialise))

bool SquadTarget::IsAlliedTeam(int team) const {
    return std::find(alliedTeams.begin(), alliedTeams.end(), team) != alliedTeams.end();
}

bool SquadTarget::IsEnemyTeam(int team) const {
    // A team in neither list is neither enemy nor ally. Only this record's own lists count, so two
    // soldiers can disagree about each other.
    return !IsAlliedTeam(team) && std::find(enemyTeams.begin(), enemyTeams.end(), team) != enemyTeams.end();
}

Vector3 SquadTarget::aimPosition() const {
    if (GameObject* p = aimPoint.get()) return p->transform().position();
    return transform().position();
}

void SquadTarget::SetTeam(int team) {
    // Written before Refile, which hands over the record with the new id already in it.
    teamId = team;
    Refile();
}

void SquadTarget::Refile() {
    if (SquadController* squads = SquadController::of(world())) squads->file(*this);
}

void SquadTarget::Reinitialise() {
    alive = true;
    if (SquadController* squads = SquadController::of(world())) {
        // Taken out first, so the record is filed afresh even if it was already there.
        squads->unfile(*this);
        squads->file(*this);
    }
}

void SquadTarget::onCreate() {
    if (SquadController* squads = SquadController::of(world())) squads->file(*this);
}

void SquadTarget::onDestroy() {
    // The controller was given this very object by reference, so it has to let go before the
    // object is gone.
    if (SquadController* squads = SquadController::of(world())) squads->unfile(*this);
}

}  // namespace engine
