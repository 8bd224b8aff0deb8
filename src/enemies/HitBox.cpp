/*
 * Passes hits on to the package's hit box and answers the crosshair's questions about the soldier
 * behind it. The label methods all look up the health through soldierHealth and quietly do nothing
 * when it, the HUD or the mission rule they serve is absent.
 */
#include "enemies/HitBox.h"

#include <string>

#include "enemies/AIproperties.h"
#include "enemies/SoldierHealth.h"
#include "menus/Menupage.h"
#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace {
// The HUD label under the crosshair, when the mission has one.
engine::Text* hudLabel() {
    UIcontrol* ui = UIcontrol::Obj.get();
    return ui ? ui->AiRandomIndex.get() : nullptr;
}
}  // namespace

ENGINE_CLASS_TABLE(HitBox, b.field("IsAITeam", &HitBox::IsAITeam)
                               .op("ShowAiRandomIndex", &HitBox::ShowAiRandomIndex)
                               .op("showNotToKillAI", &HitBox::showNotToKillAI)
                               .op("ShowAiKillTimer", &HitBox::ShowAiKillTimer))

void HitBox::onCreate() {
    SquadHitBox::onCreate();
    // Outside solo play the value set on the field stands.
    if (Menupage::IsSolomode) IsAITeam = true;
}

void HitBox::ApplyDamage(float damage, float force, const engine::Vector3& dir, engine::Ref<AIproperties> shooter,
                         bool isShotByPlayer) {
    // The shooter is widened to a plain component reference, the type the package's own entry is
    // called with.
    SquadHitBox::ApplyDamage(damage, force, dir, engine::Ref<engine::Component>(shooter), isShotByPlayer);
}

// Gives null both for an empty reference and for a health of another type, so callers need one
// check.
SoldierHealth* HitBox::soldierHealth() const { return dynamic_cast<SoldierHealth*>(health.get()); }

// Either sign is enough. The package's answer also covers a health that is not a SoldierHealth;
// with no health at all the result is false.
bool HitBox::IsSoldierDead() const {
    if (const SoldierHealth* h = soldierHealth(); h && h->Isdead) return true;
    const engine::SquadHealth* h = health.get();
    return h && h->IsDead();
}

void HitBox::ShowAiRandomIndex() {
    UIcontrol* ui = UIcontrol::Obj.get();
    const SoldierHealth* h = soldierHealth();
    if (ui && h) ui->ShowAiRandomIndex(h->AiRandomNumber);
}

void HitBox::showNotToKillAI() {
    if (!UIcontrol::isAiNotToKill) return;
    const SoldierHealth* h = soldierHealth();
    // Only the soldier whose number equals the mission's chosen one gets the label; with 4 chosen,
    // soldier 5 shows nothing.
    if (!h || h->AiRandomNumber != UIcontrol::AiPlayerNotToKill) return;
    if (engine::Text* label = hudLabel()) label->setText("Not To Kill");
}

void HitBox::ShowAiKillTimer() {
    if (!UIcontrol::isKillAiWithinTime) return;
    const SoldierHealth* h = soldierHealth();
    // The timer shows from the first hit until the death, and not outside that span.
    if (!h || !h->isHitBullet || h->Isdead) return;
    engine::Log::info("{}:==KIll Time", h->AiKillTimer);
    if (engine::Text* label = hudLabel()) label->setText(std::to_string(h->AiKillTimer));
}
