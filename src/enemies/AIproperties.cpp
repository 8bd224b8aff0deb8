/*
 * Gathers one squad soldier's parts (brain, gun, health, animation, target record, map marker)
 * behind a single component, which arms it, gives it a side, switches it off and on and brings it
 * back after death. References are collected on creation; on the first run the soldier joins the
 * mission controller's list of agents and notes its full health. A respawn goes in three timed
 * steps: ResetAIPlayernow picks the place, Resetnow moves the body there, and Setpositiondone
 * turns the parts on again and sends the soldier to fight. The steps share `pos`, and the last two
 * are started by name through invoke.
 */
#include "enemies/AIproperties.h"

#include <string>

#include "enemies/CheckMapobject.h"
#include "enemies/HitBox.h"
#include "enemies/SoldierGun.h"
#include "enemies/SoldierHealth.h"
#include "enemies/SquadSoldierContract.h"
#include "menus/Menupage.h"
#include "mission/UIcontrol.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/squad/Squad.h"
#include "platform/ui/Image.h"
#include "enemies/Teammodehandler.h"

using engine::Vector3;

namespace {

// The team match's sides as the package's teams: ours is 2, theirs 1, and
// each fights everyone else.
constexpr int kPlayerTeamId = 2;
constexpr int kAITeamId = 1;
// Written after the record was squared, so taken as squared: about 14 units
// until a respawn squares it again.
constexpr float kTeamNoticeDistance = 200;
// Seconds from ResetAIPlayernow to Resetnow, so the body stays where it is for this long before it
// is moved.
constexpr double kRespawnDelay = 3;
// Seconds between moving the body and waking it in Setpositiondone; a whole respawn therefore
// takes about 3.1 seconds.
constexpr double kSettleDelay = 0.1;

const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kRed{1, 0, 0, 1};

// The effect pool's bullet of each weapon kind.
int poolBulletType(Bullettype type) {
    // The pool's numbers do not follow the order of the cases: Smg gives 2 and Shotgun gives 1. A
    // new weapon kind needs its own case here, or it ends up at the fallback below.
    switch (type) {
        case Bullettype::Rifle: return 0;
        case Bullettype::Smg: return 2;
        case Bullettype::Sniper: return 3;
        case Bullettype::Shotgun: return 1;
    }
    // Reached only by a value outside the four kinds, which then fires the same bullet as Rifle.
    return 0;
}

// A reference that is already set wins; only an empty one is looked up among the soldier's
// children. The lookup may find nothing, so the methods below test each reference before using it.
template <class T>
void takeIfUnset(engine::Ref<T>& ref, const engine::GameObject& soldier) {
    if (!ref) ref = soldier.getComponentInChildren<T>(true);
}

void enable(engine::Component* c, bool on) {
    if (c) c->setEnabled(on);
}

void moveTo(engine::GameObject* o, const Vector3& at) {
    if (o) o->transform().setPosition(at);
}

}  // namespace

