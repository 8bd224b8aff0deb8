#pragma once
// The bot's aim: turns the view onto a target with drags, scopes in when it
// is close, and fires when the next frame's line of fire will land on the
// target and on nothing else.
//
// The look controller does not turn the view by a drag at once: it moves its
// target angles and the camera eases toward them at a rate of 2 a second.
// So the bot keeps its own account of the turn it has sent that the camera
// has not shown yet, and each frame asks only for what the camera still
// lacks: the error it sees between the view and the target, plus a lead for
// a target on the move, minus the turn still on its way. The error is
// measured from the camera's actual direction every frame, so the loop is
// closed on what the player sees; the account only keeps it from asking
// twice for the same turn.

#include <optional>
#include <vector>

#include "app/AssaultTrigger.h"
#include "app/BotHand.h"
#include "app/BotSight.h"

namespace app {

class Marksman {
public:
    Marksman(BotSight& sight, BotHand& hand) : sight_(sight), hand_(hand), trigger_(sight, hand) {}

    enum class Result { Turning, Aimed, Fired, Blocked };
    // One frame of work against `target`. Blocked: the target stays hidden
    // behind something from every side the bot tried, or someone to be
    // spared keeps standing in the line of fire; pick another. With
    // `mayFire` false the view only turns to it (to read it).
    Result engage(const Target& target, double now, bool mayFire = true);
    // Parts the line of fire must keep clear of, as of civilians: the
    // agent of a do-not-kill mission. Given afresh each frame.
    void spare(std::vector<AimPoint> parts) { spared_ = std::move(parts); }
    // After engage: a spared part stood in the way of the shot, on this side
    // of the line of fire (+1 right, -1 left); 0 when none did.
    float sparedInTheWay() const { return sparedSide_; }
    // Turns the view level toward a point (walking to it).
    Heading faceToward(const engine::Vector3& point);
    // Back to the hip view, if scoped in.
    void unscope(double now);

    // After each frame: the turn the camera showed comes off the account,
    // and a fire press is let go after its one frame.
    void afterFrame(double scaledDeltaTime, bool viewTurned);
    // A new mission: nothing on the way, nothing tracked.
    void reset();

    int shotsFired() const { return shots_; }
    // The assault rifle's trigger, held rather than pressed.
    const AssaultTrigger& trigger() const { return trigger_; }
    // The last shot was aimed at a head.
    bool lastShotAtHead() const { return lastShotHead_; }

    // How close a shot must come to the centre of an aim point: this share
    // of its smallest half-extent.
    static constexpr float kAimTolerance = 0.6f;

private:
    Heading send(const Heading& wanted);
    bool lineIsClear(const engine::Vector3& eye, const engine::Vector3& aim, float toleranceDegrees) const;
    float sideOfSpared(const engine::Vector3& eye, const engine::Vector3& aim, float toleranceDegrees) const;
    bool confirmOnTarget(const Target& target) const;
    void toggleScope(double now);

    BotSight& sight_;
    BotHand& hand_;
    AssaultTrigger trigger_;
    std::vector<AimPoint> spared_;
    float sparedSide_ = 0;
    Heading inFlight_;  // sent, not yet shown by the camera
    Heading sentThisFrame_;
    bool sentWhileTurning_ = false;
    // Tracking of the target's heading between frames, for the lead.
    const engine::GameObject* tracked_ = nullptr;
    size_t aimIndex_ = 0;
    std::optional<Heading> lastWanted_;
    Heading rate_;  // degrees per second
    double lastNow_ = 0;
    double lastDt_ = 1.0 / 60.0;  // scaled length of the last running frame
    double hiddenFor_ = 0;
    double crowdedFor_ = 0;
    size_t pointsTried_ = 0;
    double lastScopeTap_ = -1e9;
    bool firePressed_ = false;
    int shots_ = 0;
    bool lastShotHead_ = false;
};

}  // namespace app
