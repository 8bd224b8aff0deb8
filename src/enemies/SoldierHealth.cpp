#include "enemies/SoldierHealth.h"

#include <cmath>
#include <string>

#include "enemies/AIproperties.h"
#include "enemies/ChallengeWave.h"
#include "enemies/SetChoppersetup.h"
#include "menus/Menupage.h"
#include "mission/UIcontrol.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"
#include "player/Finalbullet.h"
#include "player/playercontroller.h"
#include "enemies/Teammodehandler.h"

namespace {

// The mission reasons of UIcontrol's failure messages.
constexpr int kMissedTarget = 0;
constexpr int kKilledAgent = 1;
constexpr int kTimeUp = 2;

bool isTeamMatch() {
    return !Menupage::IsSolomode && !UIcontrol::isCareerMode && !UIcontrol::isChallengeMode &&
           !UIcontrol::isFreeWorldMode;
}

// The properties of whoever fired: the shooter handed on is the game's own
// component when the game fired, or a package part (a gun) of the soldier.
AIproperties* propertiesOf(engine::Component* shooter) {
    if (!shooter) return nullptr;
    if (auto* p = dynamic_cast<AIproperties*>(shooter)) return p;
    return shooter->gameObject().getComponentInParent<AIproperties>();
}

}  // namespace

ENGINE_CLASS_TABLE(SoldierHealth, b.field("CheckIsAIteam", &SoldierHealth::CheckIsAIteam)
                                      .field("Initialhealthvalue", &SoldierHealth::Initialhealthvalue)
                                      .field("AiNumberCount", &SoldierHealth::AiNumberCount)
                                      .field("AiRandomNumber", &SoldierHealth::AiRandomNumber)
                                      .field("AiKillTimer", &SoldierHealth::AiKillTimer)
                                      .field("Killtimer", &SoldierHealth::Killtimer)
                                      .field("isHitBullet", &SoldierHealth::isHitBullet)
                                      .field("isHelpAi", &SoldierHealth::isHelpAi)
                                      .field("_temamodehandlerref", &SoldierHealth::_temamodehandlerref)
                                      .field("Isdead", &SoldierHealth::Isdead)
                                      .op("Deathcheck", &SoldierHealth::Deathcheck)
                                      .op("Resetnow", &SoldierHealth::Resetnow)
                                      .op("ResetAIplayer", &SoldierHealth::ResetAIplayer))

// ---- life ----------------------------------------------------------------------------------

void SoldierHealth::onCreate() {
    SquadHealth::onCreate();
    AiRandomNumber = ++UIcontrol::AiNummberIndex;
    if (engine::TextMesh* number = AiNumberCount.get())
        number->text = UIcontrol::isSerialAiTarget ? std::to_string(AiRandomNumber) : std::string();
    // The team match brings its dead back, so the body must stay.
    if (!Menupage::IsSolomode) destroyBodyOnDeath = false;
}

void SoldierHealth::onFirstRun() {
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->AllAiplayers.emplace_back(&gameObject());
    Initialhealthvalue = health;
    _temamodehandlerref = Teammodehandler::Obj;
}

void SoldierHealth::onFrame() {
    SquadHealth::onFrame();
    // A soldier already killed, its death waiting for the kill camera, is in time.
    if (!UIcontrol::isKillAiWithinTime || Isdead || deathCounted_) return;
    if (isHitBullet && AiKillTimer >= 1) {
        // The kill camera's slow flight is no time the player could use.
        if (Finalbullet::IsFinalBullet) return;
        Killtimer -= float(world().deltaTime());
        AiKillTimer = int(std::ceil(Killtimer));
        return;
    }
    if (AiKillTimer <= 0 && !timeUpTold_) {
        timeUpTold_ = true;
        if (UIcontrol* ui = UIcontrol::Obj.get()) ui->ShowLevelFailMessage(kTimeUp);
    }
}

AIproperties* SoldierHealth::properties() const { return gameObject().getComponentInParent<AIproperties>(); }

// ---- a hit --------------------------------------------------------------------------------------