// The op names must match the strings given to invoke further down: "Resetnow" and
// "Setpositiondone" are called by name, so renaming either method means changing its entry here
// and the string together.
ENGINE_CLASS_TABLE(AIproperties, b.field("_Currentbullettype", &AIproperties::_Currentbullettype)
                                     .field("_currentgranade", &AIproperties::_currentgranade)
                                     .field("AIanim", &AIproperties::AIanim)
                                     .field("_Basescriptref", &AIproperties::_Basescriptref)
                                     .field("_Rotatetoaimref", &AIproperties::_Rotatetoaimref)
                                     .field("_Soundscriptref", &AIproperties::_Soundscriptref)
                                     .field("_Coverfinderref", &AIproperties::_Coverfinderref)
                                     .field("_Gunscript", &AIproperties::_Gunscript)
                                     .field("_Animationscriptref", &AIproperties::_Animationscriptref)
                                     .field("_Targetscriptref", &AIproperties::_Targetscriptref)
                                     .field("_Healthscriptref", &AIproperties::_Healthscriptref)
                                     .field("Guneffects", &AIproperties::Guneffects)
                                     .field("AIteamtype", &AIproperties::AIteamtype)
                                     .field("initalpos", &AIproperties::initalpos)
                                     .field("Currentagent", &AIproperties::Currentagent)
                                     .field("Damagevalue", &AIproperties::Damagevalue)
                                     .field("pos", &AIproperties::pos)
                                     .field("Noofenemieskilledbyme", &AIproperties::Noofenemieskilledbyme)
                                     .field("Nooftimesdied", &AIproperties::Nooftimesdied)
                                     .field("Thischeckmapbj", &AIproperties::Thischeckmapbj)
                                     .field("Initialhealthvalue", &AIproperties::Initialhealthvalue)
                                     .op("Disableallcomponents", &AIproperties::Disableallcomponents)
                                     .op("Enableallcomponents", &AIproperties::Enableallcomponents)
                                     .op("Disablemapicon", &AIproperties::Disablemapicon)
                                     .op("SetPatrolbehaviournow", &AIproperties::SetPatrolbehaviournow)
                                     .op("SetWanderNow", &AIproperties::SetWanderNow)
                                     .op("SetEngageNow", &AIproperties::SetEngageNow)
                                     .op("SetTeamsNow", &AIproperties::SetTeamsNow)
                                     .op("CheckHealthbarstatnow", &AIproperties::CheckHealthbarstatnow)
                                     .op("ResetAIPlayernow", &AIproperties::ResetAIPlayernow)
                                     .op("Resetnow", &AIproperties::Resetnow)
                                     .op("Setpositiondone", &AIproperties::Setpositiondone))

// ---- life ------------------------------------------------------------------------------

void AIproperties::onCreate() {
    const engine::GameObject& soldier = gameObject();
    takeIfUnset(_Basescriptref, soldier);
    takeIfUnset(_Rotatetoaimref, soldier);
    takeIfUnset(_Soundscriptref, soldier);
    takeIfUnset(_Coverfinderref, soldier);
    takeIfUnset(_Gunscript, soldier);
    takeIfUnset(_Animationscriptref, soldier);
    takeIfUnset(_Targetscriptref, soldier);
    takeIfUnset(_Healthscriptref, soldier);
    takeIfUnset(Thischeckmapbj, soldier);
    // The gun gets its bullet number once, from the weapon kind set at creation. A later change to
    // _Currentbullettype does not reach the gun by itself.
    if (SoldierGun* gun = _Gunscript.get()) {
        gun->Bullettypevalue = poolBulletType(_Currentbullettype);
        gun->_AIpropertiesref = this;
    }
    // The place to respawn when the team match offers no usable spawn point.
    initalpos = transform().position();
}

void AIproperties::onFirstRun() {
    // Joins the list only if the mission controller already exists at this moment; there is no
    // second try. Disablemapicon takes the soldier out again.
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->AllAIagents.emplace_back(this);
    Noofenemieskilledbyme = 0;
    Nooftimesdied = 0;
    takeIfUnset(Currentagent, gameObject());
    // Full health is whatever the health script holds on the first run, and it is the divisor for
    // the health bar. Without a health script the field keeps the value it had.
    if (const SoldierHealth* h = _Healthscriptref.get()) Initialhealthvalue = h->health;
}

// ---- switching the soldier off and on ----------------------------------------------------

void AIproperties::Disableallcomponents() {
    // The health script, the map marker and the navigation agent are left alone here. The agent is
    // switched separately, in Resetnow and Setpositiondone.
    enable(_Basescriptref.get(), false);
    enable(_Rotatetoaimref.get(), false);
    enable(_Soundscriptref.get(), false);
    enable(_Coverfinderref.get(), false);
    enable(_Gunscript.get(), false);
    enable(_Animationscriptref.get(), false);
    enable(_Targetscriptref.get(), false);
    enable(AIanim.get(), false);
    if (Guneffects) Guneffects->setActive(false);
}

// The gun effects stay hidden: the gun shows them with its next volley.
void AIproperties::Enableallcomponents() {
    enable(_Basescriptref.get(), true);
    enable(_Rotatetoaimref.get(), true);
    enable(_Soundscriptref.get(), true);
    enable(_Coverfinderref.get(), true);
    enable(_Gunscript.get(), true);
    enable(_Animationscriptref.get(), true);
    enable(_Targetscriptref.get(), true);
    enable(AIanim.get(), true);
}

