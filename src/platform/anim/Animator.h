#pragma once
// The animation controller on a character, a camera rig or a page: named
// parameters that game code sets (triggers, bools, ints, floats), the state
// those parameters lead to in the controller's table, the humanoid bones the
// character names, and the inverse-kinematics goals set during the IK pass.
// Headless this is state only; the window front end poses meshes from it.

#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

enum class HumanBone { Hips, Spine, Chest, Neck, Head, LeftHand, RightHand, LeftFoot, RightFoot };
inline constexpr int kHumanBoneCount = 9;

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
inline constexpr int kIKGoalCount = 4;

enum class AnimatorUpdateMode { Normal, UnscaledTime };
template <>
struct EnumNames<AnimatorUpdateMode> {
    static constexpr std::array<std::string_view, 2> names{"Normal", "UnscaledTime"};
};

class Animator : public Component {
    ENGINE_COMPONENT(Animator, Component)
public:
    // ---- designer settings (the class table's fields) ---------------------------
    // Name of a registered controller; empty: parameters only, no states, and
    // any parameter may be set (its type is fixed by the first set).
    std::string controller;
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // Keep parameters and state when the component is disabled and enabled
    // again; otherwise re-enabling starts it over, as a fresh controller.
    bool keepStateOnDisable = false;
    // Layers whose IK pass calls the object's components; empty: no IK pass.
    std::vector<int> ikLayers{0};
    // Humanoid bones, indexed by HumanBone: child objects the character names.
    std::array<Ref<GameObject>, kHumanBoneCount> bones;

    // ---- parameters -----------------------------------------------------------------
    // Each parameter is reached by name or by id. A name's id is the same on
    // every animator for the whole run, so a caller that sets a parameter
    // every frame asks for the id once and is spared the name compares. An
    // id parameterId never gave out is refused with a warning, once.
    static int parameterId(std::string_view name);

    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(const std::string& name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(const std::string& name) const;
    void setFloat(std::string_view name, float value);
    // Moves the value toward `target` as a critically damped filter would over
    // `step` seconds, taking about `dampTime` seconds to settle.
    void setFloat(std::string_view name, float target, float dampTime, float step);
    float getFloat(const std::string& name) const;
    bool hasParameter(std::string_view name) const;

    void setTrigger(int id);
    void resetTrigger(int id);
    bool isTriggerSet(int id) const;
    void setBool(int id, bool value);
    bool getBool(int id) const;
    void setInteger(int id, int value);
    int getInteger(int id) const;
    void setFloat(int id, float value);
    void setFloat(int id, float target, float dampTime, float step);
    float getFloat(int id) const;
    bool hasParameter(int id) const;

    // ---- states -------------------------------------------------------------------------
    const std::string& currentState() const { return state_; }
    bool isInState(std::string_view name) const { return state_ == name; }
    double timeInState() const { return timeInState_; }
    // Time in state over the state's length (grows past 1 for a looping state); 0 without a length.
    double normalizedTime() const;
    // Jumps to a state at once; false (and a warning) when the controller has none of that name.
    bool play(const std::string& state);
    // Starts over: the controller looked up again, parameters back to their
    // defaults, the default state, no IK goals.
    void rebind();
    const AnimatorController* controllerData() const { return controller_.get(); }

    // ---- what a tester reads (the automation driver) ---------------------------------------
    struct ParameterState {
        std::string name;
        AnimatorParameterType type;
        float value;
    };
    // Every parameter in the order it was declared.
    std::vector<ParameterState> parameterStates() const;
    // The triggers set since the last call, oldest first, and forgotten: a
    // trigger is often spent by a transition in the frame it was set, so its
    // value alone cannot show that it fired. The newest kTriggerRecord are
    // kept; `dropped` gets how many older ones were not.
    static constexpr size_t kTriggerRecord = 32;
    std::vector<std::string> takeTriggersSet(size_t* dropped = nullptr);

    // ---- bones ------------------------------------------------------------------------------
    bool bindBone(HumanBone bone, GameObject* object);
    // A descendant of this object by name or path ("Hips/Spine/Chest").
    bool bindBone(HumanBone bone, std::string_view childPath);
    // Null when the character names no such bone; read it fresh each frame.
    Transform* boneTransform(HumanBone bone) const;
    bool isHuman() const;
    void setBoneLocalRotation(HumanBone bone, const Quaternion& rotation);

    // ---- inverse kinematics -------------------------------------------------------------------
    // Weights are kept in [0, 1]; what is set stays until set again.
    void setIKPosition(AvatarIKGoal goal, const Vector3& position);
    void setIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    void setIKPositionWeight(AvatarIKGoal goal, float weight);
    void setIKRotationWeight(AvatarIKGoal goal, float weight);
    Vector3 ikPosition(AvatarIKGoal goal) const { return ik_[index(goal)].position; }
    Quaternion ikRotation(AvatarIKGoal goal) const { return ik_[index(goal)].rotation; }
    float ikPositionWeight(AvatarIKGoal goal) const { return ik_[index(goal)].positionWeight; }
    float ikRotationWeight(AvatarIKGoal goal) const { return ik_[index(goal)].rotationWeight; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onLateFrame() override;

private:
    struct Parameter {
        std::string name;
        int id;
        AnimatorParameterType type;
        float value = 0;
        float velocity = 0;  // of the damped float filter
    };
    struct IKGoalState {
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        float positionWeight = 0;
        float rotationWeight = 0;
    };

    static int index(AvatarIKGoal goal) { return static_cast<int>(goal); }
    // The name an id was given for; null for an id never given out.
    static const std::string* parameterName(int id);
    Parameter* find(std::string_view name);
    Parameter* find(int id);
    const Parameter* find(std::string_view name) const;
    const Parameter* find(int id) const;
    // False, with a warning, when `p` is not of `type`.
    bool fits(const Parameter& p, AnimatorParameterType type) const;
    Parameter* writable(std::string_view name, AnimatorParameterType type);
    Parameter* writable(int id, AnimatorParameterType type);
    const Parameter* readable(std::string_view name, AnimatorParameterType type) const;
    const Parameter* readable(int id, AnimatorParameterType type) const;
    // Null, with a warning, for an id never given out.
    const std::string* knownName(int id) const;
    Parameter& declare(std::string name, int id, AnimatorParameterType type);
    static void setValue(Parameter* p, float value);
    static void dampTowards(Parameter* p, float target, float dampTime, float step);
    void warnOnce(std::string_view name, std::string_view what) const;
    void noteTrigger(int id);
    void enterState(const std::string& name);
    bool conditionHolds(const AnimatorCondition& c) const;
    void evaluateTransitions();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Parameter> parameters_;
    std::string state_;
    double timeInState_ = 0;
    std::array<IKGoalState, kIKGoalCount> ik_{};
    bool restartOnEnable_ = false;
    // Ids, so setting a trigger costs an append (no allocation once the
    // record is full); read and cleared by takeTriggersSet.
    std::vector<int> triggersSet_;
    size_t triggersDropped_ = 0;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
