/*
 * Runs a chain of balloons with no repeating timer: the first run schedules InstanceBaloon once,
 * and each balloon it makes gets this spawner as its Parent, through which
 * MoveObject::Createballoon asks for the next. The op name in the class table and the string given
 * to invoke have to match.
 */
#include "enemies/CreateBaloon.h"

#include "enemies/MoveObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

namespace {
// The range gets a moment before the first balloon goes up.
constexpr double kFirstBalloonDelay = 1;
}  // namespace

ENGINE_CLASS_TABLE(CreateBaloon, b.field("BaloonPosi", &CreateBaloon::BaloonPosi)
                                     .field("Baloon", &CreateBaloon::Baloon)
                                     .op("InstanceBaloon", &CreateBaloon::InstanceBaloon))

void CreateBaloon::onFirstRun() { invoke("InstanceBaloon", kFirstBalloonDelay); }

void CreateBaloon::InstanceBaloon() {
    if (BaloonPosi.empty()) {
        engine::Log::error("CreateBaloon on {}: no spawn points; no balloon", gameObject().name());
        return;
    }
    // The draw leaves out its upper bound: three points give 0, 1 or 2. An empty list has no index
    // to draw, hence the check above.
    engine::GameObject* point = BaloonPosi[size_t(engine::Random::range(0, int(BaloonPosi.size())))].get();
    if (!point) {
        engine::Log::warning("CreateBaloon on {}: a spawn point is gone; no balloon this time", gameObject().name());
        return;
    }
    engine::GameObject* prototype = world().prototype(Baloon);
    if (!prototype) {
        engine::Log::error("CreateBaloon on {}: no balloon template \"{}\"", gameObject().name(), Baloon);
        return;
    }
    engine::GameObject& balloon =
        world().instantiate(*prototype, point->transform().position(), prototype->transform().rotation(), nullptr);
    // Without this link a finished balloon would be destroyed and nobody asked for a new one.
    if (auto* mover = balloon.getComponent<MoveObject>()) mover->Parent = this;
    balloon.setActive(true);
}