// Takes the soldier off the map and out of the mission controller's list. The erase changes
// AllAIagents, so code that is looping over that list must not call this from inside the loop.
void AIproperties::Disablemapicon() {
    if (CheckMapobject* marker = Thischeckmapbj.get()) {
        if (marker->Iconobj) marker->Iconobj->setActive(false);
        marker->DontChecknow = true;
    }
    if (Guneffects) Guneffects->setActive(false);
    if (UIcontrol* ui = UIcontrol::Obj.get()) std::erase_if(ui->AllAIagents, [this](const auto& a) { return a.get() == this; });
}

// ---- behaviour -----------------------------------------------------------------------------

void AIproperties::SetPatrolbehaviournow() {
    // The override ends first and the idle behaviour is set before the restart, so that the
    // restart already finds the new value.
    engine::SquadBrain* brain = _Basescriptref.get();
    if (!brain) return;
    brain->EndOverrideBehaviour();
    brain->idleBehaviour = engine::SquadIdleBehaviour::Patrol;
    brain->RestartDefaultBehaviours();
}

void AIproperties::SetWanderNow() {
    engine::SquadBrain* brain = _Basescriptref.get();
    if (!brain) return;
    brain->EndOverrideBehaviour();
    brain->idleBehaviour = engine::SquadIdleBehaviour::Wander;
    brain->RestartDefaultBehaviours();
}

// Unlike the patrol and wander calls, this one starts an engagement instead of restarting the
// default behaviours; Search is what the brain is left with as its idle behaviour. Both
// SetTeamsNow and a finished respawn end here.
void AIproperties::SetEngageNow() {
    engine::SquadBrain* brain = _Basescriptref.get();
    if (!brain) return;
    brain->EndOverrideBehaviour();
    brain->idleBehaviour = engine::SquadIdleBehaviour::Search;
    brain->StartEngaging();
}

// Passes the soldier's side on to every part that keeps its own copy, so it has to run again after
// AIteamtype or Damagevalue changes. Any type other than Playerteam counts as the enemy side.
void AIproperties::SetTeamsNow() {
    const bool ours = AIteamtype == Teamtype::Playerteam;
    const bool enemySide = !ours;
    if (SoldierGun* gun = _Gunscript.get()) gun->IsAITeam = enemySide;
    if (SoldierHealth* health = _Healthscriptref.get()) {
        health->CheckIsAIteam = enemySide;
        // One collider's object may carry several hit boxes, and each must hold the same side as
        // the health script.
        for (const auto& collider : health->hitColliders)
            if (collider)
                for (HitBox* box : collider->gameObject().getComponents<HitBox>()) box->IsAITeam = enemySide;
    }
    // For our side this gives team 2, allies {2} and enemies {1, 0, 3}; for the other, team 1,
    // allies {1} and enemies {0, 2, 3}. The lists are filled before SetTeam is called.
    if (engine::SquadTarget* record = _Targetscriptref.get()) {
        const int team = ours ? kPlayerTeamId : kAITeamId;
        record->alliedTeams = {team};
        record->enemyTeams = ours ? std::vector<int>{1, 0, 3} : std::vector<int>{0, 2, 3};
        record->SetTeam(team);
    }
    if (CheckMapobject* marker = Thischeckmapbj.get())
        if (engine::Image* bar = marker->Healthbarimg.get()) bar->colour = ours ? kGreen : kRed;
    if (engine::SquadBrain* brain = _Basescriptref.get()) brain->noticeDistance = kTeamNoticeDistance;
    if (SoldierGun* gun = _Gunscript.get()) gun->Applydamagevalue = Damagevalue;
    // Comes last, so the brain starts engaging with its side, notice distance and gun damage
    // already in place.
    SetEngageNow();
}

// The fill is the share of full health, held within 0 and 1: 30 of 120 gives 0.25, 150 of 120
// gives 1, and a negative health gives 0.
void AIproperties::CheckHealthbarstatnow(float health) {
    CheckMapobject* marker = Thischeckmapbj.get();
    engine::Image* bar = marker ? marker->Healthbarimg.get() : nullptr;
    if (!bar) return;
    // Without a full health to measure by, the bar shows nothing rather than a division by zero.
    bar->setFillAmount(Initialhealthvalue > 0 ? engine::math::clamp01(health / Initialhealthvalue) : 0.f);
}

