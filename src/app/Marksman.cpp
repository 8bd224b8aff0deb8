#include "app/Marksman.h"

#include <cmath>
#include <numbers>

#include "platform/physics/Collider.h"

namespace app {

using engine::Vector3;

namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
// The look controller eases its camera toward the dragged angles by 2 a
// second: a turn shows with a lag of half a second, which is the lead a
// moving target needs.
constexpr float kEaseRate = 2;
constexpr float kLagSeconds = 1 / kEaseRate;
// The camera closes a share of what is on its way each frame, so asking for
// more than the error (and taking it back as the view arrives) brings the
// view there this many times faster: the flick and settle of a thumb.
constexpr float kFlick = 4;
// Scope in this close to the target; back out for a long turn.
constexpr float kScopeInDegrees = 3;
constexpr float kScopeOutDegrees = 25;
constexpr double kScopeTapGap = 0.4;
// The line of fire has rested on the aim point this long without the centre
// ray meeting the target: something stands in the way.
constexpr double kHiddenSeconds = 0.5;
// The line of fire has rested on the target this long with a civilian or
// the agent in it: they are not about to pass.
constexpr double kCrowdedSeconds = 1.0;
// Room kept around a civilian's body part.
constexpr float kCivilianMargin = 0.4f;

// An angular error as one number: yaw shrinks toward the poles.
float magnitude(const Heading& e, float pitch) {
    const float yaw = e.yaw * std::cos(pitch / kDegrees);
    return std::sqrt(yaw * yaw + e.pitch * e.pitch);
}

Heading operator+(Heading a, Heading b) { return {a.yaw + b.yaw, a.pitch + b.pitch}; }
Heading operator-(Heading a, Heading b) { return {a.yaw - b.yaw, a.pitch - b.pitch}; }
Heading operator*(Heading a, float k) { return {a.yaw * k, a.pitch * k}; }

}  // namespace

void Marksman::reset() {
    hand_.releaseAll();
    inFlight_ = {};
    sentThisFrame_ = {};
    tracked_ = nullptr;
    lastWanted_.reset();
    rate_ = {};
    hiddenFor_ = 0;
    crowdedFor_ = 0;
    pointsTried_ = 0;
    firePressed_ = false;
    lastScopeTap_ = -1e9;
    spared_.clear();
    trigger_.reset();
}

Heading Marksman::send(const Heading& wanted) {
    if (!sight_.viewTurns()) return {};
    const Heading sent = hand_.drag(wanted, sight_.degreesPerPixel(1));
    sentThisFrame_ = sentThisFrame_ + sent;
    return sent;
}

void Marksman::afterFrame(double scaledDeltaTime, bool viewTurned) {
    if (viewTurned) {
        // The controller added this frame's drag to its angles, then the
        // camera closed part of the gap.
        const float k = std::clamp(float(kEaseRate * scaledDeltaTime), 0.0f, 1.0f);
        inFlight_ = (inFlight_ + sentThisFrame_) * (1 - k);
    }
    sentThisFrame_ = {};
    trigger_.afterFrame();
    if (firePressed_) {
        hand_.releaseFire();
        firePressed_ = false;
    }
    lastDt_ = scaledDeltaTime > 0 ? scaledDeltaTime : lastDt_;
}

void Marksman::toggleScope(double now) {
    if (now - lastScopeTap_ < kScopeTapGap) return;
    if (engine::GameObject* scope = sight_.hudControl("ScopeButton"); scope && hand_.tap(*scope)) lastScopeTap_ = now;
}

void Marksman::unscope(double now) {
    if (sight_.zoomed()) toggleScope(now);
}

bool Marksman::confirmOnTarget(const Target& target) const {
    if (!target.root) return false;
    // Whatever the centre ray met decides: the crosshair turns red over any
    // live squad soldier, the agent of a do-not-kill mission too.
    if (auto hit = sight_.underCrosshair()) return BotSight::belongsTo(*hit, *target.root);
    return target.kind == Target::Kind::SquadSoldier && sight_.crosshairRed();
}

bool Marksman::lineIsClear(const Vector3& eye, const Vector3& aim, float toleranceDegrees) const {
    const Vector3 toAim = aim - eye;
    const float range = glm::length(toAim);
    std::vector<AimPoint> parts = sight_.civilianParts();
    parts.insert(parts.end(), spared_.begin(), spared_.end());
    for (const AimPoint& part : parts) {
        const Vector3 toPart = part.position - eye;
        const float d = glm::length(toPart);
        if (d <= 0 || d > range + 1) continue;  // behind the target: the shot stops first
        const float room = std::atan((part.radius + kCivilianMargin) / d) * kDegrees + toleranceDegrees;
        if (angleBetween(toAim, toPart) < room) return false;
    }
    return true;
}

