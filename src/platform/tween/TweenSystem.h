#pragma once
// Runs the tweens of one world. Game code starts tweens through the `Tween`
// facade (Tween.h); this is the part the world keeps and the frame loop
// drives.
//
// Frame phase: tweens advance in `beginFrame`, before the physics steps. A tweened pose is then the pose of the whole
// frame: the colliders of a sliding target board are where it is drawn when
// the rifle's ray is cast, every component reads the same value, and the
// front end draws the frame with it. Completion callbacks therefore run at
// the start of a frame, before anyone's "every frame"; a tween started by a
// callback or a component first moves in the next frame.
//
// Ownership: the world owns it as a service, made on first use
// (world.service<TweenSystem>()); it lives as long as the world, so a
// component may still stop its tweens while the world tears down.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"
#include "platform/core/Value.h"
#include "platform/tween/Ease.h"

namespace engine {

class World;

// Unique for the whole run, so a stale id never stops someone else's tween.
using TweenId = std::uint64_t;
inline constexpr TweenId kNoTween = 0;

enum class TweenKind { move, scale, rotate, value };

// Which coordinates a move, scale or rotate tween drives; the others are
// left to whoever else sets them, even while the tween runs.
enum class Axes : std::uint8_t { X = 1, Y = 2, Z = 4, XY = 3, XZ = 5, YZ = 6, All = 7 };
constexpr Axes operator|(Axes a, Axes b) { return static_cast<Axes>(std::uint8_t(a) | std::uint8_t(b)); }
constexpr bool hasAxis(Axes set, int axis) { return (std::uint8_t(set) >> axis) & 1; }

// Everything about a tween but its kind and its values. Designated
// initialisers read well at the call: {.time = 0.4f, .easeType = EaseType::spring}.
struct TweenArgs {
    float time = 1;   // seconds per run (per leg when looping)
    float delay = 0;  // seconds before it starts moving
    EaseType easeType = kDefaultEase;
    LoopType loopType = LoopType::none;
    // Move and rotate work in the parent's space when set, in world space
    // otherwise; scale is always the local scale.
    bool isLocal = false;
    // Runs on the unscaled clock: a page shown at time scale 0 still animates.
    bool ignoreTimeScale = false;
    Axes axes = Axes::All;

    // Every frame the tween moves, after the new value is applied: the
    // value (a number for value tweens, the new position, scale or Euler
    // angles otherwise).
    std::function<void(const Value&)> onUpdate{};
    // The same by name: a message with the value to every component of the
    // target (the tweened object when no target is given).
    std::string onUpdateOperation{};
    Ref<GameObject> onUpdateTarget{};

    // When the tween completes (each leg or cycle when it loops).
    std::function<void()> onComplete{};
    std::string onCompleteOperation{};
    Ref<GameObject> onCompleteTarget{};
    Value onCompleteArgument{};
};

class TweenSystem : public Subsystem {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    World& world() const { return *world_; }

    // A "to" tween takes its start from where the object is when it starts
    // moving: at once, or when its delay is over. A "from" tween puts the
    // object at `value` at once and runs back to where it was. Either way
    // it then takes the coordinates it drives from older tweens of its kind.
    // kNoTween (and an error line) for values that are not finite.
    TweenId start(TweenKind kind, GameObject& object, const Vector3& value, bool from, const TweenArgs& args);
    // A number that runs from `from` to `to` and reports itself through the
    // update callbacks; it belongs to `owner` (stops with it, pauses with it).
    TweenId startValue(GameObject& owner, float from, float to, const TweenArgs& args);

    // Ends tweens where they are, without their completion callbacks.
    void stop(TweenId id);
    void stop(const GameObject& object);
    void stopAll();
    // Tweens of the object not yet complete, including delayed and paused ones.
    int count(const GameObject& object) const;
    int count() const;
    bool isRunning(TweenId id) const;

    // Moves every tween on by one frame of the world's clock.
    void beginFrame() override;
    // The same with explicit frame times, scaled and unscaled.
    void advance(double deltaTime, double unscaledDeltaTime);

private:
    struct Entry;
    struct RotationMemory {
        bool local = false;
        Vector3 euler{0};
        Quaternion written{1, 0, 0, 0};
    };

    void step(Entry& e, GameObject& o, double dt);
    void apply(Entry& e, GameObject& o, float fraction);
    void finishLeg(Entry& e, GameObject& o, bool last);
    void claim(Entry& e);
    Vector3 read(const Entry& e, GameObject& o);
    void write(const Entry& e, GameObject& o, const Vector3& v);
    TweenId add(std::unique_ptr<Entry> e);

    World* world_;
    std::vector<std::unique_ptr<Entry>> entries_;
    // Euler angles the last rotate tween wrote, per object: read back from
    // a rotation they are ambiguous (a pitch past 90 degrees comes back as
    // a turned-round yaw), so a rotation nobody touched since is continued
    // from the angles that made it.
    std::unordered_map<Handle, RotationMemory> rotations_;
    bool advancing_ = false;
    bool wroteTransforms_ = false;  // this pass moved something a collider may sit on
};

}  // namespace engine
