/*
 * Spawns one soldier at its own position when it is created and fits him out for the current mode.
 * Solo play picks one of several templates, takes health from the mission tables, sets up brain
 * and cover, and raises the level's kill target. A team match uses one template per side with that
 * side's health and leaves the target alone. Both paths return null if the spawned object has no
 * AIproperties, and onCreate then stops.
 */
#include "enemies/CreateAIplayer.h"

#include <string>

#include "enemies/AIproperties.h"
#include "enemies/FreeWorldTargetPage.h"
#include "enemies/SoldierHealth.h"
#include "enemies/SquadSoldierContract.h"
#include "menus/LevelselectionPage.h"
#include "menus/Menupage.h"
#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/squad/Squad.h"
#include "enemies/Teammodehandler.h"

namespace {

// The first two levels keep to the three easier soldiers.
constexpr int kEasyTemplates = 3;
constexpr int kAllTemplates = 5;

// Free-world difficulty 0, 1, 2.
constexpr int kFreeWorldHealth[] = {100, 250, 400};

// Gives solo soldiers the same cover rules, whichever type they are; only the distance they will
// go for cover is up to the caller.
void advanceTowardsTarget(engine::SquadCoverFinder& cover, float maxDistanceToCover) {
    cover.method = engine::SquadCoverMethod::AdvanceTowardsTarget;
    cover.minDistanceBetweenCovers = 20;
    cover.minCoverDistanceFromEnemy = 5;
    cover.maxCoverDistanceFromEnemy = 10;
    cover.maxDistanceToCover = maxDistanceToCover;
    cover.minAdvance = 5;
}

}  // namespace

ENGINE_CLASS_TABLE(CreateAIplayer, b.field("AIplayerIndexvalue", &CreateAIplayer::AIplayerIndexvalue)
                                       .field("Healthvalue", &CreateAIplayer::Healthvalue)
                                       .field("Patrolingnode", &CreateAIplayer::Patrolingnode)
                                       .field("LineOfSight", &CreateAIplayer::LineOfSight)
                                       .field("Currentplayertype", &CreateAIplayer::Currentplayertype)
                                       .field("_Currentplayerteamtype", &CreateAIplayer::_Currentplayerteamtype)
                                       .field("obj", &CreateAIplayer::obj))

void CreateAIplayer::onCreate() {
    const int level = LevelselectionPage::CurrentLevel;
    // The upper bound is exclusive, hence the + 1: levels 1 and 2 draw from 1 to 3, the others
    // from 1 to 5.
    AIplayerIndexvalue = engine::Random::range(1, (level == 1 || level == 2 ? kEasyTemplates : kAllTemplates) + 1);
    AIproperties* soldier = Menupage::IsSolomode ? createSolo() : createForTeamMatch();
    if (!soldier) return;
    if (engine::SquadBrain* brain = soldier->_Basescriptref.get()) brain->noticeDistance = LineOfSight;
}

// Settles Healthvalue before it is copied to the soldier. The paths that find no usable entry
// leave it alone, so the value set on the spawner is the fallback.
void CreateAIplayer::pickSoloHealth() {
    const int level = LevelselectionPage::CurrentLevel;
    // Free-world play is tested first and does not look at the level tables. Difficulty 1 gives
    // 250, and a difficulty outside 0 to 2 keeps the spawner's value.
    if (UIcontrol::isFreeWorldMode) {
        const int difficulty = FreeWorldTargetPage::AIDificulty;
        if (difficulty >= 0 && difficulty < int(std::size(kFreeWorldHealth))) Healthvalue = kFreeWorldHealth[difficulty];
        return;
    }
    const UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui) {
        engine::Log::error("{}: no mission controller to take the soldiers' health from; {} it is", gameObject().name(),
                           Healthvalue);
        return;
    }
    const bool challenge = UIcontrol::isChallengeMode;
    const std::vector<int>& table = challenge ? ui->ChallengeLevelHealthvalues : ui->LevelHealthvalues;
    if (level < 1 || size_t(level) > table.size()) {
        // A level the designers gave no health: the spawner's own keeps the soldier fightable.
        engine::Log::error("{}: no {} health for level {} ({} levels set); {} it is", gameObject().name(),
                           challenge ? "challenge" : "level", level, table.size(), Healthvalue);
        return;
    }
    // Levels count from 1 and the table from 0, so level 3 reads entry 2. The check above has
    // already ruled out level 0 and levels past the end.
    Healthvalue = table[size_t(level - 1)];
}