float Marksman::sideOfSpared(const Vector3& eye, const Vector3& aim, float toleranceDegrees) const {
    const Vector3 toAim = aim - eye;
    const float range = glm::length(toAim);
    const std::optional<engine::RaycastHit> under = sight_.underCrosshair();
    for (const AimPoint& part : spared_) {
        const Vector3 toPart = part.position - eye;
        const float d = glm::length(toPart);
        if (d <= 0 || d > range + 1) continue;
        const float room = std::atan((part.radius + kCivilianMargin) / d) * kDegrees + toleranceDegrees;
        const bool underCrosshair = under && under->collider && under->collider.get() == part.collider.get();
        if (underCrosshair || angleBetween(toAim, toPart) < room)
            return turnBetween(headingOf(toAim), headingOf(toPart)).yaw >= 0 ? 1.0f : -1.0f;
    }
    return 0;
}

Marksman::Result Marksman::engage(const Target& target, double now, bool mayFire) {
    sparedSide_ = 0;
    if (!target.root || target.aimPoints.empty() || !sight_.hasView()) return Result::Turning;
    if (target.root.get() != tracked_) {
        tracked_ = target.root.get();
        aimIndex_ = 0;
        pointsTried_ = 0;
        hiddenFor_ = 0;
        crowdedFor_ = 0;
        lastWanted_.reset();
        rate_ = {};
    }
    if (aimIndex_ >= target.aimPoints.size()) aimIndex_ = 0;
    const AimPoint& point = target.aimPoints[aimIndex_];

    const Vector3 eye = sight_.eye();
    const Vector3 toAim = point.position - eye;
    const float range = std::max(glm::length(toAim), 0.01f);
    const Heading have = headingOf(sight_.forward());
    const Heading wanted = headingOf(toAim);
    const Heading error = turnBetween(have, wanted);

    // How fast the target crosses the view, smoothed over a few frames.
    const double since = now - lastNow_;
    if (lastWanted_ && since > 0) rate_ = rate_ * 0.5f + turnBetween(*lastWanted_, wanted) * float(0.5 / since);
    lastWanted_ = wanted;
    lastNow_ = now;

    const float errorSize = magnitude(error, have.pitch);
    // The assault rifle is fired from the hip: aiming would only slow the turns.
    if (AssaultTrigger::rifleInHand()) unscope(now);
    else if (!sight_.zoomed() && errorSize < kScopeInDegrees) toggleScope(now);
    else if (sight_.zoomed() && errorSize > kScopeOutDegrees) toggleScope(now);

    const Heading sent = send(error * kFlick + rate_ * kLagSeconds - inFlight_);

    // Where the line of fire will be when the rifle fires next frame: the
    // camera closes part of what is on its way, the target moves on.
    const float dt = float(lastDt_);
    const float k = std::clamp(kEaseRate * dt, 0.0f, 1.0f);
    const Heading nextError = error + rate_ * dt - (inFlight_ + sent) * k;
    const float tolerance = std::atan(point.radius * kAimTolerance / range) * kDegrees;
    const bool willLand = magnitude(nextError, have.pitch) <= tolerance;
    const bool onTarget = confirmOnTarget(target);
    if (!spared_.empty()) sparedSide_ = sideOfSpared(eye, point.position, tolerance);

    const bool clear = lineIsClear(eye, point.position, tolerance);
    if (AssaultTrigger::rifleInHand()) {
        // Held while the crosshair is on, from the hip or aimed alike.
        if (trigger_.hold(mayFire && onTarget && clear)) {
            lastShotHead_ = point.head;
            hiddenFor_ = 0;
            return Result::Fired;
        }
    } else if (mayFire && willLand && onTarget && sight_.zoomed() && !firePressed_ && clear) {
        if (engine::GameObject* fire = sight_.hudControl("FireButton"); fire && hand_.holdFire(*fire)) {
            firePressed_ = true;
            ++shots_;
            lastShotHead_ = point.head;
            hiddenFor_ = 0;
            return Result::Fired;
        }
    }

    // On the target, but someone who must live stands in the line of fire:
    // a player waits a moment for him to pass, then goes for another.
    if (willLand && onTarget && !clear) {
        crowdedFor_ += dt;
        if (crowdedFor_ >= kCrowdedSeconds) {
            crowdedFor_ = 0;
            return Result::Blocked;
        }
    } else if (clear) {
        crowdedFor_ = 0;
    }

    // Resting on the aim point while the centre ray meets something else:
    // try the next part of the target, and give up on it after all of them.
    if (errorSize <= 2 * tolerance && !onTarget) {
        hiddenFor_ += dt;
        if (hiddenFor_ >= kHiddenSeconds) {
            hiddenFor_ = 0;
            aimIndex_ = (aimIndex_ + 1) % target.aimPoints.size();
            lastWanted_.reset();
            if (++pointsTried_ >= target.aimPoints.size()) {
                pointsTried_ = 0;
                return Result::Blocked;
            }
        }
    } else if (onTarget) {
        hiddenFor_ = 0;
        pointsTried_ = 0;
    }
    return willLand ? Result::Aimed : Result::Turning;
}

Heading Marksman::faceToward(const Vector3& point) {
    if (!sight_.hasView()) return {};
    const Heading have = headingOf(sight_.forward());
    Heading wanted = headingOf(point - sight_.eye());
    wanted.pitch = 0;  // look ahead, not at the feet
    const Heading error = turnBetween(have, wanted);
    send(error - inFlight_);
    tracked_ = nullptr;
    return error;
}

}  // namespace app
