#pragma once
// Turns a soldier's aim toward its brain's current target, no faster than
// `turnSpeed`: a soldier surprised from behind needs a moment to come round,
// which is the player's chance. The gun asks aimError() before it fires.
// Disabled by the death sequence (SquadHealth::aim) and by whoever pauses the
// soldier; a disabled aim stays where it was.

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class SquadBrain;

class SquadAimRotation : public Component {
    ENGINE_COMPONENT(SquadAimRotation, Component)
public:
    // Degrees a second.
    float turnSpeed = 270;
    // Turns about the vertical only: the body turns, the gun's own pitch is
    // the bullet's business.
    bool yawOnly = true;
    // What is turned: this object when empty.
    Ref<GameObject> pivot;
    // Found on this object or above it when created, if not set.
    Ref<SquadBrain> brain;

    // Degrees between where the pivot points and where the target is; 180
    // when there is nothing to aim at.
    float aimError() const { return error_; }
    bool HasAim() const { return hasAim_; }

    void onCreate() override;
    void onFrame() override;

private:
    Transform& turned() const;
    float error_ = 180;
    bool hasAim_ = false;
};

}  // namespace engine
