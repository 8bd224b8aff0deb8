/*
 * Walks the player's body, takes his damage and turns a death into a resume page or a respawn.
 * Creation settles the armed gun and its damage; the first run fetches the mission controller,
 * joystick and squad target. From then on the physics step reads input, opens the capsule, moves
 * it and, outside scripted walking, closes it again, while the late frame places the minimap and
 * tells the soldiers whether he may be hunted. DamagePlayer() leads to die(), and the flags IsDead
 * and Finalbulletnow turn further damage away.
 */
#include "player/playercontroller.h"

#include <cmath>
#include <string>

#include "menus/LevelselectionPage.h"
#include "menus/Menupage.h"
#include "mission/UIcontrol.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/squad/SquadTarget.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "player/Virtualjoystick.h"
#include "player/raycastfire.h"
#include "state/LayersAndTags.h"
#include "enemies/Teammodehandler.h"

using engine::Vector3;

engine::Ref<playercontroller> playercontroller::Obj;
int playercontroller::Gunindexvalue = 0;

namespace {
ENGINE_STATIC_FIELD(playercontroller, Obj);
ENGINE_STATIC_FIELD(playercontroller, Gunindexvalue);

// The gun the two bonus levels hand out, whatever the shop chose.
constexpr int kBonusGun = 11;
// Zoomed, crouched or just fired: the body walks, it does not run.
constexpr float kSlowSpeed = 6;
constexpr float kAutoWalkTop = 8;
constexpr float kAutoWalkGain = 4.5f;
// Deaths one solo mission forgives through the resume page.
constexpr int kResumesPerMission = 5;
constexpr int kOutOfHealth = 3;

// Level setup maps career levels 3 and 7 to 100 and 200 when it first runs;
// a retry of the bonus level starts with the mapped number already set.
bool bonusLevelArmed() {
    const int level = LevelselectionPage::CurrentLevel;
    return ((level == 3 || level == 100) && engine::Prefs::getInt("BonusLevel_3") == 1) ||
           ((level == 7 || level == 200) && engine::Prefs::getInt("BonusLevel_7") == 1);
}

// The upper bound of the range is exclusive, so three clips give index 0, 1 or 2. An empty list
// has to leave first, as there would be no element to index.
void playRandom(engine::AudioSource& source, const std::vector<engine::AudioClip>& clips) {
    if (clips.empty()) return;
    source.setClip(clips[size_t(engine::Random::range(0, int(clips.size())))]);
    source.play();
}
}  // namespace

ENGINE_CLASS_TABLE(playercontroller,
                   b.field("mycamera", &playercontroller::mycamera)
                       .field("reference", &playercontroller::reference)
                       .field("jumpHeight", &playercontroller::jumpHeight)
                       .field("jumpinterval", &playercontroller::jumpinterval)
                       .field("nextjump", &playercontroller::nextjump)
                       .field("hitpoints", &playercontroller::hitpoints)
                       .field("stepinterval", &playercontroller::stepinterval)
                       .field("nextstep", &playercontroller::nextstep)
                       .field("gravity", &playercontroller::gravity)
                       .field("speed", &playercontroller::speed)
                       .field("runspeed", &playercontroller::runspeed)
                       .field("dampTime", &playercontroller::dampTime)
                       .field("footSounds", &playercontroller::footSounds)
                       .field("Jumpsounds", &playercontroller::Jumpsounds)
                       .field("Hurtsounds", &playercontroller::Hurtsounds)
                       .field("forward", &playercontroller::forward)
                       .field("right", &playercontroller::right)
                       .field("moveDirection", &playercontroller::moveDirection)
                       .field("weaponRoot", &playercontroller::weaponRoot)
                       .field("isenabled", &playercontroller::isenabled)
                       .field("myAudioSource", &playercontroller::myAudioSource)
                       .field("Hurtsoundsource", &playercontroller::Hurtsoundsource)
                       .field("mb_AutoMove", &playercontroller::mb_AutoMove)
                       .field("_Joystickinput", &playercontroller::_Joystickinput)
                       .field("Finalbulletnow", &playercontroller::Finalbulletnow)
                       .field("IsDead", &playercontroller::IsDead)
                       .field("Lookobj", &playercontroller::Lookobj)
                       .field("Playercamanim", &playercontroller::Playercamanim)
                       .field("_UIcontrolref", &playercontroller::_UIcontrolref)
                       .field("Allguns", &playercontroller::Allguns)
                       .field("MapCamera", &playercontroller::MapCamera)
                       .field("Mapset", &playercontroller::Mapset)
                       .field("WeaponDamagevalues", &playercontroller::WeaponDamagevalues)
                       .field("Assignweapondamagevalue", &playercontroller::Assignweapondamagevalue)
                       .field("SnowEffect", &playercontroller::SnowEffect)
                       .field("Initialpos", &playercontroller::Initialpos)
                       .field("pos", &playercontroller::pos)
                       .field("rot", &playercontroller::rot)
                       .field("Mapiconpos", &playercontroller::Mapiconpos)
                       .field("Mapiconrot", &playercontroller::Mapiconrot)
                       .field("animator", &playercontroller::animator)
                       .field("targetDirection", &playercontroller::targetDirection)
                       .field("controller", &playercontroller::controller)
                       .field("hor", &playercontroller::hor)
                       .field("ver", &playercontroller::ver)
                       .field("_walkspeed", &playercontroller::_walkspeed)
                       .field("Finalset", &playercontroller::Finalset)
                       .op("DamagePlayer", &playercontroller::DamagePlayer)
                       .op("Enablefinalbulletnow", &playercontroller::Enablefinalbulletnow)
                       .op("Storepos", &playercontroller::Storepos))