void SoldierHealth::Damage(float damage, bool Isshot, engine::Ref<engine::Component> shotbyplayer, bool Isshotbyplayer) {
    // The team match is over: nobody is hurt any more.
    if (Teammodehandler::Stopchecking) return;
    if (!std::isfinite(damage) || damage < 0) {
        engine::Log::warning("squad health on \"{}\": damage {} refused", gameObject().name(), damage);
        return;
    }
    isHitBullet = true;
    AIproperties* me = properties();
    if (me) me->CheckHealthbarstatnow(health);
    if (!absorb(damage)) return;
    if (health > 0) {
        reactToHit(damage);
        return;
    }
    // A body already counted (its death waiting for the kill camera, or done)
    // is no second kill.
    if (Isdead || deathCounted_) return;
    deathCounted_ = true;

    if (CheckIsAIteam) {
        if (!isHelpAi) ++UIcontrol::Noofenemieskilled;
        UIcontrol* ui = UIcontrol::Obj.get();
        if (ui && UIcontrol::isSerialAiTarget && AiRandomNumber != UIcontrol::Noofenemieskilled)
            ui->ShowLevelFailMessage(kMissedTarget);
        if (ui && UIcontrol::isAiNotToKill && AiRandomNumber == UIcontrol::AiPlayerNotToKill)
            ui->ShowLevelFailMessage(kKilledAgent);
        if (!isHelpAi && Isshot && UIcontrol::Noofenemieskilled == UIcontrol::Leveltarget) {
            ChallengeWave* waves = UIcontrol::isChallengeMode ? ChallengeWave::Obj.get() : nullptr;
            if (waves && waves->HasWavesLeft()) {
                Deathcheck();
                UIcontrol::Noofenemieskilled = 0;
                UIcontrol::Leveltarget = 0;
                if (ui) ui->ShowWaveCompleteMessage();
                waves->ActivateNewWave();
                return;
            }
            if (playercontroller* player = playercontroller::Obj.get()) {
                if (me) me->Disableallcomponents();
                UIcontrol::Enablezoom = false;
                // The kill camera runs the death check when its bullet arrives.
                player->Enablefinalbulletnow();
                return;
            }
            // No player to fly a last bullet from: the soldier simply falls.
        }
    }

    if (isTeamMatch()) {
        if (AIproperties* shooter = propertiesOf(shotbyplayer.get())) ++shooter->Noofenemieskilledbyme;
        if (me) ++me->Nooftimesdied;
        if (CheckIsAIteam) ++Teammodehandler::AIteammemberskilled;
        else ++Teammodehandler::Playerteammemberskilled;
        if (Teammodehandler* team = Teammodehandler::Obj.get()) team->CheckTeamstats();
        Resetnow();
    }

    Deathcheck();
    if (CheckIsAIteam && Isshotbyplayer) ++UIcontrol::NoofAIplayerkilledbyplayer;
    Isdead = true;
    reactToHit(damage);
}

// ---- the death ------------------------------------------------------------------------------------

void SoldierHealth::Deathcheck() {
    if (Isdead) return;
    Die();
    if (SetChoppersetup* chopper = SetChoppersetup::Obj.get();
        chopper && UIcontrol::Noofenemieskilled == UIcontrol::Leveltarget - 1) {
        chopper->CreateChopperNow();
        if (UIcontrol* ui = UIcontrol::Obj.get(); ui && ui->Chopperalertmessageobj) ui->Chopperalertmessageobj->setActive(true);
    }
    if (UIcontrol* ui = UIcontrol::Obj.get(); ui && ui->Targettext)
        ui->Targettext->text = std::to_string(UIcontrol::Noofenemieskilled) + " / " + std::to_string(UIcontrol::Leveltarget);
    if (Menupage::IsSolomode)
        if (AIproperties* me = properties()) me->Disablemapicon();
    // Whoever ran the check (a hit, the kill camera, a wave's end), the death is handled once.
    Isdead = true;
    deathCounted_ = true;
    setEnabled(false);
}

// ---- the team match's respawn ------------------------------------------------------------------------

void SoldierHealth::Resetnow() {
    if (AIproperties* me = properties()) {
        me->Disableallcomponents();
        me->ResetAIPlayernow();
    }
}

void SoldierHealth::ResetAIplayer() {
    Revive(Initialhealthvalue);
    Isdead = false;
    deathCounted_ = false;
    health = Initialhealthvalue;
}
