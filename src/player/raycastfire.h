#pragma once
// The shot resolver. It sits on the rifle's ray origin, whose forward axis is
// the line of fire, and decides what each shot of the player's rifle hits:
// a head, the body of a scripted soldier or the helicopter, a squad soldier's
// hit box, a civilian, a bonus board, a balloon or plain scenery. It applies
// the damage or tells the hit object, spawns blood, decals and dust, counts
// head-shots and bonus coins on the mission controller and records the last
// enemy hit for the kill camera. Every frame its centre ray colours the
// crosshair and shows the label of the character under it.
//

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"

namespace engine {
class Camera;
}  // namespace engine

class HitBox;
class UIcontrol;
class playercontroller;

class raycastfire : public engine::Component {
    ENGINE_COMPONENT(raycastfire, engine::Component)
public:
    // The resolver of the loaded level.
    static engine::Ref<raycastfire> _instance;
    // A shot was fired a moment ago.
    static bool IsShooting;

    // ---- handed over by the rifle; the hit test itself uses fixed values -----------
    float force = 500;
    float damage = 50;
    float range = 100;
    int projectilecount = 1;
    float inaccuracy = 0.1f;  // the sniper shot has no spread

    // ---- templates by name (scene data) --------------------------------------------------
    std::string impactnormal;          // bullet-hole decal
    std::string impactnormalparticle;  // impact dust
    std::string BloodPart2;            // blood; not pooled, it removes itself

    // The camera whose centre ray drives the crosshair.
    engine::Ref<engine::Camera> Cam;

    // Made once when the resolver first runs; an object returns to its pool by
    // deactivating itself.
    std::vector<engine::Ref<engine::GameObject>> Allbulletshots;
    std::vector<engine::Ref<engine::GameObject>> Allbulletimpactparticle;

    // The chosen gun's damage, from the player body.
    int Damagevalue = 10;
    engine::Ref<UIcontrol> _UIcontrolref;
    engine::Ref<playercontroller> _playercontrollerref;
    // Every layer but 9: what lies there is never hit by the player's rays.
    uint32_t _layermask = 0;
    // The IsShooting timer.
    float timeval = 0;
    float Maxtimeval = 0;
    // The last shot's hit and the last centre-ray hit.
    engine::RaycastHit hit;
    engine::RaycastHit Updatehit;

    void onCreate() override;
    void onFirstRun() override;
    void onFrame() override;

    // ---- operations ---------------------------------------------------------------------
    // One shot: `projectilecount` rays, then the IsShooting timer.
    void fire();
    // One ray along the line of fire.
    void firebullet();

private:
    void resolveHit();
    void centreRayFeedback();
    void runShootingTimer();
    void spawnBlood(const engine::RaycastHit& at) const;
    void placeHelicopterHit(const engine::RaycastHit& at) const;
    void hitSquadSoldier(engine::GameObject& hitObject);
    // Twice the gun's damage, pushed along the line of fire; no shooter, and
    // the player's shot, as every shot of the rifle is.
    void ApplySquadDamage(HitBox& box);
    void hitBalloon(engine::GameObject& hitObject);
    UIcontrol* missionController() const;
};
