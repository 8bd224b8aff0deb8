#pragma once
// Poses a soldier from what the package does: its walking speed from the
// navigation agent, firing while its gun is in a volley, crouching while it
// sits in its cover, and the fall when its health says it died. Everything
// goes through Animator parameters (floats and bools, names set here), so a
// controller decides how a pose looks; without a controller the parameters
// are still there for a tester to read.
//
// It sits on the soldier's own object, where the health sends
// "PlayDeathAnimation".

#include <string>

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

namespace engine {

class Animator;
class NavMeshAgent;
class SquadBrain;
class SquadGun;
class SquadHealth;

class SquadAnimation : public Component {
    ENGINE_COMPONENT(SquadAnimation, Component)
public:
    std::string speedParameter = "Speed";
    std::string firingParameter = "Firing";
    std::string crouchParameter = "Crouch";
    std::string deadParameter = "Dead";
    // Seconds the speed takes to settle: a walk does not snap to a run.
    float speedDampTime = 0.1f;
    // A soldier this near its cover point (horizontally) sits in it.
    float inCoverDistance = 1;

    // Found when created if not set: the animator below this object, the
    // agent, brain and health on it or above, the gun below it.
    Ref<Animator> animator;
    Ref<NavMeshAgent> agent;
    Ref<SquadBrain> brain;
    Ref<SquadGun> gun;
    Ref<SquadHealth> health;

    // The health's death message: the fall starts now, not at the next frame.
    void PlayDeathAnimation();
    bool InCover() const;

    void onCreate() override;
    void onFrame() override;

private:
    // -1 for a parameter left unnamed.
    void setBool(int id, bool value);

    // Asked for once: names are settings, fixed by the time it is created.
    int speedId_ = -1, firingId_ = -1, crouchId_ = -1, deadId_ = -1;
};

}  // namespace engine
