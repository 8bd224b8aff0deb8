#pragma once
// The enemy gunship. It cruises from patrol point to patrol point until the
// player hits it; from then on it closes in above him, turns its guns on him
// and fires in bursts with pauses between, a straight ray every half second
// that hurts him wherever nothing stands in the way. It smokes at half its
// health and burns at a quarter; at zero it counts one kill, explodes and
// falls out of the sky on a rigid body of its own. The wreck stays where it
// lands, and a shot on it sets off the explosion again.
//
// A player who dies is left alone: the gunship goes back to its patrol
// until somebody hits it again.

#include <array>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/physics/Collision.h"

namespace engine {
class Animator;
class AudioSource;
class Rigidbody;
}  // namespace engine

class playercontroller;
class Poolmanager;

enum class Chopperstatus : int { Patrol = 0, Shoot = 1, Dead = 2, Refillmode = 3 };

// The driver shows the state by name.
namespace engine {
template <>
struct EnumNames<Chopperstatus> {
    static constexpr std::array<std::string_view, 4> names{"Patrol", "Shoot", "Dead", "Refillmode"};
};
}  // namespace engine

class Choppergun : public engine::Component {
    ENGINE_COMPONENT(Choppergun, engine::Component)
public:
    // The step run every frame.
    Chopperstatus _state = Chopperstatus::Patrol;
    // Muzzle points: each bullet effect leaves from one of them, picked at random.
    std::vector<engine::Ref<engine::GameObject>> _Guneffects;
    engine::Ref<engine::GameObject> _playerobj;
    // The gun's aiming node, where the shot ray starts.
    engine::Ref<engine::GameObject> _Shootdirectonobj;
    // The two gun pivots, shown only while it attacks.
    engine::Ref<engine::GameObject> _Lookset1;
    engine::Ref<engine::GameObject> _Lookset2;
    int Health = 100;
    int Reducehealth = 5;
    // Health when it first ran: smoke and fire go by shares of it.
    int Initialhealth = 100;
    int Layermaskval = -1;
    float Shootiterationtime = 0.5f;
    engine::RaycastHit hit;
    bool Isdead = false;
    bool Isshooting = false;
    // Length of one burst and of the pause after it, seconds.
    float Shoottimer = 2;
    float Checkshoottimer = 0;
    float Reloadtime = 4;
    float checkreloadtime = 0;
    // Parent of the patrol points; it stays behind where the gunship was made.
    engine::Ref<engine::GameObject> Movepointscontainer;
    std::vector<engine::Ref<engine::GameObject>> _Allpoints;
    std::vector<engine::Ref<engine::GameObject>> _Shootparticles;
    engine::Ref<engine::Rigidbody> _Thisrigidbody;
    engine::Ref<engine::GameObject> _smokeobj;
    engine::Ref<engine::GameObject> _Fireobj;
    engine::Ref<engine::GameObject> _Explosionobj;
    engine::Ref<engine::Animator> _Thisanimator;
    // The rotor, and the crash when it comes down.
    engine::Ref<engine::AudioSource> _Thisaudio;
    // [0] the rotor loop, [1] the destruction.
    std::vector<engine::AudioClip> _clips;
    engine::Ref<playercontroller> _Playercontrollerref;
    engine::Ref<Poolmanager> _Poolmanagerref;
    engine::Ref<engine::AudioSource> Gunfiresource;
    // The patrol point it flies to now.
    engine::Ref<engine::GameObject> Movepos;
    engine::Vector3 pos{0};
    engine::Vector3 Newdir{0};
    engine::Vector3 Currentrot{0};
    engine::Vector3 _looksetpos{0};
    engine::Vector3 targetpos{0};
    engine::Vector3 currentpos{0};
    // The muzzle point used last.
    int randomvalue = 0;

    void onFirstRun() override;
    void onFrame() override;

    // ---- messages and delayed calls --------------------------------------------------------
    // One hit of the player's rifle.
    void CheckHealth();
    void Changepoint();
    void Shootraycastnow();
    void Disbaleeffects();
    // Ten bullet effects, a tenth of a second apart.
    engine::Routine Bulleteffects();

private:
    void patrolStep(float dt);
    void shootStep(float dt);
    void refillStep(float dt);
    void closeInOnPlayer(float dt);
    void showGunPivots(bool on);
    void setGunParticles(bool on);
    void stopGunSound();
    void crash();
    engine::GameObject* player() const;
};
