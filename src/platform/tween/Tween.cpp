/*
 * Forwards the static tween calls of game code to the TweenSystem of a world. The starting calls
 * reduce to a kind, a vector and a from flag, and go to the world of the object they are given.
 * Calls that take only an id go to the current world instead, and without a world or a system
 * there they do nothing or answer false.
 */
#include "platform/tween/Tween.h"

#include "platform/core/World.h"

namespace engine {
namespace {

// For starting calls only: service() makes the system if the world has none yet, while stop and
// count use findService, so that asking creates nothing.
TweenSystem& systemFor(GameObject& object) { return object.world().service<TweenSystem>(); }

// An id alone does not name its world; game code runs in the current one.
TweenSystem* currentSystem() {
    World* w = World::currentOrNull();
    return w ? w->findService<TweenSystem>() : nullptr;
}

}  // namespace

TweenId Tween::start(TweenKind kind, GameObject& object, const Vector3& value, bool from, const TweenArgs& args) {
    return systemFor(object).start(kind, object, value, from, args);
}

// The axis is 0, 1 or 2 and replaces whatever axes the caller set in args. For moveY(o, 12), axis
// 1 gives 1 << 1 = 2, which is Axes::Y, and the vector (0, 12, 0).
TweenId Tween::startAxis(TweenKind kind, GameObject& object, int axis, float value, const TweenArgs& args) {
    TweenArgs a = args;
    a.axes = static_cast<Axes>(1 << axis);
    // The zeros only fill the vector: claim and apply skip coordinates outside the mask, so the
    // object keeps its own values there.
    Vector3 v{0};
    v[axis] = value;
    return start(kind, object, v, false, a);
}

TweenId Tween::moveTo(GameObject& o, const Vector3& p, const TweenArgs& a) { return start(TweenKind::move, o, p, false, a); }
TweenId Tween::moveFrom(GameObject& o, const Vector3& p, const TweenArgs& a) { return start(TweenKind::move, o, p, true, a); }
TweenId Tween::moveX(GameObject& o, float v, const TweenArgs& a) { return startAxis(TweenKind::move, o, 0, v, a); }
TweenId Tween::moveY(GameObject& o, float v, const TweenArgs& a) { return startAxis(TweenKind::move, o, 1, v, a); }
TweenId Tween::moveZ(GameObject& o, float v, const TweenArgs& a) { return startAxis(TweenKind::move, o, 2, v, a); }

TweenId Tween::scaleTo(GameObject& o, const Vector3& s, const TweenArgs& a) { return start(TweenKind::scale, o, s, false, a); }
TweenId Tween::scaleFrom(GameObject& o, const Vector3& s, const TweenArgs& a) { return start(TweenKind::scale, o, s, true, a); }
TweenId Tween::scaleX(GameObject& o, float v, const TweenArgs& a) { return startAxis(TweenKind::scale, o, 0, v, a); }
TweenId Tween::scaleY(GameObject& o, float v, const TweenArgs& a) { return startAxis(TweenKind::scale, o, 1, v, a); }
TweenId Tween::scaleZ(GameObject& o, float v, const TweenArgs& a) { return startAxis(TweenKind::scale, o, 2, v, a); }

TweenId Tween::rotateTo(GameObject& o, const Vector3& e, const TweenArgs& a) { return start(TweenKind::rotate, o, e, false, a); }
TweenId Tween::rotateFrom(GameObject& o, const Vector3& e, const TweenArgs& a) { return start(TweenKind::rotate, o, e, true, a); }
TweenId Tween::rotateX(GameObject& o, float v, const TweenArgs& a) { return startAxis(TweenKind::rotate, o, 0, v, a); }
TweenId Tween::rotateY(GameObject& o, float v, const TweenArgs& a) { return startAxis(TweenKind::rotate, o, 1, v, a); }
TweenId Tween::rotateZ(GameObject& o, float v, const TweenArgs& a) { return startAxis(TweenKind::rotate, o, 2, v, a); }

// Goes round start(), because TweenSystem::start refuses the value kind.
TweenId Tween::valueTo(GameObject& owner, float from, float to, const TweenArgs& a) {
    return systemFor(owner).startValue(owner, from, to, a);
}

void Tween::stop(GameObject& object) {
    if (auto* s = object.world().findService<TweenSystem>()) s->stop(object);
}

// All worlds draw ids from one counter, so an id from a world that is not current matches nothing
// here and its tween runs on.
void Tween::stop(TweenId id) {
    if (TweenSystem* s = currentSystem()) s->stop(id);
}

int Tween::count(GameObject& object) {
    auto* s = object.world().findService<TweenSystem>();
    return s ? s->count(object) : 0;
}

// Also false for a tween that runs in a world other than the current one.
bool Tween::isRunning(TweenId id) {
    TweenSystem* s = currentSystem();
    return s && s->isRunning(id);
}

}  // namespace engine
