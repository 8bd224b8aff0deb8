/*
 * Runs a gun as a schedule on the world clock: next_ is when the next event falls due, and phase_
 * tells whether that is the end of a reload, the opening of a volley or a further shot. onFrame
 * works off the events that are due, engageable decides whether there is something to fire at, and
 * fireOne spends a round and dates the next event from the scheduled time. Bullets and grenades
 * come from pools in which a switched-off component is a free one. onCreate puts the settings in
 * range before the cycle reads them.
 */
#include "platform/squad/SquadGun.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/squad/SquadAimRotation.h"
#include "platform/squad/SquadBrain.h"
#include "platform/squad/SquadBullet.h"
#include "platform/squad/SquadController.h"
#include "platform/squad/SquadGrenade.h"
#include "platform/squad/SquadTarget.h"

namespace engine {

namespace {
// A long frame (a hitch, a slow machine) fires what fell due in it, up to
// this many shots: never a whole magazine at once.
constexpr int kMaxEventsPerFrame = 8;
// The clock's sums of frame times are not exact; an event this close is due.
constexpr double kClockSlack = 1e-9;
// With the target in view but cover in the way of the muzzle, it looks again
// this much later rather than casting a ray every frame.
constexpr double kBlockedRecheck = 0.25;
// One gun's pool never grows past this; the oldest bullet is taken back.
constexpr size_t kMaxPooled = 64;
// The sight line from the muzzle: the second ray is past the own body.
constexpr int kMuzzleRays = 2;

// A setting out of its range is a level designer's slip: it is said once,
// and the gun goes on with a value that works.
void settle(const SquadGun& gun, const char* name, float& value, float lowest, float fallback) {
    // The comparison alone turns away NaN; isfinite also turns away infinity, which as a pause
    // would put the next event out of reach for good.
    if (std::isfinite(value) && value >= lowest) return;
    Log::warning("squad gun on \"{}\": {} {} refused; {} it is", gun.gameObject().name(), name, value, fallback);
    value = fallback;
}
void settle(const SquadGun& gun, const char* name, int& value, int lowest, int fallback) {
    if (value >= lowest) return;
    Log::warning("squad gun on \"{}\": {} {} refused; {} it is", gun.gameObject().name(), name, value, fallback);
    value = fallback;
}
}  // namespace

ENGINE_CLASS_TABLE(SquadGun, b.field("shotsPerBurst", &SquadGun::shotsPerBurst)
                                 .field("burstsPerVolley", &SquadGun::burstsPerVolley)
                                 .field("timeBetweenShots", &SquadGun::timeBetweenShots)
                                 .field("timeBetweenBursts", &SquadGun::timeBetweenBursts)
                                 .field("timeBetweenVolleys", &SquadGun::timeBetweenVolleys)
                                 .field("magazineSize", &SquadGun::magazineSize)
                                 .field("reloadTime", &SquadGun::reloadTime)
                                 .field("spread", &SquadGun::spread)
                                 .field("range", &SquadGun::range)
                                 .field("aimTolerance", &SquadGun::aimTolerance)
                                 .field("reactionTime", &SquadGun::reactionTime)
                                 .field("muzzle", &SquadGun::muzzle)
                                 .field("brain", &SquadGun::brain)
                                 .field("aim", &SquadGun::aim)
                                 .field("shooter", &SquadGun::shooter)
                                 .field("bulletTemplate", &SquadGun::bulletTemplate)
                                 .field("bulletDamage", &SquadGun::bulletDamage)
                                 .field("bulletPoolSize", &SquadGun::bulletPoolSize)
                                 .field("grenadeTemplate", &SquadGun::grenadeTemplate)
                                 .field("grenades", &SquadGun::grenades)
                                 .field("grenadeChance", &SquadGun::grenadeChance)
                                 .field("grenadeCooldown", &SquadGun::grenadeCooldown)
                                 .field("grenadeMinDistance", &SquadGun::grenadeMinDistance)
                                 .field("grenadeMaxDistance", &SquadGun::grenadeMaxDistance)
                                 .field("grenadeFlightTime", &SquadGun::grenadeFlightTime)
                                 .field("grenadeHand", &SquadGun::grenadeHand)
                                 .field("grenadesAllowed", &SquadGun::grenadesAllowed)
                                 .op("ShotsFired", &SquadGun::ShotsFired)
                                 .op("BurstsFired", &SquadGun::BurstsFired)
                                 .op("VolleysFired", &SquadGun::VolleysFired)
                                 .op("Reloads", &SquadGun::Reloads)
                                 .op("GrenadesThrown", &SquadGun::GrenadesThrown)
                                 .op("RoundsLeft", &SquadGun::RoundsLeft)
                                 .op("IsFiring", &SquadGun::IsFiring)
                                 .op("IsReloading", &SquadGun::IsReloading))

void SquadGun::onCreate() {
    if (!brain) brain = gameObject().getComponentInParent<SquadBrain>();
    if (!aim) aim = gameObject().getComponentInParent<SquadAimRotation>();
    settle(*this, "shotsPerBurst", shotsPerBurst, 1, 1);
    settle(*this, "burstsPerVolley", burstsPerVolley, 1, 1);
    settle(*this, "magazineSize", magazineSize, 1, 1);
    settle(*this, "bulletPoolSize", bulletPoolSize, 0, 0);
    settle(*this, "grenades", grenades, 0, 0);
    // Zero is accepted for the pauses. Events then share one due time, and the cap in onFrame
    // keeps them from all firing in a single frame.
    settle(*this, "timeBetweenShots", timeBetweenShots, 0, 0.1f);
    settle(*this, "timeBetweenBursts", timeBetweenBursts, 0, 0.4f);
    settle(*this, "timeBetweenVolleys", timeBetweenVolleys, 0, 1.5f);
    settle(*this, "reloadTime", reloadTime, 0, 2);
    settle(*this, "spread", spread, 0, 0);
    settle(*this, "grenadeCooldown", grenadeCooldown, 0, 8);
    settle(*this, "grenadeFlightTime", grenadeFlightTime, 0, 1.2f);
    // Loaded after the checks, so a magazineSize of 0 has already become 1 here.
    rounds_ = magazineSize;
    grenadesLeft_ = grenades;
    bulletPoolSize = std::min(bulletPoolSize, int(kMaxPooled));
}

void SquadGun::onFirstRun() {
    // Made now rather than at the first shot, so a firefight allocates
    // nothing once it has begun.
    bullets_.reserve(kMaxPooled);
    while (int(bullets_.size()) < bulletPoolSize) addToPool(bullets_, bulletTemplate, "SquadBullet");
    next_ = world().time();
}

// Only a gun in Ready is moved up to the present. A reload keeps its due time, so one that ran out
// while the gun was off completes on the first frame back.
void SquadGun::onEnable() {
    // Back from a pause or a death: what fell due while it was off starts over now.
    if (world().time() > next_ && phase_ == Phase::Ready) next_ = world().time();
}

void SquadGun::onDisable() {
    // Closing the volley sends OnVolley(false), so an effect begun by OnVolley(true) is told to
    // stop. The gun is left in Ready and later opens a fresh volley instead of resuming this one.
    if (phase_ == Phase::Firing) endVolley(world().time());
}

// The pooled objects belong to the gun and go with it, bullets in flight included. A grenade
// already thrown, flying or lying with its fuse running, is left in the world to go off.
void SquadGun::onDestroy() {
    for (const Ref<SquadBullet>& b : bullets_)
        if (SquadBullet* bullet = b.get()) world().destroy(bullet->gameObject());
    for (const Ref<SquadGrenade>& g : grenadePool_)
        if (SquadGrenade* grenade = g.get(); grenade && !grenade->Live()) world().destroy(grenade->gameObject());
}

Vector3 SquadGun::muzzlePosition() const {
    if (GameObject* m = muzzle.get()) return m->transform().position();
    return transform().position();
}

Component* SquadGun::shooterComponent() {
    if (Component* s = shooter.get()) return s;
    return this;
}

// The checks run from cheap to costly, with the ray cast last. `blocked` is set only when that ray
// fails, which lets onFrame tell a covered muzzle from having no target and look again less often.
SquadTarget* SquadGun::engageable(SquadController* squads, bool& blocked) {
    blocked = false;
    SquadBrain* b = brain.get();
    SquadTarget* t = b ? b->currentTarget() : nullptr;
    if (!squads || !t || !t->alive || !b->targetInSight()) return nullptr;
    if (world().time() - b->targetSpottedAt() < double(reactionTime)) return nullptr;
    const Vector3 from = muzzlePosition();
    const Vector3 to = t->aimPosition();
    const Vector3 way = to - from;
    // Squares are compared to spare a root: a range of 150 gives a limit of 22500. The negated
    // form also refuses a distance that is NaN.
    if (!(glm::dot(way, way) <= range * range)) return nullptr;
    // A missing or switched-off aim does not hold fire; only an active one has to be within
    // tolerance.
    if (const SquadAimRotation* a = aim.get(); a && a->isActiveAndEnabled() && !(a->aimError() <= aimTolerance))
        return nullptr;
    int rays = 0;
    if (!squads->lineOfSight(from, to, &t->transform().root().gameObject(), &transform().root().gameObject(), rays,
                             kMuzzleRays)) {
        blocked = true;
        return nullptr;
    }
    return t;
}

void SquadGun::onFrame() {
    const double now = world().time();
    const double frameStart = now - world().deltaTime();
    SquadController* squads = SquadController::of(world());
    // One frame may hold several events. With shots due at 10.0, 10.1 and 10.2 and the frame
    // ending at 10.25, three are fired and next_ is left at 10.3. Shots of a volley beyond the cap
    // stay due for the next frame.
    for (int i = 0; i < kMaxEventsPerFrame && next_ <= now + kClockSlack; ++i) {
        if (phase_ == Phase::Reloading) {
            // next_ is left as it is, so the following volley is dated from the end of the reload
            // and may open in this same pass.
            rounds_ = magazineSize;
            phase_ = Phase::Ready;
            continue;
        }
        if (phase_ == Phase::Ready) {
            bool blocked = false;
            SquadTarget* t = engageable(squads, blocked);
            if (!t) {
                // With no target next_ follows the clock, so idle time does not pile up as shots
                // owed and the search is repeated next frame.
                next_ = blocked ? now + kBlockedRecheck : now;
                return;
            }
            // On schedule it opens fire on time; after a wait, now.
            if (next_ < frameStart) next_ = now;
            // The state is complete before OnVolley and fireOne run. An override already sees
            // IsFiring() as true, and fireOne may end the volley at once when it spends the last
            // round, so phase_ must not be set again after it.
            phase_ = Phase::Firing;
            shotInBurst_ = burstInVolley_ = 0;
            target_ = t;
            ++volleysFired_;
            OnVolley(true);
            fireOne(*t);
            continue;
        }
        // Firing: every burst looks again; the shots of one burst go where
        // the brain still has its target.
        SquadTarget* t = target_.get();
        // A zero count here means a later burst of the volley, since the first shot is fired from
        // the Ready branch. The full check must then find the same target; a change of target ends
        // the volley. Within a burst no ray is cast, so an enemy ducking behind cover still draws
        // the remaining shots.
        if (shotInBurst_ == 0) {
            bool blocked = false;
            SquadTarget* seen = engageable(squads, blocked);
            t = seen == t ? t : nullptr;
        } else if (t && (!t->alive || !brain || brain->currentTarget() != t)) {
            t = nullptr;
        }
        if (!t) {
            endVolley(next_);
            phase_ = Phase::Ready;
            // A volley broken off waits a burst pause, not a volley pause. A shot due at 20.0 with
            // a pause of 0.4 gives 20.4, or the present time if that has already passed.
            next_ = std::max(next_ + double(timeBetweenBursts), now);
            return;
        }
        fireOne(*t);
    }
}

void SquadGun::fireOne(SquadTarget& target) {
    const Vector3 origin = muzzlePosition();
    Vector3 direction = math::normalized(target.aimPosition() - origin);
    if (spread > 0 && glm::dot(direction, direction) > 0) {
        // The tangent turns the half-angle into a radius around the tip of the unit direction: 1.5
        // degrees gives about 0.026. The cap at 89 keeps clear of 90, where the tangent has no
        // finite value.
        const float wobble = std::tan(glm::radians(std::min(spread, 89.f)));
        direction = math::normalized(direction + Random::insideUnitSphere() * wobble);
    }
    // A muzzle exactly on the aim point gives no direction. No bullet leaves then, but the round
    // is still spent and the schedule moves on.
    if (glm::dot(direction, direction) > 0) Shoot(origin, direction);
    --rounds_;
    ++shotsFired_;
    ++shotInBurst_;
    // Pauses are counted from when the shot was due, not from the frame that fired it, so the rate
    // of fire does not drift with the frame rate.
    const double at = next_;
    // An empty magazine is tested first and overrides the end of a burst or volley. With 30 rounds
    // and 6 shots a volley, the 30th shot ends the fifth volley, and the reload takes the place of
    // the volley pause.
    if (rounds_ <= 0) {
        ++burstsFired_;
        // endVolley sets phase_ to Ready, so Reloading has to be set after it.
        endVolley(at);
        maybeThrowGrenade(at);
        phase_ = Phase::Reloading;
        ++reloads_;
        next_ = at + double(reloadTime);
    } else if (shotInBurst_ >= shotsPerBurst) {
        ++burstsFired_;
        shotInBurst_ = 0;
        if (++burstInVolley_ >= burstsPerVolley) {
            endVolley(at);
            maybeThrowGrenade(at);
            phase_ = Phase::Ready;
            // With the default settings a volley opened at 0 fires at 0, 0.1, 0.2, 0.6, 0.7 and
            // 0.8, and the next is due at 2.3.
            next_ = at + double(timeBetweenVolleys);
        } else {
            next_ = at + double(timeBetweenBursts);
        }
    } else {
        next_ = at + double(timeBetweenShots);
    }
}

// target_ is left in place, because maybeThrowGrenade reads it straight afterwards.
void SquadGun::endVolley(double /*at*/) {
    shotInBurst_ = burstInVolley_ = 0;
    phase_ = Phase::Ready;
    OnVolley(false);
}

void SquadGun::maybeThrowGrenade(double at) {
    if (grenadesLeft_ <= 0 || at < nextGrenade_) return;
    SquadTarget* t = target_.get();
    if (!t || !t->alive) return;
    const Vector3 hand = grenadeHand ? grenadeHand->transform().position() : muzzlePosition();
    // At the feet: a grenade is rolled to where the enemy stands.
    const Vector3 aimAt = t->transform().position();
    const float d = glm::distance(hand, aimAt);
    if (!(d >= grenadeMinDistance && d <= grenadeMaxDistance)) return;
    if (!MayThrowGrenade()) return;
    // The game's one generator is drawn only when the odds are a real choice.
    if (!(grenadeChance >= 1 || (grenadeChance > 0 && Random::value() < grenadeChance))) return;
    SquadGrenade* g = TakeGrenade();
    if (!g) return;
    // Both are set before Throw, since the grenade's flight compares what it hits with throwerRoot
    // to pass through the soldier's own body.
    g->thrower = shooterComponent();
    g->throwerRoot = &transform().root().gameObject();
    // A refused throw costs neither a grenade nor the cooldown, and the grenade has switched
    // itself off again.
    if (!g->Throw(hand, aimAt, grenadeFlightTime)) return;
    --grenadesLeft_;
    ++grenadesThrown_;
    nextGrenade_ = at + double(grenadeCooldown);
}

void SquadGun::Shoot(const Vector3& origin, const Vector3& direction) {
    if (SquadBullet* bullet = TakeBullet()) Launch(*bullet, origin, direction);
}

void SquadGun::Launch(SquadBullet& bullet, const Vector3& origin, const Vector3& direction) {
    // A pooled bullet still carries the values of its last flight, so they are written again for
    // each launch. Without a controller hitMask stays as it was.
    bullet.damage = bulletDamage;
    if (SquadController* squads = SquadController::of(world())) bullet.hitMask = squads->targetLayerMask;
    bullet.shooter = shooterComponent();
    bullet.shooterRoot = &transform().root().gameObject();
    bullet.Launch(origin, direction);
}

SquadBullet* SquadGun::TakeBullet() {
    if (SquadBullet* b = fromPool(bullets_, bulletTemplate, "SquadBullet")) return b;
    // All of the pool in flight at once: the oldest is taken back.
    if (bullets_.empty()) return nullptr;
    // No slot is empty here, because fromPool refills an emptied one before it gives up. The
    // cursor moves on each time, so successive shots take back different bullets. The one returned
    // is still switched on.
    bulletCursor_ = (bulletCursor_ + 1) % bullets_.size();
    return bullets_[bulletCursor_].get();
}

SquadGrenade* SquadGun::TakeGrenade() { return fromPool(grenadePool_, grenadeTemplate, "SquadGrenade"); }

template <class T>
T* SquadGun::fromPool(std::vector<Ref<T>>& pool, const std::string& templateName, const char* bareName) {
    // A free item is preferred to filling a slot whose object was destroyed, and that to growing
    // the pool. Taking an item does not mark it: it counts as free until its launch switches it
    // on, so it must be launched before the next one is taken.
    Ref<T>* emptySlot = nullptr;
    for (Ref<T>& r : pool) {
        T* item = r.get();
        if (!item) emptySlot = &r;
        // Put away: switched off.
        else if (!item->enabled()) return item;
    }
    if (!emptySlot && pool.size() >= kMaxPooled) return nullptr;
    return addToPool(pool, templateName, bareName, emptySlot);
}

template <class T>
T* SquadGun::addToPool(std::vector<Ref<T>>& pool, const std::string& templateName, const char* bareName, Ref<T>* slot) {
    GameObject* made = templateName.empty() ? nullptr : world().instantiate(templateName);
    T* item = made ? made->getComponent<T>() : nullptr;
    if (made && !item) {
        Log::warning("squad gun on \"{}\": template \"{}\" has no {}; a bare one is used", gameObject().name(),
                     templateName, T::staticClassInfo().name());
        // The object made from the template is of no use without the component and would otherwise
        // stay in the world.
        world().destroy(*made);
    }
    if (!item) item = world().createObject(bareName).addComponent<T>();
    // Being off is the pool's only sign of a free item; left on, a new one would pass for one in
    // flight.
    item->setEnabled(false);
    if (slot) *slot = item;
    else pool.emplace_back(item);
    return item;
}

}  // namespace engine
