/*
 * Keeps one shared list of cover points, built on first use, which each point joins when created
 * and leaves when destroyed.
 */
#include "platform/squad/SquadCoverPoint.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {
std::vector<Ref<SquadCoverPoint>>& points() {
    static std::vector<Ref<SquadCoverPoint>> all;
    return all;
}
}  // namespace

ENGINE_CLASS_TABLE(SquadCoverPoint, b.field("height", &SquadCoverPoint::height).op("IsTaken", &SquadCoverPoint::isTaken))

Vector3 SquadCoverPoint::position() const { return transform().position(); }

Vector3 SquadCoverPoint::hiddenPoint() const { return position() + math::kUp * height; }

bool SquadCoverPoint::isTaken() const { return takenBy_.alive(); }

const std::vector<Ref<SquadCoverPoint>>& SquadCoverPoint::all() { return points(); }

void SquadCoverPoint::onCreate() {
    // Written as a negated comparison so that a NaN height is refused along with zero and negative
    // ones.
    if (!(height > 0)) {
        Log::warning("cover point on \"{}\": height {} refused; it hides 1 unit high", gameObject().name(), height);
        height = 1.0f;
    }
    auto& all = points();
    // Handles gone dead are swept out before the new point goes on the end; remove_if keeps the
    // survivors in order, so the list stays in placing order.
    all.erase(std::remove_if(all.begin(), all.end(), [](const Ref<SquadCoverPoint>& r) { return !r; }), all.end());
    all.emplace_back(*this);
}

void SquadCoverPoint::onDestroy() {
    auto& all = points();
    all.erase(std::remove_if(all.begin(), all.end(),
                             [this](const Ref<SquadCoverPoint>& r) { return !r || r.get() == this; }),
              all.end());
}

}  // namespace engine