// ---- start ------------------------------------------------------------------------------

void playercontroller::onCreate() {
    if (SnowEffect) SnowEffect->setActive(world().scenes().activeSceneName() == "Theme_3");
    reference = &world().createObject(gameObject().name() + " reference");
    controller = getComponent<engine::CharacterController>();
    if (!animator && weaponRoot) animator = weaponRoot->getComponent<engine::Animator>();
    Obj = this;

    // Has to come before the index is read. It writes the static itself, so 11 stays the chosen
    // gun after this level until something sets the index again.
    if (bonusLevelArmed()) Gunindexvalue = kBonusGun;
    const int gun = Gunindexvalue;
    if (gun >= 0 && gun < int(Allguns.size()) && Allguns[size_t(gun)]) {
        Allguns[size_t(gun)]->setActive(true);
    } else {
        engine::Log::error("player has no gun object for gun index {}", gun);
    }
    // Checked apart from the gun because the two lists may differ in length.
    // raycastfire::onFirstRun() copies the result once, so it has to be settled during creation.
    if (gun >= 0 && gun < int(WeaponDamagevalues.size())) {
        Assignweapondamagevalue = WeaponDamagevalues[size_t(gun)];
    } else {
        engine::Log::error("player has no damage value for gun index {}; its shots do no damage", gun);
        Assignweapondamagevalue = 0;
    }
}

void playercontroller::onFirstRun() {
    _UIcontrolref = UIcontrol::Obj;
    // The minimap follows the player in position only, never in his turns.
    if (MapCamera) MapCamera->transform().setParent(nullptr);
    if (Mapset) Mapset->transform().setParent(nullptr);

    const int level = LevelselectionPage::CurrentLevel;
    // Levels other than 1, 2, 3 and 6 keep the hitpoints set on the component, the bonus numbers
    // 100 and 200 included.
    if (level >= 1 && level <= 3) hitpoints = 100;
    else if (level == 6) hitpoints = 110;

    if (Playercamanim) Playercamanim->setTrigger("Normalmode");
    if (Virtualjoystick::Obj) _Joystickinput = Virtualjoystick::Obj;
    invoke("Storepos", 0.5);
    squadTarget_ = getComponent<engine::SquadTarget>();
    if (squadTarget_ && !hasHitArea())
        engine::Log::warning("player \"{}\": soldiers hunt him but nothing under the body takes their shots", gameObject().name());
}

// The capsule is solid only inside the body's own step (see onPhysicsStep),
// so a soldier's shot between steps meets the body only through a solid
// collider under it.
bool playercontroller::hasHitArea() const {
    for (const engine::Collider* c : gameObject().getComponentsInChildren<engine::Collider>(true))
        if (!c->isTrigger && !c->isCharacterController()) return true;
    return false;
}

void playercontroller::Storepos() { Initialpos = transform().position(); }

engine::GameObject* playercontroller::PlayerObjectOf(engine::GameObject& struck) {
    for (engine::Transform* t = &struck.transform(); t; t = t->parent())
        if (t->gameObject().compareTag(tags::kPlayer)) return &t->gameObject();
    return nullptr;
}

// The reference taken in the first run may be empty, so the static one is asked next. Both can be
// null, hence the checks at the callers.
UIcontrol* playercontroller::missionController() const {
    if (UIcontrol* u = _UIcontrolref.get()) return u;
    return UIcontrol::Obj.get();
}

// ---- minimap ------------------------------------------------------------------------------

