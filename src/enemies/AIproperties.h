#pragma once
// The game's side of one squad soldier: it holds the soldier's package
// components so the mission can stop and start them together, its weapon
// and grenade kind, its team, its team-match score and the team match's
// respawn (three seconds down, then back at a spawn point at full health).

#include <array>
#include <string_view>

#include "platform/core/ClassInfo.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"

namespace engine {
class Animator;
class NavMeshAgent;
class SquadAimRotation;
class SquadAnimation;
class SquadBrain;
class SquadCoverFinder;
class SquadSound;
class SquadTarget;
}  // namespace engine

class CheckMapobject;
class SoldierGun;
class SoldierHealth;

enum class Bullettype : int { Rifle = 0, Smg = 1, Sniper = 2, Shotgun = 3 };
enum class Granadetype : int { Granade1 = 0, Granade2 = 1 };
enum class Teamtype : int { AIteam = 0, Playerteam = 1 };

template <>
struct engine::EnumNames<Bullettype> {
    static constexpr std::array<std::string_view, 4> names{"Rifle", "Smg", "Sniper", "Shotgun"};
};
template <>
struct engine::EnumNames<Granadetype> {
    static constexpr std::array<std::string_view, 2> names{"Granade1", "Granade2"};
};
template <>
struct engine::EnumNames<Teamtype> {
    static constexpr std::array<std::string_view, 2> names{"AIteam", "Playerteam"};
};

class AIproperties : public engine::Component {
    ENGINE_COMPONENT(AIproperties, engine::Component)
public:
    Bullettype _Currentbullettype = Bullettype::Rifle;
    Granadetype _currentgranade = Granadetype::Granade1;
    engine::Ref<engine::Animator> AIanim;
    // The soldier's package components, taken when it is created (from its
    // object and below) unless the template set them.
    engine::Ref<engine::SquadBrain> _Basescriptref;
    engine::Ref<engine::SquadAimRotation> _Rotatetoaimref;
    engine::Ref<engine::SquadSound> _Soundscriptref;
    engine::Ref<engine::SquadCoverFinder> _Coverfinderref;
    engine::Ref<SoldierGun> _Gunscript;
    engine::Ref<engine::SquadAnimation> _Animationscriptref;
    engine::Ref<engine::SquadTarget> _Targetscriptref;
    engine::Ref<SoldierHealth> _Healthscriptref;
    // Shown while the gun fires a volley.
    engine::Ref<engine::GameObject> Guneffects;
    Teamtype AIteamtype = Teamtype::AIteam;
    engine::Vector3 initalpos{0};
    engine::Ref<engine::NavMeshAgent> Currentagent;
    // What its bullets take off other soldiers.
    float Damagevalue = 5;
    engine::Vector3 pos{0};
    int Noofenemieskilledbyme = 0;
    int Nooftimesdied = 0;
    engine::Ref<CheckMapobject> Thischeckmapbj;
    float Initialhealthvalue = 0;

    void onCreate() override;
    void onFirstRun() override;

    void Disableallcomponents();
    void Enableallcomponents();
    void Disablemapicon();
    void SetPatrolbehaviournow();
    void SetWanderNow();
    void SetEngageNow();
    void SetTeamsNow();
    void CheckHealthbarstatnow(float health);
    void ResetAIPlayernow();
    void Resetnow();
    void Setpositiondone();
    engine::Vector3 RandomNavmeshLocation(float radius, engine::Vector3 around);
};
