#include "player/Finalbullet.h"

#include <algorithm>

#include "enemies/HitBox.h"
#include "enemies/SoldierHealth.h"
#include "mission/UIcontrol.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "player/Poolmanager.h"
#include "player/playercontroller.h"
#include "state/Upgradepage.h"

engine::Vector3 Finalbullet::Finalcharacterpos;
engine::Vector3 Finalbullet::Finalcampos;
engine::Vector3 Finalbullet::Finalcamrot;
engine::Ref<engine::GameObject> Finalbullet::Hitobj;
bool Finalbullet::IsFinalBullet = false;

namespace {
ENGINE_STATIC_FIELD(Finalbullet, Finalcharacterpos);
ENGINE_STATIC_FIELD(Finalbullet, Finalcampos);
ENGINE_STATIC_FIELD(Finalbullet, Finalcamrot);
ENGINE_STATIC_FIELD(Finalbullet, Hitobj);
ENGINE_STATIC_FIELD(Finalbullet, IsFinalBullet);

constexpr float kStartFieldOfView = 15;
constexpr float kWidestFieldOfView = 80;
constexpr float kLookAhead = 0.5f;
constexpr float kSpinPerStep = 50;
constexpr float kPush = 50;
constexpr float kArrivalToComplete = 3;

// A bullet that shoots past the head it homes in on by a hair cannot turn
// back through a box that small: fast, it would circle its victim for good.
// Passing this close is an arrival.
constexpr float kNearMiss = 1;

bool squadHitBox(const engine::GameObject& o) { return o.getComponent<HitBox>() != nullptr; }

// The stretch from `from` along `flown` went by `target` within the near
// miss, and the bullet is past it: it is moving away from its victim.
bool passedClose(const engine::Vector3& target, const engine::Vector3& from, const engine::Vector3& flown) {
    const float length2 = engine::math::sqrMagnitude(flown);
    if (length2 <= 0) return false;
    const float t = glm::dot(target - from, flown) / length2;
    if (t < 0 || t >= 1) return false;
    return engine::math::distance(target, from + flown * t) <= kNearMiss;
}
}  // namespace

void Finalbullet::onEnable() {
    if (Maincamera) Maincamera->cullingMask = 0;
    if (Weaponcamera) Weaponcamera->cullingMask = 0;
    IsFinalBullet = true;

    for (const auto& w : Allweapons)
        if (w) w->setActive(false);
    int gun = Upgradepage::Gunindexvalue;
    if (gun >= 0 && gun < static_cast<int>(Allweapons.size()) && Allweapons[gun])
        Allweapons[gun]->setActive(true);
    else if (!Allweapons.empty())
        engine::Log::warning("Finalbullet: no gun model for gun index {}", gun);

    if (!Allanimators.empty() && Allanimators[0]) Allanimators[0]->transform().setLocalScale(engine::Vector3{0});
    if (Followcamera) Followcamera->fieldOfView = kStartFieldOfView;
    if (Bulletobj) Bulletobj->isKinematic = false;
    invoke("Enablemovenow", 0.15);

    // Without a body in the scene the bullet measures from where it starts.
    engine::Vector3 from = playercontroller::Obj ? playercontroller::Obj->transform().position()
                           : Bulletobj           ? Bulletobj->transform().position()
                                                 : transform().position();
    distance = engine::math::distance(from, Finalcharacterpos);
    if (Source && !Clips.empty()) Source->playOneShot(Clips[0]);
}

void Finalbullet::onDisable() { Hitobj.reset(); }

void Finalbullet::Enablemovenow() { Movenow = true; }