void playercontroller::onLateFrame() {
    // The heights 100 and 25 are world heights, not offsets from the body, so a jump moves neither
    // camera nor icon. Pitch 90 looks straight down, and the yaw is the look camera's, so the map
    // turns with the view.
    const Vector3 body = transform().position();
    const float yaw = mycamera ? mycamera->transform().eulerAngles().y : 0.0f;
    pos = {body.x, 100, body.z};
    rot = {90, yaw, 0};
    Mapiconpos = {body.x, 25, body.z};
    Mapiconrot = rot;
    if (MapCamera) MapCamera->transform().setPositionAndRotation(pos, engine::math::euler(rot));
    if (Mapset) Mapset->transform().setPositionAndRotation(Mapiconpos, engine::math::euler(Mapiconrot));
    // Soldiers hunt a player who can be hurt: not one lying dead behind the
    // resume page, nor one whose kill camera is running.
    if (engine::SquadTarget* target = squadTarget_.get()) target->alive = !IsDead && !Finalbulletnow;
}

// ---- walking ------------------------------------------------------------------------------

void playercontroller::footstep() {
    // Set before the sound checks, so a missing source or an empty list still waits out the
    // interval. stepinterval must be up to date before the call.
    nextstep = float(engine::Time::time()) + stepinterval;
    engine::AudioSource* source = myAudioSource.get();
    if (!source || footSounds.empty()) return;
    source->pitch = 0.98f + 0.1f * engine::Random::value();
    playRandom(*source, footSounds);
}

void playercontroller::onPhysicsStep() {
    const float dt = float(engine::Time::deltaTime());
    const float now = float(engine::Time::time());
    engine::CharacterController* cc = controller.get();
    engine::Animator* anim = animator.get();

    // Taking the camera's yaw without its pitch keeps forward level, so looking at the floor does
    // not slow the walk. Without a reference object the last forward stays in use.
    if (engine::GameObject* ref = reference.get()) {
        const float yaw = mycamera ? mycamera->transform().eulerAngles().y : 0.0f;
        ref->transform().setEulerAngles({0, yaw, 0});
        forward = ref->transform().forward();
    }
    // Forward turned a quarter to the right on the ground plane: (0, 0, 1) gives (1, 0, 0).
    right = {forward.z, 0, -forward.x};

    if (Virtualjoystick* stick = _Joystickinput.get()) {
        hor = stick->Horizontal();
        ver = stick->Vertical();
    } else {
        hor = engine::Input::getAxis("Horizontal");
        ver = engine::Input::getAxis("Vertical");
    }
    targetDirection = hor * right + ver * forward;

    if (isenabled && cc) {
        // The previous step may have left the capsule disabled, so it is opened before it is
        // queried or moved. Velocity and ground contact are read ahead of this step's Move() and
        // describe earlier movement.
        cc->setEnabled(true);
        const Vector3 v = cc->velocity();
        const float m = std::sqrt(v.x * v.x + v.z * v.z);
        const bool grounded = cc->isGrounded();
        if (anim) anim->setBool("grounded", grounded);
        // Faster movement shortens the gap: 6 units per second gives 0.5 seconds. At rest the
        // float division gives infinity, but the call to footstep() below needs a speed of at
        // least 0.25, where the gap is 12 seconds at most.
        stepinterval = 3 / m;

        // raycastfire holds IsShooting for 1.5 seconds after a shot. In any of these three states
        // the animator's speed is driven toward 0, although the body may still travel at 6.
        if (raycastfire::IsShooting || UIcontrol::Enablezoom || UIcontrol::CheckCrouch) {
            if (anim) anim->setFloat("speed", 0, dampTime, 1);
            speed = kSlowSpeed;
        } else {
            if (anim) anim->setFloat("speed", m, dampTime, 0.2f);
            speed = runspeed;
        }

        if (grounded) {
            const bool jumpAsked = engine::Input::getButton("Jump") || UIcontrol::CheckJump;
            // nextjump is pushed on at take-off and again in each airborne step, so a held button
            // gives one jump per landing, after a further jumpinterval on the ground.
            if (jumpAsked && now > nextjump) {
                nextjump = now + jumpinterval;
                // Used as an upward speed, not a height: with the defaults 2 and gravity 20 the
                // body rises for about 0.1 seconds and gains about 0.1 units.
                moveDirection.y = jumpHeight;
                if (anim) anim->setBool("jump", true);
            } else if (anim && anim->getBool("jump")) {
                // The animator's jump flag doubles as the memory of a jump in progress. A grounded
                // step without a new take-off plays the landing sound once and clears it; a fall
                // from a ledge does not set the flag and lands without the sound.
                if (Hurtsoundsource && !Jumpsounds.empty()) Hurtsoundsource->playOneShot(Jumpsounds[0]);
                anim->setBool("jump", false);
            }
            if (m >= 0.25f && !(myAudioSource && myAudioSource->isPlaying()) && now > nextstep) footstep();
        } else {
            moveDirection.y -= gravity * dt;
            // A jump needs a full interval on the ground after landing.
            nextjump = now + jumpinterval;
        }

        // Just x and z are replaced; y carries jump and gravity from step to step. An input of 0.5
        // straight ahead at speed 8 gives 4 units per second, which Move() receives times dt.
        moveDirection.x = targetDirection.x * speed;
        moveDirection.z = targetDirection.z * speed;
        cc->Move(moveDirection * dt);
    }

    // With mb_AutoMove on, the step continues into the scripted walk and leaves the capsule as it
    // is. That part animates and sounds the steps but moves nothing.
    if (!mb_AutoMove) {
        // Only inside the step is the body solid; between steps rays pass it.
        if (cc) cc->setEnabled(false);
        return;
    }
    // From the default 6 the scripted walk reaches its top of 8 after about 0.44 seconds (2 /
    // 4.5).
    _walkspeed = std::min(_walkspeed + kAutoWalkGain * dt, kAutoWalkTop);
    if (anim) anim->setFloat("speed", _walkspeed, dampTime, 0.4f);
    if (_walkspeed >= 0.5f && !(myAudioSource && myAudioSource->isPlaying()) && now > nextstep) {
        stepinterval = 3 / _walkspeed;
        footstep();
    }
}

