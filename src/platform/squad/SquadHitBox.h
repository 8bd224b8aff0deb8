#pragma once
// One body part's collider of a soldier: what a hit there is worth, and
// whether it is the head or the neck (the game counts those as head-shots).
// A hit goes to the soldier's SquadHealth at once; the push on the part's
// rigid body follows one frame later, when a body the hit killed has been
// let go by its rag-doll and can fly.

#include <array>
#include <string_view>

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace engine {

class Rigidbody;
class SquadHealth;

enum class SquadBodyPart { Body, Head, Neck, Arm, Leg };
template <>
struct EnumNames<SquadBodyPart> {
    static constexpr std::array<std::string_view, 5> names{"Body", "Head", "Neck", "Arm", "Leg"};
};

class SquadHitBox : public Component {
    ENGINE_COMPONENT(SquadHitBox, Component)
public:
    SquadBodyPart bodyPart = SquadBodyPart::Body;
    float damageMultiplier = 1;
    // The soldier's health (the nearest above, when created, if not set) and
    // the part's own rigid body (on this object, when created, if not set).
    Ref<SquadHealth> health;
    Ref<Rigidbody> body;

    bool IsHeadShot() const { return bodyPart == SquadBodyPart::Head || bodyPart == SquadBodyPart::Neck; }

    // A shot: damage × the part's multiplier to the health, and a push of
    // `force` along `direction` one frame later. `shooter` is handed on.
    void ApplyDamage(float damage, float force, const Vector3& direction, Ref<Component> shooter, bool isShotByPlayer);
    // Anything else that hurts (no shot, no shooter, no push).
    void ApplyDamage(float damage);

    // What this part took last, and when (game clock; minus infinity before any).
    float lastDamage() const { return lastDamage_; }
    double lastDamageTime() const { return lastDamageTime_; }

    void onCreate() override;

private:
    Routine pushNextFrame(Vector3 impulse);
    // The damage after the multiplier, with a note of it; NaN when refused.
    float take(float damage);

    float lastDamage_ = 0;
    double lastDamageTime_ = -1e300;
};

}  // namespace engine
