#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Frame times summed over a run drift by a few ulps; a leg counts as done
// when it is this close to its end, so 60 frames of 1/60 s finish a 1 s tween.
constexpr double kTimeTolerance = 1e-9;

TweenId g_nextId = 1;

float cleanTime(float t, const char* what, const std::string& object) {
    if (std::isfinite(t) && t >= 0) return t;
    Log::warning("tween on \"{}\": {} {} is not a duration, 0 is used", object, what, t);
    return 0;
}

const char* kindName(TweenKind k) {
    switch (k) {
        case TweenKind::move: return "move";
        case TweenKind::scale: return "scale";
        case TweenKind::rotate: return "rotate";
        case TweenKind::value: return "value";
    }
    return "?";
}

template <class F>
void guardedCallback(const char* what, const std::string& object, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::error("tween {} of \"{}\" failed: {}", what, object, e.what());
    } catch (...) {
        Log::error("tween {} of \"{}\" failed: unknown exception", what, object);
    }
}

}  // namespace

struct TweenSystem::Entry {
    TweenId id = kNoTween;
    TweenKind kind = TweenKind::move;
    Handle owner;
    std::string ownerName;  // for error lines once the object is gone
    bool from = false;
    TweenArgs args;
    Vector3 target{0};  // the value handed in; start and end are settled when claimed
    Vector3 startValue{0};
    Vector3 endValue{0};
    double elapsed = 0;     // seconds since the tween was started, delay included
    bool claimed = false;   // start and end are known and rival tweens are gone
    bool reverse = false;   // a ping-pong on its way back
    bool dead = false;
};

TweenSystem::TweenSystem(World& world) : world_(&world) {}
TweenSystem::~TweenSystem() = default;

TweenId TweenSystem::start(TweenKind kind, GameObject& object, const Vector3& value, bool from, const TweenArgs& args) {
    if (kind == TweenKind::value) {
        Log::error("value tween on \"{}\" refused: value tweens take a range (startValue)", object.name());
        return kNoTween;
    }
    if (!math::isFinite(value)) {
        Log::error("{} tween on \"{}\" refused: ({}, {}, {}) is not a place to go", kindName(kind), object.name(),
                   value.x, value.y, value.z);
        return kNoTween;
    }
    auto e = std::make_unique<Entry>();
    e->kind = kind;
    e->owner = object.handle();
    e->ownerName = object.name();
    e->from = from;
    e->args = args;
    e->target = value;
    if (from) {
        // The object shows the start value from the moment it is asked for,
        // also through a delay: a close button that scales in from zero
        // after 2.5 s stays invisible until then.
        claim(*e);
        write(*e, object, e->startValue);
    }
    return add(std::move(e));
}

TweenId TweenSystem::startValue(GameObject& owner, float from, float to, const TweenArgs& args) {
    if (!std::isfinite(from) || !std::isfinite(to)) {
        Log::error("value tween on \"{}\" refused: {} to {} is not a range", owner.name(), from, to);
        return kNoTween;
    }
    auto e = std::make_unique<Entry>();
    e->kind = TweenKind::value;
    e->owner = owner.handle();
    e->ownerName = owner.name();
    e->args = args;
    e->startValue = Vector3(from, 0, 0);
    e->endValue = Vector3(to, 0, 0);
    e->claimed = true;  // value tweens drive nothing that another could fight over
    return add(std::move(e));
}

TweenId TweenSystem::add(std::unique_ptr<Entry> e) {
    TweenArgs& a = e->args;
    a.time = cleanTime(a.time, "time", e->ownerName);
    a.delay = cleanTime(a.delay, "delay", e->ownerName);
    if (a.time == 0 && a.loopType != LoopType::none) {
        Log::warning("tween on \"{}\": a {} tween needs a time above 0; it runs once", e->ownerName,
                     loopTypeName(a.loopType));
        a.loopType = LoopType::none;
    }
    // Without a delay a tween takes over at once, so the newest request
    // owns the object from the moment it is made.
    if (!e->claimed && a.delay == 0) claim(*e);
    e->id = g_nextId++;
    const TweenId id = e->id;
    entries_.push_back(std::move(e));
    return id;
}

