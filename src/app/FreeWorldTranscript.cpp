/*
 * Polls the game once a frame and writes lines to the mission transcript when something changes.
 * After begin, observeSetUp follows the set-up page until it closes and the soldiers are in or
 * their wait is over; observePickups then lists the pick-ups once and reports each one that
 * disappears. What a pick-up gave is worked out by comparing the player's totals with those of the
 * frame before.
 */
#include "app/FreeWorldTranscript.h"

#include <fmt/format.h>

#include "app/Driver.h"
#include "app/MissionTranscript.h"
#include "enemies/FreeWorldTargetPage.h"
#include "mission/Levelshandler.h"
#include "mission/UIcontrol.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "player/GenericShooter_Assault.h"
#include "player/genericShooter.h"
#include "player/playercontroller.h"
#include "state/StoreManager.h"

namespace app {

namespace {

// A map without a set-up page starts by itself; after this long the
// transcript stops waiting for one.
constexpr double kNoPageWait = 1.0;
// The map makes its soldiers in the frames after the page closes.
constexpr double kSoldiersWait = 1.0;

// Also returns a page that is switched off; observeSetUp checks for that itself.
FreeWorldTargetPage* setUpPage() {
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui || !ui->FreeWorldTargetPage) return nullptr;
    return ui->FreeWorldTargetPage->getComponent<FreeWorldTargetPage>();
}

std::string textOf(const engine::Ref<engine::Text>& t) { return t ? t->text : std::string("(none)"); }

}  // namespace

const char* FreeWorldTranscript::kindName(CollectlableObject kind) {
    switch (kind) {
        case CollectlableObject::Health: return "health";
        case CollectlableObject::Ammo: return "ammunition";
        case CollectlableObject::Cash: return "cash";
        case CollectlableObject::none: break;
    }
    return "nothing";
}

// last_ needs no reset: observePickups fills it when it lists the pick-ups, before any comparison.
void FreeWorldTranscript::begin() {
    pageSeen_ = listed_ = false;
    closedAt_.reset();
    count_.clear();
    difficulty_.clear();
    pickups_.clear();
}

bool FreeWorldTranscript::observeSetUp() {
    FreeWorldTargetPage* page = setUpPage();
    const double now = transcript_->missionTime();
    if (page && page->gameObject().activeInHierarchy()) {
        if (!pageSeen_) {
            pageSeen_ = true;
            transcript_->line(fmt::format("set-up page: \"{}\"", driverText(textOf(page->TargetText))));
        }
        // What the page shows as the player leaves it is what he chose.
        count_ = textOf(page->TargetAICount);
        difficulty_ = page->DificultyType && page->DificultyType->captionText ? page->DificultyType->captionText->text
                                                                              : std::string("(none)");
        return false;
    }
    // Runs once, on the first frame that counts the page as closed or absent; closedAt_ then keeps
    // the line from being written again.
    if (!closedAt_) {
        if (!pageSeen_ && now < kNoPageWait) return false;
        closedAt_ = now;
        if (pageSeen_)
            transcript_->timedLine(fmt::format("set-up: {} enemies, {} (difficulty {})", count_, difficulty_,
                                               FreeWorldTargetPage::AIDificulty));
        else
            transcript_->line("set-up page: none");
    }
    // A positive target ends the wait at once; otherwise a page closed at 5.0 s holds the mission
    // until 6.0 s.
    return UIcontrol::Leveltarget > 0 || now - *closedAt_ >= kSoldiersWait;
}

// A total whose source object is absent stays 0.
FreeWorldTranscript::Reading FreeWorldTranscript::read() {
    Reading r;
    if (playercontroller* body = playercontroller::Obj.get()) r.health = int(body->hitpoints);
    genericShooter* rifle = GenericShooter_Assault::myScript.get();
    if (!rifle) rifle = genericShooter::myScript.get();
    // Both counts are summed, so rounds moving from one to the other do not change the total.
    if (rifle) r.cartridges = rifle->currentammo + rifle->ammo;
    r.coins = StoreManager::GET_COINS();
    return r;
}

void FreeWorldTranscript::observePickups(const engine::GameObject* area) {
    if (!listed_) {
        if (!area || !area->activeInHierarchy()) return;
        listed_ = true;
        // The kind is copied because the object can no longer be asked once it is gone.
        for (CollectObject* p : area->getComponentsInChildren<CollectObject>())
            pickups_.push_back({engine::Ref<CollectObject>(p), p->_collectObejct});
        last_ = read();
        return;
    }
    const Reading now = read();
    for (Pickup& p : pickups_) {
        // An empty reference marks a pick-up as taken, and gone keeps it from being reported
        // twice.
        if (p.gone || p.object) continue;
        p.gone = true;
        std::string gave;
        switch (p.kind) {
            case CollectlableObject::Health: gave = fmt::format("health {} -> {}", last_.health, now.health); break;
            case CollectlableObject::Ammo:
                gave = fmt::format("cartridges {} -> {}", last_.cartridges, now.cartridges);
                break;
            case CollectlableObject::Cash: gave = fmt::format("coins {} -> {}", last_.coins, now.coins); break;
            case CollectlableObject::none: gave = "nothing"; break;
        }
        transcript_->timedLine(fmt::format("pick-up: {}, {}", kindName(p.kind), gave));
    }
    // Updated every frame, so health 40 last frame and 65 now reads "health 40 -> 65"; two health
    // pick-ups taken in one frame would both show that same change.
    last_ = now;
}

}  // namespace app