void Finalbullet::onPhysicsStep() {
    if (!Movenow || !Bulletobj) return;
    engine::Transform& bullet = Bulletobj->transform();
    // Near its top speed a step carries the bullet farther than the
    // look-ahead reaches: a head could slip between two rays and the bullet
    // would circle its victim for ever. So the stretch just flown is looked
    // along too, when the last look-ahead did not cover it.
    const engine::Vector3 flown = Bulletobj->velocity() * static_cast<float>(engine::Time::fixedDeltaTime());
    const float flownLength = engine::math::magnitude(flown);

    Bulletobj->setVelocity(bullet.forward() * speed);
    // A victim closer than a unit would give a cap below the starting speed.
    speed = engine::math::clamp(speed + 0.5f, 0.5f, std::max(0.5f, distance * 0.5f));
    if (Followcamera)
        Followcamera->fieldOfView =
            engine::math::clamp(Followcamera->fieldOfView + 0.5f, kStartFieldOfView, kWidestFieldOfView);
    if (Bullettransform) Bullettransform->transform().rotate(engine::Vector3{0, 0, kSpinPerStep});

    const bool ahead = engine::Physics::raycast(bullet.position(), bullet.forward(), kLookAhead, engine::Physics::kAllLayers, hit);
    if (ahead || (flownLength > kLookAhead && engine::Physics::raycast(bullet.position() - flown, flown / flownLength, flownLength,
                                                                      engine::Physics::kAllLayers, hit))) {
        if (Lookcharacternow) return;
        if (engine::GameObject* struck = hit.gameObject.get()) arrive(*struck, hit.point);
    }
    if (!Lookcharacternow && Hitobj && passedClose(Hitobj->transform().position(), bullet.position() - flown, flown))
        arrive(*Hitobj, Hitobj->transform().position());

    if (Hitobj) {
        engine::Vector3 to = Hitobj->transform().position() - bullet.position();
        if (engine::math::sqrMagnitude(to) > 0) {
            currentdir = engine::math::normalized(to);
            bullet.setRotation(engine::math::nlerp(bullet.rotation(), engine::math::lookRotation(currentdir),
                                                   2.0f * static_cast<float>(engine::Time::deltaTime())));
        }
    }
}

void Finalbullet::onTriggerEnter(engine::Collider& other) {
    if (Lookcharacternow || !Bulletobj) return;
    engine::GameObject& struck = other.gameObject();
    if (!squadHitBox(struck)) return;
    // No ray hit belongs to this arrival: the impact shows where the bullet is.
    arrive(struck, Bulletobj->transform().position());
}

void Finalbullet::arrive(engine::GameObject& struck, const engine::Vector3& effectPoint) {
    engine::Vector3 along = Bulletobj->transform().forward();
    if (HitBox* box = struck.getComponent<HitBox>()) {
        // The death check releases the rag-doll first; a still kinematic part would ignore the push.
        if (SoldierHealth* soldier = box->soldierHealth()) soldier->Deathcheck();
        else if (engine::SquadHealth* health = box->health.get()) health->Die();
        engine::Rigidbody* part = struck.getComponent<engine::Rigidbody>();
        if (!part) part = struck.getComponentInParent<engine::Rigidbody>();
        if (part) part->addForce(along * kPush, engine::ForceMode::Impulse);
    }

    Bulletobj->isKinematic = true;
    Bulletobj->setVelocity(engine::Vector3{0});
    Lookcharacternow = true;
    Characterobj = &struck;
    if (Bullettransform) Bullettransform->setActive(false);

    if (Poolmanager* pool = Poolmanager::Obj.get()) {
        if (auto effect = pool->GetPoolobject(pool->GetEffectIndex(EffectType::hiteffect)))
            effect->transform().setPosition(effectPoint);
    }
    if (Source && Clips.size() > 1) Source->playOneShot(Clips[1]);
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->invoke("ShowLevelComplete", kArrivalToComplete);
}

void Finalbullet::onLateFrame() {
    if (!Followcamera) return;
    engine::Transform& cam = Followcamera->transform();
    if (Lookcharacternow) {
        if (Characterobj) cam.lookAt(Characterobj->transform().position());
    } else if (Bulletobj) {
        cam.lookAt(Bulletobj->transform().position());
    }
}

ENGINE_CLASS_TABLE(Finalbullet, b.field("Bulletobj", &Finalbullet::Bulletobj)
                                    .field("Maincamera", &Finalbullet::Maincamera)
                                    .field("Weaponcamera", &Finalbullet::Weaponcamera)
                                    .field("Followcamera", &Finalbullet::Followcamera)
                                    .field("Bullettransform", &Finalbullet::Bullettransform)
                                    .field("Allanimators", &Finalbullet::Allanimators)
                                    .field("Lookcharacternow", &Finalbullet::Lookcharacternow)
                                    .field("Movenow", &Finalbullet::Movenow)
                                    .field("speed", &Finalbullet::speed)
                                    .field("distance", &Finalbullet::distance)
                                    .field("Clips", &Finalbullet::Clips)
                                    .field("Source", &Finalbullet::Source)
                                    .field("Allweapons", &Finalbullet::Allweapons)
                                    .field("currentdir", &Finalbullet::currentdir)
                                    .field("Characterobj", &Finalbullet::Characterobj)
                                    .op("Enablemovenow", &Finalbullet::Enablemovenow))