AIproperties* CreateAIplayer::createSolo() {
    engine::Transform& at = transform();
    // The template is found by name, so a draw of 4 asks for "AIplayer4".
    obj = world().instantiate("AIplayer" + std::to_string(AIplayerIndexvalue), at.position(), at.rotation());
    pickSoloHealth();
    AIproperties* soldier = obj ? obj->getComponent<AIproperties>() : nullptr;
    // A template without the game's side of a soldier keeps its own values and is no target.
    if (!soldier) return nullptr;
    if (SoldierHealth* health = soldier->_Healthscriptref.get()) health->health = float(Healthvalue);

    engine::SquadBrain* brain = soldier->_Basescriptref.get();
    // The route is a single node. The same node also decides the idle behaviour below: with it the
    // soldier patrols, without it a tactical one searches and a berserker wanders.
    if (brain && Patrolingnode) brain->patrolNodes = {Patrolingnode};
    const bool tactical = Currentplayertype == AItype::Tacticalplayer;
    if (brain) {
        brain->aiType = tactical ? engine::SquadAIType::Tactical : engine::SquadAIType::Berserker;
        if (Patrolingnode) brain->idleBehaviour = engine::SquadIdleBehaviour::Patrol;
        else brain->idleBehaviour = tactical ? engine::SquadIdleBehaviour::Search : engine::SquadIdleBehaviour::Wander;
    }
    // A tactical soldier without a cover finder would hold where it stands;
    // the cover settings need a finder to live on either way.
    if (!soldier->_Coverfinderref && tactical && brain) {
        soldier->_Coverfinderref = brain->gameObject().addComponent<engine::SquadCoverFinder>();
        brain->coverFinder = soldier->_Coverfinderref;
    }
    // Runs after the finder may have been added, so the new one gets these settings too. A
    // tactical soldier looks for cover within 20 units, a berserker with a finder within 999.
    if (engine::SquadCoverFinder* cover = soldier->_Coverfinderref.get()) advanceTowardsTarget(*cover, tactical ? 20 : 999);
    if (!tactical && UIcontrol::Levelselected == 1) soldier->SetPatrolbehaviournow();

    // Counted only here, after the early return, so a spawn without AIproperties does not raise
    // the number of kills the level asks for.
    ++UIcontrol::Leveltarget;
    // The agent that must not be killed is no part of the target.
    if (UIcontrol::isAiNotToKill && UIcontrol::AiNummberIndex == UIcontrol::Leveltarget)
        UIcontrol::Leveltarget = UIcontrol::AiNummberIndex - 1;
    return soldier;
}

AIproperties* CreateAIplayer::createForTeamMatch() {
    const bool ours = _Currentplayerteamtype == PlayerTeam::PlayerTeam;
    if (ours) AIplayerIndexvalue = engine::Random::range(1, kEasyTemplates + 1);
    engine::Transform& at = transform();
    // The side alone picks the template in a team match; the index drawn earlier plays no part in
    // the name.
    obj = world().instantiate(ours ? "AICharacter2" : "AICharacter1", at.position(), at.rotation());
    engine::Log::info("Create player {} Create AIplayer {}", Teammodehandler::Playerteamhealthvalue,
                      Teammodehandler::AIteamhealthvalue);
    AIproperties* soldier = obj ? obj->getComponent<AIproperties>() : nullptr;
    if (!soldier) return nullptr;
    soldier->AIteamtype = ours ? Teamtype::Playerteam : Teamtype::AIteam;
    Healthvalue = ours ? Teammodehandler::Playerteamhealthvalue : Teammodehandler::AIteamhealthvalue;
    // In a team match the node becomes the brain's key transform and not a patrol route as in solo
    // play.
    if (engine::SquadBrain* brain = soldier->_Basescriptref.get()) brain->keyTransform = Patrolingnode;
    soldier->SetTeamsNow();
    if (SoldierHealth* health = soldier->_Healthscriptref.get()) health->health = float(Healthvalue);
    // An empty name leaves the object with the one it was spawned under.
    if (std::string name = Teammodehandler::GetRandomname(); !name.empty()) obj->setName(name);
    return soldier;
}
