#include "enemies/DestroyAfter.h"

#include "platform/core/Routine.h"
#include "platform/core/World.h"

ENGINE_CLASS_TABLE(DestroyAfter, b.field("destroyAfter", &DestroyAfter::destroyAfter))
ENGINE_CLASS_TABLE(Disableit, b.field("Timedelay", &Disableit::Timedelay))
ENGINE_CLASS_TABLE(FTIE01_DeadTime, b.field("deadtime", &FTIE01_DeadTime::deadtime))

// A routine rather than a delayed call: it ends with the object's
// deactivation, so an effect switched off early and woken again gets its
// full time instead of the rest of the old one.
void DestroyAfter::onEnable() { startRoutine(expire(), "expire"); }

engine::Routine DestroyAfter::expire() {
    co_await engine::WaitSeconds(destroyAfter);
    gameObject().setActive(false);
}

void Disableit::onEnable() { startRoutine(expire(), "expire"); }

engine::Routine Disableit::expire() {
    co_await engine::WaitSeconds(Timedelay);
    gameObject().setActive(false);
}

void FTIE01_DeadTime::onCreate() {
    if (deadtime != 0) world().destroy(gameObject(), deadtime);
}