// ---- damage and death -------------------------------------------------------------------------

void playercontroller::DamagePlayer(float damage) {
    // A further hit after death would otherwise run die() again and count another death.
    if (IsDead || Finalbulletnow) return;
    // A NaN would stick: hitpoints would become NaN, the test for 0 or less would stay false, and
    // the player could no longer die.
    if (!std::isfinite(damage)) {
        engine::Log::warning("player damage {} is not a number; ignored", damage);
        return;
    }
    hitpoints -= damage;
    if (hitpoints <= 0) die();

    UIcontrol* ui = missionController();
    if (ui && ui->Healthvalue) ui->Healthvalue->setFillAmount(hitpoints / 100);
    if (ui && ui->Hiteffect) {
        engine::Image& overlay = *ui->Hiteffect;
        // Boundary values take the worse picture: exactly 60 shows Bloodlevel2, exactly 30
        // Bloodlevel3. From 100, a hit of 45 leaves 55, so the bar fills to 0.55 and Bloodlevel2
        // appears.
        if (hitpoints > 60) overlay.setSprite(ui->Bloodlevel1);
        else if (hitpoints > 30) overlay.setSprite(ui->Bloodlevel2);
        else overlay.setSprite(ui->Bloodlevel3);
        overlay.setEnabled(true);
        overlay.gameObject().setActive(true);
    }
    // A cry still playing is left to finish, because playRandom() would swap the clip under it.
    if (Hurtsoundsource && !Hurtsoundsource->isPlaying()) playRandom(*Hurtsoundsource, Hurtsounds);
}

void playercontroller::die() {
    // Set before the calls below, so damage arriving from inside them is turned away.
    IsDead = true;
    UIcontrol* ui = missionController();
    ++UIcontrol::Nooftimesplayeredead;
    if (Menupage::IsSolomode) {
        if (!ui) return;
        // Deaths one to five open the resume page and the sixth fails the mission. The count lives
        // on the mission controller, so without one a solo death is just added to
        // Nooftimesplayeredead.
        ++ui->Resumecount;
        if (ui->Resumecount > kResumesPerMission) ui->ShowLevelFailMessage(kOutOfHealth);
        else ui->ShowResuemPage();
        return;
    }

    // Raised before CheckTeamstats() below, so that the check can see this death.
    ++Teammodehandler::Playerteammemberskilled;
    if (ui) {
        ui->ResumePlayer();
        ui->Maincontrolstats(false);
        ui->startRoutine(ui->Playerrespawn(), "Playerrespawn");
    }
    if (Teammodehandler* team = Teammodehandler::Obj.get()) {
        team->CheckTeamstats();
        // A match without respawn points leaves the player where he fell.
        const Vector3 spawn = team->Getrandomspawnpositon(transform().position());
        // The zero vector is read as no spawn point, so a real one must not lie exactly at the
        // world origin. A non-finite answer is refused as well.
        if (engine::math::isFinite(spawn) && spawn != Vector3{0}) transform().setPosition(spawn);
    }
}
