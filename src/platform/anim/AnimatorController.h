#pragma once
// What an animation controller asset holds: its parameters with their
// defaults, its named states and the transitions between them. Content
// builds one per kind of character or page and registers it by name; every
// Animator that names it shares the same table and keeps its own values.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

const char* parameterTypeName(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    // Bools and triggers read it as 0 / 1, ints as a whole number.
    float defaultValue = 0;
};

enum class AnimatorConditionMode {
    If,        // bool true, or trigger set
    IfNot,     // bool false
    Greater,   // float or int above the threshold
    Less,      // float or int below the threshold
    Equals,    // int equal to the threshold
    NotEqual,  // int different from the threshold
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    // Empty: from whichever state is current.
    std::string from;
    std::string to;
    // All must hold. A transition without conditions needs an exit time.
    std::vector<AnimatorCondition> conditions;
    // Seconds in the source state before the transition may fire; negative: no wait.
    double exitTime = -1;
    // Only for transitions from any state: may it restart the state it is already in?
    bool canTransitionToSelf = false;
};

struct AnimatorStateInfo {
    std::string name;
    double length = 0;  // seconds of the state's motion; 0: no motion of its own
    bool loop = false;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // Builders. A bad entry (duplicate name, unknown state or parameter, a
    // condition that does not fit the parameter's type) writes an error line
    // and is left out, so one typo in content never takes a scene down.
    AnimatorController& addParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    AnimatorController& addTrigger(std::string name) { return addParameter(std::move(name), AnimatorParameterType::Trigger); }
    AnimatorController& addBool(std::string name, bool value = false) {
        return addParameter(std::move(name), AnimatorParameterType::Bool, value ? 1.0f : 0.0f);
    }
    AnimatorController& addInt(std::string name, int value = 0) {
        return addParameter(std::move(name), AnimatorParameterType::Int, float(value));
    }
    AnimatorController& addFloat(std::string name, float value = 0) {
        return addParameter(std::move(name), AnimatorParameterType::Float, value);
    }
    // The first state added is the default one unless setDefaultState says otherwise.
    AnimatorController& addState(std::string name, double length = 0, bool loop = false);
    AnimatorController& setDefaultState(std::string name);
    AnimatorController& addTransition(AnimatorTransition transition);
    // Shorthands for the common cases.
    AnimatorController& onTrigger(std::string from, std::string trigger, std::string to);
    AnimatorController& onIntEquals(std::string from, std::string parameter, int value, std::string to);
    AnimatorController& afterExitTime(std::string from, double seconds, std::string to);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorStateInfo>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    const std::string& defaultState() const { return defaultState_; }

    const AnimatorParameter* findParameter(std::string_view name) const;
    const AnimatorStateInfo* findState(std::string_view name) const;

private:
    bool conditionFits(const AnimatorCondition& c) const;

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorStateInfo> states_;
    std::vector<AnimatorTransition> transitions_;
    std::string defaultState_;
};

// Process-wide, like the other assets: controllers outlive scenes.
class AnimatorControllers {
public:
    // Replaces an earlier controller of the same name; animators that hold
    // the old one pick the new one up when they rebind.
    static void add(AnimatorController controller);
    static std::shared_ptr<const AnimatorController> find(std::string_view name);
};

}  // namespace engine
