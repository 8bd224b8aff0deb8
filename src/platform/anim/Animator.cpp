/*
 * Keeps a set of typed values on one component and moves it through the states of a shared
 * controller's table. Setters go through writable, which finds and type-checks a value or, without
 * a controller, declares it; typed getters go through readable, which declares nothing. Each late
 * frame advances the time in state and then tests the transitions against those same values,
 * clearing the triggers that a fired transition used. rebind rebuilds values and state from the
 * controller, on creation, on request and on a re-enable that does not keep state. Parameter ids
 * come from one table shared by all animators, so they outlive a rebind. Bones and IK goals are
 * stored beside this and play no part in choosing states.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimationSystem.h"

#include <cmath>
#include <deque>
#include <limits>
#include <unordered_map>

#include "platform/core/ClassInfo.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

// setTrigger and resetTrigger are overloaded by name and by id, so the cast is needed to pick the
// string version; play and rebind have one form each and need none.
ENGINE_CLASS_TABLE(Animator,
                   b.field("controller", &Animator::controller)
                       .field("speed", &Animator::speed)
                       .field("updateMode", &Animator::updateMode)
                       .field("keepStateOnDisable", &Animator::keepStateOnDisable)
                       .field("ikLayers", &Animator::ikLayers)
                       .field("bones", &Animator::bones)
                       .op("setTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::setTrigger))
                       .op("resetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::resetTrigger))
                       .op("play", &Animator::play)
                       .op("rebind", &Animator::rebind))

namespace {
// 1.5 becomes 1 and -0.2 becomes 0. NaN and infinity become 0, so a bad weight switches the goal
// off instead of spreading into later arithmetic.
float clampWeight(float w) { return std::isfinite(w) ? math::clamp01(w) : 0.0f; }
}  // namespace

// The key joins name and message, so one parameter can still give a different warning later, for
// example one for a wrong type and one for a bad value. rebind empties the set, after which each
// warning may appear once more.
void Animator::warnOnce(std::string_view name, std::string_view what) const {
    std::string key = std::string(name) + "\n" + std::string(what);
    if (!warned_.insert(key).second) return;
    Log::warning("Animator on \"{}\": parameter \"{}\" {}", gameObject().name(), name, what);
}

// ---- the run's parameter ids ------------------------------------------------------

namespace {

struct ParameterIds {
    // A deque, so that a name handed out by reference stays where it is
    // while later names are added.
    std::deque<std::string> names;
    // The keys are views into the strings in names, so a stored name must not be changed or erased
    // while its entry is here.
    std::unordered_map<std::string_view, int> ids;
};

ParameterIds& parameterIds() {
    static ParameterIds table;
    return table;
}

}  // namespace

// Ids are handed out from 0 upward in the order names are first asked for, and each is also the
// name's position in the deque. Asking for the same name again returns the same id.
int Animator::parameterId(std::string_view name) {
    ParameterIds& t = parameterIds();
    if (auto it = t.ids.find(name); it != t.ids.end()) return it->second;
    const int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    // The key has to view the stored copy, not the argument, whose characters may be gone once the
    // caller returns.
    t.ids.emplace(t.names.back(), id);
    return id;
}

// The pointer stays good for later calls, since names are only ever appended to the deque.
const std::string* Animator::parameterName(int id) {
    const ParameterIds& t = parameterIds();
    if (id < 0 || static_cast<size_t>(id) >= t.names.size()) return nullptr;
    return &t.names[static_cast<size_t>(id)];
}

// The warning key starts with a newline and holds the number, because an unknown id has no name to
// build the usual key from.
const std::string* Animator::knownName(int id) const {
    const std::string* name = parameterName(id);
    if (!name && warned_.insert("\n#" + std::to_string(id)).second)
        Log::warning("Animator on \"{}\": parameter id {} was never given out; ignored", gameObject().name(), id);
    return name;
}

// ---- finding a parameter ---------------------------------------------------------------

Animator::Parameter* Animator::find(std::string_view name) {
    // The result points into parameters_, so it is good only until the next declare or rebind,
    // either of which can move or destroy the elements.
    for (Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::find(std::string_view name) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

Animator::Parameter* Animator::find(int id) {
    for (Parameter& p : parameters_)
        if (p.id == id) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::find(int id) const {
    for (const Parameter& p : parameters_)
        if (p.id == id) return &p;
    return nullptr;
}

bool Animator::fits(const Parameter& p, AnimatorParameterType type) const {
    if (p.type == type) return true;
    warnOnce(p.name, std::string("is a ") + parameterTypeName(p.type) + ", not a " + parameterTypeName(type));
    return false;
}

// Value and velocity both start at 0. The returned reference lasts only until another parameter is
// added, since the vector may then reallocate.
Animator::Parameter& Animator::declare(std::string name, int id, AnimatorParameterType type) {
    parameters_.push_back({std::move(name), id, type, 0, 0});
    return parameters_.back();
}

// Gives the parameter a setter may change, or null when the set must be dropped: wrong type, or a
// name the controller does not declare. Without a controller an unknown name is added with the
// setter's type, so a later set of that name as another type is refused.
Animator::Parameter* Animator::writable(std::string_view name, AnimatorParameterType type) {
    if (Parameter* p = find(name)) return fits(*p, type) ? p : nullptr;
    if (controller_) {
        warnOnce(name, "does not exist");
        return nullptr;
    }
    // Without a controller the game's first use declares the parameter.
    return &declare(std::string(name), parameterId(name), type);
}

// Same rules as by name, but an unknown id has to be turned back into its name first, both for the
// warning and for the new parameter. An id that was not given out cannot declare anything.
Animator::Parameter* Animator::writable(int id, AnimatorParameterType type) {
    if (Parameter* p = find(id)) return fits(*p, type) ? p : nullptr;
    const std::string* name = knownName(id);
    if (!name) return nullptr;
    if (controller_) {
        warnOnce(*name, "does not exist");
        return nullptr;
    }
    return &declare(*name, id, type);
}

// Null makes the getters return false or 0. The parameter is not declared here, so a read cannot
// fix the type that a later first set should choose.
const Animator::Parameter* Animator::readable(std::string_view name, AnimatorParameterType type) const {
    if (const Parameter* p = find(name)) return fits(*p, type) ? p : nullptr;
    // Reading a parameter nobody set yet is normal without a controller.
    if (controller_) warnOnce(name, "does not exist");
    return nullptr;
}

const Animator::Parameter* Animator::readable(int id, AnimatorParameterType type) const {
    if (const Parameter* p = find(id)) return fits(*p, type) ? p : nullptr;
    const std::string* name = knownName(id);
    if (name && controller_) warnOnce(*name, "does not exist");
    return nullptr;
}

// Accepts null so that callers can pass the result of writable straight in. Clearing the velocity
// makes a later damped set start from rest instead of carrying on with the speed of an earlier
// move.
void Animator::setValue(Parameter* p, float value) {
    if (!p) return;
    p->value = value;
    p->velocity = 0;
}

// The velocity is kept in the parameter between calls, so one smooth move is built from many small
// steps. A damp time of 0 or less jumps to the target, and that is tested first, so it jumps even
// with a step of 0.
void Animator::dampTowards(Parameter* p, float target, float dampTime, float step) {
    if (!p) return;
    if (dampTime <= 0) {
        setValue(p, target);
        return;
    }
    // No time has passed, so value and velocity stay as they are.
    if (step <= 0) return;
    // The infinite limit means no cap on speed; only the damp time shapes the move.
    p->value = math::smoothDamp(p->value, target, p->velocity, dampTime, std::numeric_limits<float>::infinity(), step);
}

// ---- parameters by name -------------------------------------------------------------------

void Animator::noteTrigger(int id) {
    if (triggersSet_.size() >= kTriggerRecord) {
        triggersSet_.erase(triggersSet_.begin());
        ++triggersDropped_;
    }
    triggersSet_.push_back(id);
}

std::vector<std::string> Animator::takeTriggersSet(size_t* dropped) {
    std::vector<std::string> names;
    // Ids are turned into names only here, so the cost of copying strings falls on the reader and
    // not on each set.
    names.reserve(triggersSet_.size());
    for (int id : triggersSet_)
        if (const std::string* name = parameterName(id)) names.push_back(*name);
    if (dropped) *dropped = triggersDropped_;
    triggersSet_.clear();
    triggersDropped_ = 0;
    return names;
}

std::vector<Animator::ParameterState> Animator::parameterStates() const {
    std::vector<ParameterState> out;
    out.reserve(parameters_.size());
    for (const Parameter& p : parameters_) out.push_back({p.name, p.type, p.value});
    return out;
}

// The value stays 1 until a transition spends it, resetTrigger clears it or rebind rebuilds the
// list. Setting it twice leaves one pending trigger but two entries in the record.
void Animator::setTrigger(const std::string& name) {
    if (Parameter* p = writable(name, AnimatorParameterType::Trigger)) {
        p->value = 1;
        noteTrigger(p->id);
    }
}

void Animator::resetTrigger(const std::string& name) {
    // Without a controller, resetting an unknown name declares it as a trigger that is not set.
    // The record made by noteTrigger is left alone, so the earlier set is still reported.
    if (Parameter* p = writable(name, AnimatorParameterType::Trigger)) p->value = 0;
}

bool Animator::isTriggerSet(const std::string& name) const {
    const Parameter* p = readable(name, AnimatorParameterType::Trigger);
    return p && p->value != 0;
}

void Animator::setBool(std::string_view name, bool value) {
    // Every type is stored in the same float, with 1 for true and 0 for false, so that
    // conditionHolds can test them all alike.
    if (Parameter* p = writable(name, AnimatorParameterType::Bool)) p->value = value ? 1.0f : 0.0f;
}

bool Animator::getBool(const std::string& name) const {
    const Parameter* p = readable(name, AnimatorParameterType::Bool);
    return p && p->value != 0;
}

void Animator::setInteger(std::string_view name, int value) {
    if (Parameter* p = writable(name, AnimatorParameterType::Int)) p->value = float(value);
}

int Animator::getInteger(const std::string& name) const {
    const Parameter* p = readable(name, AnimatorParameterType::Int);
    // Rounds to the nearest whole number, where a plain cast would cut 2.9999 down to 2.
    return p ? static_cast<int>(std::lround(p->value)) : 0;
}

void Animator::setFloat(std::string_view name, float value) {
    // Tested before writable is called, so a refused value does not declare the parameter as a
    // side effect.
    if (!std::isfinite(value)) {
        warnOnce(name, "was given a value that is not a number; ignored");
        return;
    }
    setValue(writable(name, AnimatorParameterType::Float), value);
}

void Animator::setFloat(std::string_view name, float target, float dampTime, float step) {
    // One NaN let through would stay in the value or its velocity and spoil every later damped
    // step.
    if (!std::isfinite(target) || !std::isfinite(dampTime) || !std::isfinite(step)) {
        warnOnce(name, "was given a damping value that is not a number; ignored");
        return;
    }
    dampTowards(writable(name, AnimatorParameterType::Float), target, dampTime, step);
}

float Animator::getFloat(const std::string& name) const {
    const Parameter* p = readable(name, AnimatorParameterType::Float);
    return p ? p->value : 0.0f;
}

bool Animator::hasParameter(std::string_view name) const { return find(name) != nullptr; }

// ---- parameters by id ----------------------------------------------------------------------

void Animator::setTrigger(int id) {
    if (Parameter* p = writable(id, AnimatorParameterType::Trigger)) {
        p->value = 1;
        noteTrigger(p->id);
    }
}

void Animator::resetTrigger(int id) {
    if (Parameter* p = writable(id, AnimatorParameterType::Trigger)) p->value = 0;
}

bool Animator::isTriggerSet(int id) const {
    const Parameter* p = readable(id, AnimatorParameterType::Trigger);
    return p && p->value != 0;
}

void Animator::setBool(int id, bool value) {
    if (Parameter* p = writable(id, AnimatorParameterType::Bool)) p->value = value ? 1.0f : 0.0f;
}

bool Animator::getBool(int id) const {
    const Parameter* p = readable(id, AnimatorParameterType::Bool);
    return p && p->value != 0;
}

void Animator::setInteger(int id, int value) {
    if (Parameter* p = writable(id, AnimatorParameterType::Int)) p->value = float(value);
}

int Animator::getInteger(int id) const {
    const Parameter* p = readable(id, AnimatorParameterType::Int);
    return p ? static_cast<int>(std::lround(p->value)) : 0;
}

void Animator::setFloat(int id, float value) {
    if (!std::isfinite(value)) {
        // knownName gives its own warning for an id that was not given out, so one bad call leads
        // to one message and not two.
        if (const std::string* name = knownName(id)) warnOnce(*name, "was given a value that is not a number; ignored");
        return;
    }
    setValue(writable(id, AnimatorParameterType::Float), value);
}

void Animator::setFloat(int id, float target, float dampTime, float step) {
    if (!std::isfinite(target) || !std::isfinite(dampTime) || !std::isfinite(step)) {
        if (const std::string* name = knownName(id))
            warnOnce(*name, "was given a damping value that is not a number; ignored");
        return;
    }
    dampTowards(writable(id, AnimatorParameterType::Float), target, dampTime, step);
}

float Animator::getFloat(int id) const {
    const Parameter* p = readable(id, AnimatorParameterType::Float);
    return p ? p->value : 0.0f;
}

bool Animator::hasParameter(int id) const { return find(id) != nullptr; }

// A length of 2 with 3 seconds in the state gives 1.5. No controller, no current state or a length
// of 0 gives 0, which also avoids the division by zero.
double Animator::normalizedTime() const {
    const AnimatorStateInfo* s = controller_ ? controller_->findState(state_) : nullptr;
    return s && s->length > 0 ? timeInState_ / s->length : 0.0;
}

// Skips the transition table, so conditions are not tested and triggers are not spent. Playing the
// current state restarts its time at 0.
bool Animator::play(const std::string& state) {
    if (!controller_ || !controller_->findState(state)) {
        Log::warning("Animator on \"{}\": no state \"{}\" to play", gameObject().name(), state);
        return false;
    }
    enterState(state);
    return true;
}

// The lookup is repeated, so a controller registered again under the same name is picked up here.
// The record of set triggers is not cleared, so takeTriggersSet still reports those from before.
void Animator::rebind() {
    controller_ = controller.empty() ? nullptr : AnimatorControllers::find(controller);
    if (!controller.empty() && !controller_)
        Log::warning("Animator on \"{}\": no controller \"{}\"; parameters only", gameObject().name(), controller);
    parameters_.clear();
    state_.clear();
    timeInState_ = 0;
    ik_ = {};
    warned_.clear();
    // With no controller the list and the state stay empty, and the first sets fill the list
    // again.
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters())
        parameters_.push_back({p.name, parameterId(p.name), p.type, p.defaultValue, 0});
    state_ = controller_->defaultState();
}

void Animator::enterState(const std::string& name) {
    state_ = name;
    timeInState_ = 0;
}

// A parameter that is not in the list makes the condition false, whatever the mode. Greater and
// Less are strict, so a value of 3 is not greater than a threshold of 3.
bool Animator::conditionHolds(const AnimatorCondition& c) const {
    for (const Parameter& p : parameters_) {
        if (p.name != c.parameter) continue;
        switch (c.mode) {
            case AnimatorConditionMode::If: return p.value != 0;
            case AnimatorConditionMode::IfNot: return p.value == 0;
            case AnimatorConditionMode::Greater: return p.value > c.threshold;
            case AnimatorConditionMode::Less: return p.value < c.threshold;
            case AnimatorConditionMode::Equals: return std::lround(p.value) == std::lround(c.threshold);
            case AnimatorConditionMode::NotEqual: return std::lround(p.value) != std::lround(c.threshold);
        }
    }
    return false;
}

// Needs a controller; onLateFrame checks for one before calling.
void Animator::evaluateTransitions() {
    // One transition a frame, the first in the table that holds, so content
    // orders its table by priority.
    for (const AnimatorTransition& t : controller_->transitions()) {
        // An empty from matches any state. Going back into the current state is then skipped
        // unless allowed, because a condition that stays true would otherwise restart the state
        // each frame.
        if (t.from.empty()) {
            if (t.to == state_ && !t.canTransitionToSelf) continue;
        } else if (t.from != state_) {
            continue;
        }
        // A negative exit time means there is none. The small margin absorbs rounding in the
        // summed time: ten steps of 0.1 add up to 0.9999999999999999 in a double and still reach
        // an exit time of 1.
        if (t.exitTime >= 0 && timeInState_ + 1e-9 < t.exitTime) continue;
        bool holds = true;
        // With no conditions this stays true, so such a transition fires on its exit time alone.
        for (const AnimatorCondition& c : t.conditions) holds = holds && conditionHolds(c);
        if (!holds) continue;
        // A trigger is spent by the transition it fires.
        for (const AnimatorCondition& c : t.conditions)
            for (Parameter& p : parameters_)
                if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger) p.value = 0;
        enterState(t.to);
        return;
    }
}

// Binding here lets parameters be set before the first enable. Those values survive it, since
// restartOnEnable_ starts out false.
void Animator::onCreate() {
    AnimationSystem::of(world());
    rebind();
}

void Animator::onEnable() {
    if (restartOnEnable_) rebind();
    restartOnEnable_ = false;
    AnimationSystem::of(world()).add(*this);
}

void Animator::onDisable() {
    // Only marks the restart; onEnable does it. Until then the old values can still be read, but
    // anything set while disabled is lost on enabling unless state is kept.
    restartOnEnable_ = !keepStateOnDisable;
    AnimationSystem::of(world()).remove(*this);
}

void Animator::onLateFrame() {
    // After every component's frame, so a parameter set this frame is seen this frame.
    if (!controller_) return;
    double dt = updateMode == AnimatorUpdateMode::UnscaledTime ? world().unscaledDeltaTime() : world().deltaTime();
    // A speed that is not finite stops the clock, since one NaN added to the time would stay there
    // until the next state is entered. Transitions are still tested, so those without an exit time
    // can fire.
    double rate = std::isfinite(speed) ? speed : 0.0;
    timeInState_ += dt * rate;
    // Runs after the clock has moved. A state at 0.95 with an exit time of 1 leaves on a step of
    // 0.1, and the next state starts at 0; the extra 0.05 is not carried over.
    evaluateTransitions();
}

// ---- bones ----------------------------------------------------------------------------

bool Animator::bindBone(HumanBone bone, GameObject* object) {
    int i = static_cast<int>(bone);
    // An enum can hold a number outside its named values, so the index is checked before it
    // reaches the array.
    if (i < 0 || i >= kHumanBoneCount) return false;
    // A null object clears the slot, and the call then returns false although the change was made.
    bones[static_cast<size_t>(i)] = object;
    return object != nullptr;
}

bool Animator::bindBone(HumanBone bone, std::string_view childPath) {
    // When the path finds nothing, the bone bound earlier stays in place.
    Transform* t = transform().find(childPath);
    if (!t) {
        Log::warning("Animator on \"{}\": no child \"{}\" to use as a bone", gameObject().name(), childPath);
        return false;
    }
    return bindBone(bone, &t->gameObject());
}

Transform* Animator::boneTransform(HumanBone bone) const {
    int i = static_cast<int>(bone);
    if (i < 0 || i >= kHumanBoneCount) return nullptr;
    GameObject* o = bones[static_cast<size_t>(i)].get();
    return o ? &o->transform() : nullptr;
}

// One bound bone is enough; the set need not be complete.
bool Animator::isHuman() const {
    for (const Ref<GameObject>& b : bones)
        if (b) return true;
    return false;
}

void Animator::setBoneLocalRotation(HumanBone bone, const Quaternion& rotation) {
    if (Transform* t = boneTransform(bone)) t->setLocalRotation(rotation);
}

// ---- inverse kinematics ----------------------------------------------------------------------

void Animator::setIKPosition(AvatarIKGoal goal, const Vector3& position) {
    // A position that is not finite is dropped and the goal keeps its last good one.
    if (math::isFinite(position)) ik_[index(goal)].position = position;
}

void Animator::setIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
    float len = glm::length(rotation);
    // Dividing by the length keeps the stored rotation a unit quaternion: (2, 0, 0, 0) becomes (1,
    // 0, 0, 0). One of almost no length holds no direction and would blow up in the division, so
    // the earlier rotation stays.
    if (std::isfinite(len) && len > math::kEpsilon) ik_[index(goal)].rotation = rotation / len;
}

void Animator::setIKPositionWeight(AvatarIKGoal goal, float weight) { ik_[index(goal)].positionWeight = clampWeight(weight); }

void Animator::setIKRotationWeight(AvatarIKGoal goal, float weight) { ik_[index(goal)].rotationWeight = clampWeight(weight); }

}  // namespace engine