void TweenSystem::stop(TweenId id) {
    for (auto& e : entries_)
        if (e->id == id) e->dead = true;
}

void TweenSystem::stop(const GameObject& object) {
    const Handle h = object.handle();
    for (auto& e : entries_)
        if (e->owner == h) e->dead = true;
}

void TweenSystem::stopAll() {
    for (auto& e : entries_) e->dead = true;
}

int TweenSystem::count(const GameObject& object) const {
    const Handle h = object.handle();
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) { return !e->dead && e->owner == h; }));
}

int TweenSystem::count() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

bool TweenSystem::isRunning(TweenId id) const {
    return id != kNoTween &&
           std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->id == id && !e->dead; });
}

void TweenSystem::beginFrame() { advance(world_->deltaTime(), world_->unscaledDeltaTime()); }

void TweenSystem::advance(double deltaTime, double unscaledDeltaTime) {
    if (advancing_) return;
    advancing_ = true;
    if (!std::isfinite(deltaTime) || deltaTime < 0) deltaTime = 0;
    if (!std::isfinite(unscaledDeltaTime) || unscaledDeltaTime < 0) unscaledDeltaTime = 0;

    // Tweens started by callbacks during this pass wait for the next frame.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];  // entries live behind pointers: appends do not move them
        if (e.dead) continue;
        auto* o = dynamic_cast<GameObject*>(Object::resolve(e.owner));
        if (!o || o->isDestroying()) {
            e.dead = true;  // the object went, and its tweens with it, silently
            continue;
        }
        // Like a component, a tween sleeps while its object is inactive.
        if (!o->activeInHierarchy()) continue;
        step(e, *o, e.args.ignoreTimeScale ? unscaledDeltaTime : deltaTime);
    }

    std::erase_if(entries_, [](const auto& e) { return e->dead; });
    std::erase_if(rotations_, [](const auto& r) { return Object::resolve(r.first) == nullptr; });
    // The physics took its frame's poses before the tweens moved (it was made
    // first); in a frame without a physics step a ray would otherwise meet
    // the board where it was drawn a frame ago.
    if (wroteTransforms_)
        if (PhysicsWorld* physics = PhysicsWorld::find(*world_)) physics->syncTransforms();
    wroteTransforms_ = false;
    advancing_ = false;
}

void TweenSystem::step(Entry& e, GameObject& o, double dt) {
    e.elapsed += dt;
    const double delay = e.args.delay;
    if (e.elapsed + kTimeTolerance < delay) return;
    if (!e.claimed) claim(e);

    const double time = e.args.time;
    double run = e.elapsed - delay;
    if (time <= 0 || (e.args.loopType == LoopType::none && run + kTimeTolerance >= time)) {
        finishLeg(e, o, true);
        return;
    }
    if (run + kTimeTolerance >= time) {
        // A long frame may pass several legs; the callback still fires once,
        // as a repeating delayed call does.
        const double legs = std::floor((run + kTimeTolerance) / time);
        run = std::max(0.0, run - legs * time);
        e.elapsed = delay + run;
        if (e.args.loopType == LoopType::pingPong && std::fmod(legs, 2.0) == 1.0) e.reverse = !e.reverse;
        apply(e, o, static_cast<float>(run / time));
        finishLeg(e, o, false);
        return;
    }
    apply(e, o, static_cast<float>(run / time));
}

void TweenSystem::finishLeg(Entry& e, GameObject& o, bool last) {
    if (last) {
        apply(e, o, 1);
        e.dead = true;  // before the callback, so a chained tween sees none left
    }
    const TweenArgs& a = e.args;
    if (a.onComplete) guardedCallback("on-complete", e.ownerName, [&] { a.onComplete(); });
    if (!a.onCompleteOperation.empty()) {
        // An explicit target that is gone gets nothing; it is not redirected.
        GameObject* target = a.onCompleteTarget.handle().isNull() ? &o : a.onCompleteTarget.get();
        if (target) target->sendMessage(a.onCompleteOperation, a.onCompleteArgument);
    }
}