// ---- the team match's respawn ----------------------------------------------------------------

void AIproperties::ResetAIPlayernow() {
    // Hidden while the soldier waits; Resetnow shows the bar again.
    if (CheckMapobject* marker = Thischeckmapbj.get(); marker && marker->Healthbartransform)
        marker->Healthbartransform->setActive(false);
    // Resetnow runs 3 seconds later, by which time the lines below have settled `pos`.
    invoke("Resetnow", kRespawnDelay);
    pos = initalpos;
    if (Teammodehandler* team = Teammodehandler::Obj.get()) {
        const Vector3 spawn = team->Getrandomspawnpositon(transform().position());
        // A zero vector is taken as "no spawn point", as is one that is not finite, and `pos` then
        // stays at initalpos. A real spawn point must therefore not lie exactly at the origin.
        if (engine::math::isFinite(spawn) && spawn != Vector3{0}) pos = spawn;
    }
}

void AIproperties::Resetnow() {
    engine::SquadBrain* brain = _Basescriptref.get();
    // The match may stop during the wait. The soldier is then not moved, and as Setpositiondone is
    // never scheduled from here, its parts are not switched on again.
    if (Teammodehandler::Stopchecking) {
        if (brain) brain->stopAllRoutines();
        return;
    }
    // The agent is off while the body is placed by hand, and stays off until Setpositiondone.
    enable(Currentagent.get(), false);
    moveTo(&gameObject(), pos);
    if (engine::Animator* anim = AIanim.get()) {
        // The animator's and the animation script's objects are put on the same point, dropping
        // any offset from the root. The root goes first, because moving it afterwards would carry
        // its children away from `pos`.
        moveTo(&anim->gameObject(), pos);
        anim->rebind();
    }
    if (engine::SquadAnimation* poses = _Animationscriptref.get()) moveTo(&poses->gameObject(), pos);
    if (brain) brain->invoke("RestartDefaultBehaviours", 0);
    invoke("Setpositiondone", kSettleDelay);
    if (const SoldierHealth* h = _Healthscriptref.get()) CheckHealthbarstatnow(h->health);
    // Undoes what Disablemapicon and ResetAIPlayernow did to the marker. The bar is set to full
    // here because the health script is reset only in Setpositiondone, so the reading taken just
    // above may still be the old one.
    if (CheckMapobject* marker = Thischeckmapbj.get()) {
        if (marker->Iconobj) marker->Iconobj->setActive(true);
        marker->DontChecknow = false;
        if (marker->Healthbartransform) marker->Healthbartransform->setActive(true);
        if (engine::Image* bar = marker->Healthbarimg.get()) bar->setFillAmount(1);
    }
}

// The agent and the components come on before health, brain and target record are reset, and
// engaging comes last so that it starts from the fresh state.
void AIproperties::Setpositiondone() {
    enable(Currentagent.get(), true);
    Enableallcomponents();
    if (SoldierHealth* h = _Healthscriptref.get()) h->ResetAIplayer();
    if (engine::SquadBrain* brain = _Basescriptref.get()) brain->Reinitialise();
    if (engine::SquadTarget* record = _Targetscriptref.get()) record->Reinitialise();
    SetEngageNow();
}

// Looks for a navigation point within `radius` of where the soldier stands now. A zero vector
// means none was found, so callers must check for it before using the result as a destination.
Vector3 AIproperties::RandomNavmeshLocation(float radius, Vector3 around) {
    (void)around;
    // Catches NaN and infinity as well as negative radii, none of which reach the navigation mesh;
    // a radius of 0 is let through.
    if (!std::isfinite(radius) || radius < 0) {
        engine::Log::warning("{}: no navigation point within radius {}", gameObject().name(), radius);
        return Vector3{0};
    }
    return engine::NavMesh::of(world()).randomPointNear(transform().position(), radius).value_or(Vector3{0});
}
