/*
 * Builds the tables that animators run on and keeps the finished ones by name. The add calls check
 * each entry as it comes in, log and leave out what does not fit, and return the controller so
 * that calls can be chained. Parameters and states must be added before the transitions that name
 * them, since addTransition looks both up. A registered controller is shared as const, so many
 * animators can read one table while each keeps its own values and state.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>
#include <map>

#include "platform/core/Log.h"

namespace engine {

const char* parameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    // Reached only by a number outside the enum; it keeps the result printable for the warnings
    // built from it.
    return "?";
}

AnimatorController& AnimatorController::addParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    if (name.empty() || findParameter(name)) {
        Log::error("animator controller \"{}\": parameter \"{}\" is empty or declared twice", name_, name);
        return *this;
    }
    // An infinite or NaN default would be copied into each animator by rebind, so it is replaced
    // by 0.
    if (!std::isfinite(defaultValue)) defaultValue = 0;
    parameters_.push_back({std::move(name), type, defaultValue});
    return *this;
}

// An empty name is refused because an empty from in a transition already stands for any state. A
// bad length is logged, but the state is still added with length 0, for which normalizedTime gives
// 0.
AnimatorController& AnimatorController::addState(std::string name, double length, bool loop) {
    if (name.empty() || findState(name)) {
        Log::error("animator controller \"{}\": state \"{}\" is empty or declared twice", name_, name);
        return *this;
    }
    if (!std::isfinite(length) || length < 0) {
        Log::error("animator controller \"{}\": state \"{}\" has a bad length {}; using 0", name_, name, length);
        length = 0;
    }
    // The first accepted state becomes the default until setDefaultState picks another. The name
    // is copied here because the next line moves it away.
    if (defaultState_.empty()) defaultState_ = name;
    states_.push_back({std::move(name), length, loop});
    return *this;
}

// The state must already have been added. On an unknown name the earlier default stays.
AnimatorController& AnimatorController::setDefaultState(std::string name) {
    if (!findState(name)) {
        Log::error("animator controller \"{}\": no state \"{}\" to start in", name_, name);
        return *this;
    }
    defaultState_ = std::move(name);
    return *this;
}

// Ties each mode to the types it makes sense for. Equality is for Int alone, since conditionHolds
// rounds both sides and a Float of 0.6 would count as equal to 1.
bool AnimatorController::conditionFits(const AnimatorCondition& c) const {
    const AnimatorParameter* p = findParameter(c.parameter);
    if (!p) return false;
    switch (c.mode) {
        case AnimatorConditionMode::If: return p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger;
        case AnimatorConditionMode::IfNot: return p->type == AnimatorParameterType::Bool;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less: return p->type == AnimatorParameterType::Float || p->type == AnimatorParameterType::Int;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual: return p->type == AnimatorParameterType::Int;
    }
    return false;
}

// One unfit condition drops the whole transition, because without that condition it would fire too
// easily. Accepted ones keep the order of the calls, and that order is the priority in
// evaluateTransitions.
AnimatorController& AnimatorController::addTransition(AnimatorTransition t) {
    if (!findState(t.to) || (!t.from.empty() && !findState(t.from))) {
        Log::error("animator controller \"{}\": transition \"{}\" -> \"{}\" names an unknown state", name_, t.from, t.to);
        return *this;
    }
    for (const AnimatorCondition& c : t.conditions) {
        if (!conditionFits(c)) {
            Log::error("animator controller \"{}\": transition to \"{}\" tests \"{}\", which is undeclared or of another type",
                       name_, t.to, c.parameter);
            return *this;
        }
    }
    if (t.conditions.empty() && t.exitTime < 0) {
        // It would fire every frame and the state could never be left another way.
        Log::error("animator controller \"{}\": transition to \"{}\" has neither conditions nor an exit time", name_, t.to);
        return *this;
    }
    if (!std::isfinite(t.exitTime)) t.exitTime = -1;
    transitions_.push_back(std::move(t));
    return *this;
}

// An empty from lets the trigger work in any state. The threshold of 0 is only a filler, as If
// does not read it.
AnimatorController& AnimatorController::onTrigger(std::string from, std::string trigger, std::string to) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions.push_back({std::move(trigger), AnimatorConditionMode::If, 0});
    return addTransition(std::move(t));
}

// The number is kept as a float threshold and rounded again when tested, so 3 is stored as 3.0 and
// matches an Int parameter holding 3.
AnimatorController& AnimatorController::onIntEquals(std::string from, std::string parameter, int value, std::string to) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions.push_back({std::move(parameter), AnimatorConditionMode::Equals, float(value)});
    return addTransition(std::move(t));
}

// Has no conditions, so time alone fires it, and negative seconds are refused by addTransition.
// The seconds are counted at the animator's speed: 1.5 is reached after 0.75 seconds at speed 2.
AnimatorController& AnimatorController::afterExitTime(std::string from, double seconds, std::string to) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.exitTime = seconds;
    return addTransition(std::move(t));
}

// The pointer leads into the vector, so adding another parameter may leave it dangling.
const AnimatorParameter* AnimatorController::findParameter(std::string_view name) const {
    for (const AnimatorParameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

const AnimatorStateInfo* AnimatorController::findState(std::string_view name) const {
    for (const AnimatorStateInfo& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

namespace {
// Built on first use, so a controller can be registered even while other statics are still being
// set up. std::less<> lets find search by string_view without making a string.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& controllers() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> map;
    return map;
}
}  // namespace

void AnimatorControllers::add(AnimatorController controller) {
    // The name is copied first because the next line moves the controller away.
    std::string key = controller.name();
    // A second controller of the same name replaces the first here. Animators already bound keep
    // the old one alive through their shared pointer until they rebind.
    controllers()[key] = std::make_shared<const AnimatorController>(std::move(controller));
}

std::shared_ptr<const AnimatorController> AnimatorControllers::find(std::string_view name) {
    auto it = controllers().find(name);
    return it == controllers().end() ? nullptr : it->second;
}

}  // namespace engine