void TweenSystem::claim(Entry& e) {
    auto* o = dynamic_cast<GameObject*>(Object::resolve(e.owner));
    if (!o) return;
    const Vector3 current = read(e, *o);
    Vector3 other = e.target;
    if (e.kind == TweenKind::rotate) {
        // Angles go the short way round: from 350 to 10 is 20 degrees, not 340.
        for (int a = 0; a < 3; ++a) other[a] = current[a] + math::deltaAngle(current[a], e.target[a]);
    }
    Vector3 start = current, end = current;
    for (int a = 0; a < 3; ++a)
        if (hasAxis(e.args.axes, a)) (e.from ? start : end)[a] = other[a];
    e.startValue = start;
    e.endValue = end;
    e.claimed = true;

    // The newest tween of a kind owns the coordinates it drives: an older
    // one still moving them would fight it every frame. The older one keeps
    // the coordinates nobody took from it.
    for (auto& r : entries_) {
        if (r.get() == &e || r->dead || !r->claimed || r->owner != e.owner || r->kind != e.kind) continue;
        const auto left = std::uint8_t(std::uint8_t(r->args.axes) & ~std::uint8_t(e.args.axes));
        r->args.axes = static_cast<Axes>(left);
        if (left == 0) r->dead = true;
    }
}

void TweenSystem::apply(Entry& e, GameObject& o, float fraction) {
    const float p = ease(e.args.easeType, e.reverse ? 1 - fraction : fraction);
    Value reported;
    if (e.kind == TweenKind::value) {
        reported = math::lerpUnclamped(e.startValue.x, e.endValue.x, p);
    } else {
        Vector3 v = read(e, o);
        for (int a = 0; a < 3; ++a)
            if (hasAxis(e.args.axes, a)) v[a] = math::lerpUnclamped(e.startValue[a], e.endValue[a], p);
        write(e, o, v);
        reported = v;
    }
    const TweenArgs& a = e.args;
    if (a.onUpdate) guardedCallback("on-update", e.ownerName, [&] { a.onUpdate(reported); });
    if (!a.onUpdateOperation.empty()) {
        GameObject* target = a.onUpdateTarget.handle().isNull() ? &o : a.onUpdateTarget.get();
        if (target) target->sendMessage(a.onUpdateOperation, reported);
    }
}

Vector3 TweenSystem::read(const Entry& e, GameObject& o) {
    Transform& t = o.transform();
    const bool local = e.args.isLocal;
    switch (e.kind) {
        case TweenKind::move: return local ? t.localPosition() : t.position();
        case TweenKind::scale: return t.localScale();
        case TweenKind::rotate: {
            const Quaternion q = local ? t.localRotation() : t.rotation();
            auto it = rotations_.find(o.handle());
            if (it != rotations_.end() && it->second.local == local &&
                std::abs(glm::dot(q, it->second.written)) > 1 - 1e-6f)
                return it->second.euler;
            return math::eulerAngles(q);
        }
        case TweenKind::value: break;
    }
    return e.startValue;
}

void TweenSystem::write(const Entry& e, GameObject& o, const Vector3& v) {
    Transform& t = o.transform();
    if (e.kind != TweenKind::value) wroteTransforms_ = true;
    const bool local = e.args.isLocal;
    switch (e.kind) {
        case TweenKind::move:
            if (local) t.setLocalPosition(v);
            else t.setPosition(v);
            break;
        case TweenKind::scale: t.setLocalScale(v); break;
        case TweenKind::rotate: {
            if (local) t.setLocalEulerAngles(v);
            else t.setEulerAngles(v);
            rotations_[o.handle()] = RotationMemory{local, v, local ? t.localRotation() : t.rotation()};
            break;
        }
        case TweenKind::value: break;
    }
}

}  // namespace engine
