#pragma once
// A soldier's gun: a firing cycle of volleys, each of `burstsPerVolley`
// bursts of `shotsPerBurst` shots, a pause between bursts and a longer one
// between volleys, and a reload when the magazine runs dry. It fires only
// while its brain has the target in sight at its last look and a sight line
// from the muzzle, on the scene's target mask, reaches the target; the line
// is checked at the start of every burst rather than every shot, which keeps
// a firefight of many soldiers within a few rays a frame. All timing is on
// the game clock: a paused game fires nothing and loses no shot.
//
// At the end of a volley it may throw a grenade at its target, with
// `grenadeChance` odds, when MayThrowGrenade() allows it.
//
// A game changes what a shot is without the package knowing its rules:
// Shoot() is virtual (a ray on the player before the bullet, say), and so
// are TakeBullet() and TakeGrenade(), where bullets and grenades come from
// (the game's own effect pool). Left alone they come from the gun's own pool,
// filled when it first runs, so steady firing allocates nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class SquadAimRotation;
class SquadBrain;
class SquadBullet;
class SquadController;
class SquadGrenade;
class SquadTarget;

class SquadGun : public Component {
    ENGINE_COMPONENT(SquadGun, Component)
public:
    // ---- the firing cycle, seconds ---------------------------------------------------
    int shotsPerBurst = 3;
    int burstsPerVolley = 2;
    float timeBetweenShots = 0.1f;
    float timeBetweenBursts = 0.4f;
    float timeBetweenVolleys = 1.5f;
    int magazineSize = 30;
    float reloadTime = 2;
    // Half-angle of the cone a shot may stray in, degrees.
    float spread = 1.5f;
    // It opens fire on targets within this distance only.
    float range = 150;
    // Degrees its aim may still be off and it fires (with an aim set).
    float aimTolerance = 10;
    // Seconds from first seeing a target to the first shot at it: nobody
    // fires the instant a face appears.
    float reactionTime = 0;

    // Where shots leave and which way: this object when empty.
    Ref<GameObject> muzzle;
    // Found on this object or above it when created, if not set.
    Ref<SquadBrain> brain;
    Ref<SquadAimRotation> aim;
    // Handed to every bullet and grenade as who fired; the gun itself when empty.
    Ref<Component> shooter;

    // ---- bullets --------------------------------------------------------------------
    // The registered template a bullet is made from; a bare bullet when empty.
    std::string bulletTemplate;
    float bulletDamage = 5;
    // Bullets made when it first runs; the pool grows past it only when all
    // are in flight at once.
    int bulletPoolSize = 8;

    // ---- grenades -------------------------------------------------------------------
    std::string grenadeTemplate;
    int grenades = 2;
    float grenadeChance = 0.3f;
    float grenadeCooldown = 8;
    float grenadeMinDistance = 8;
    float grenadeMaxDistance = 30;
    float grenadeFlightTime = 1.2f;
    // Where a grenade leaves the hand: the muzzle when empty.
    Ref<GameObject> grenadeHand;
    // Whether grenades may be thrown at all; MayThrowGrenade() reads it.
    bool grenadesAllowed = true;

    // ---- what it did ----------------------------------------------------------------
    int ShotsFired() const { return shotsFired_; }
    int BurstsFired() const { return burstsFired_; }
    int VolleysFired() const { return volleysFired_; }
    int Reloads() const { return reloads_; }
    int GrenadesThrown() const { return grenadesThrown_; }
    int RoundsLeft() const { return rounds_; }
    bool IsFiring() const { return phase_ == Phase::Firing; }
    bool IsReloading() const { return phase_ == Phase::Reloading; }

    void onCreate() override;
    void onFirstRun() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onFrame() override;

protected:
    // One shot from `origin` along `direction` (unit, spread included). The
    // default fires a bullet from TakeBullet().
    virtual void Shoot(const Vector3& origin, const Vector3& direction);
    // A bullet ready to launch, or null when there is none to be had.
    virtual SquadBullet* TakeBullet();
    virtual SquadGrenade* TakeGrenade();
    // The game's permission, asked before the odds are drawn.
    virtual bool MayThrowGrenade() { return grenadesAllowed; }
    // A volley starts (true) or ends (false): a game shows its muzzle effects here.
    virtual void OnVolley(bool /*started*/) {}

    // The bullet as the package fires it: damage, mask, shooter, then away.
    void Launch(SquadBullet& bullet, const Vector3& origin, const Vector3& direction);
    Vector3 muzzlePosition() const;
    Component* shooterComponent();

private:
    enum class Phase { Ready, Firing, Reloading };

    // The target it may fire at now, or null.
    // `blocked`: in the brain's sight, but not from the muzzle.
    SquadTarget* engageable(SquadController* squads, bool& blocked);
    void fireOne(SquadTarget& target);
    void endVolley(double at);
    void maybeThrowGrenade(double at);
    template <class T>
    T* fromPool(std::vector<Ref<T>>& pool, const std::string& templateName, const char* bareName);
    // A new one, put away, in `slot` (an emptied place in the pool) or at its end.
    template <class T>
    T* addToPool(std::vector<Ref<T>>& pool, const std::string& templateName, const char* bareName,
                 Ref<T>* slot = nullptr);

    Phase phase_ = Phase::Ready;
    Ref<SquadTarget> target_;
    double next_ = 0;
    int rounds_ = 0;
    int shotInBurst_ = 0;
    int burstInVolley_ = 0;
    double nextGrenade_ = 0;
    int grenadesLeft_ = 0;

    int shotsFired_ = 0;
    int burstsFired_ = 0;
    int volleysFired_ = 0;
    int reloads_ = 0;
    int grenadesThrown_ = 0;

    std::vector<Ref<SquadBullet>> bullets_;
    std::vector<Ref<SquadGrenade>> grenadePool_;
    size_t bulletCursor_ = 0;
};

}  // namespace engine
