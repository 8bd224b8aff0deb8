/*
 * Runs the gun shop: it shows one gun model at a time, sells it, and starts the chosen level with
 * it. Index is the gun on show, and most methods work on it; Open picks it, and the arrows move it
 * and copy it to playercontroller as the mission gun. Ownership lives in the preferences under the
 * StoreManager::GunUnlock keys, so AssignLocks must run after each change of gun or lock to
 * refresh the labels and bars. Each newly shown gun is assembled by a routine, and isGunAssembled
 * blocks the arrows until it ends.
 */
#include "menus/UpgradePage.h"

#include "menus/LevelselectionPage.h"
#include "menus/MoveEffectHandlerGun.h"
#include "menus/UIManager.h"
#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "player/playercontroller.h"
#include "state/Loadinganim.h"
#include "state/StoreManager.h"

engine::Ref<UpgradePage> UpgradePage::instace;

namespace {
ENGINE_STATIC_FIELD(UpgradePage, instace);
ENGINE_STATIC_OPERATION(UpgradePage, UnlockGun);

using engine::Prefs;

// The gun the level-5 tutorial steers to, and what it costs.
constexpr int kOfferGun = 10;
constexpr int kOfferLevel = 5;
// The unlock counter must equal this value exactly; a player with more levels open gets neither
// the offer nor the jump to this gun.
constexpr int kOfferLevelsUnlocked = 6;
constexpr int kOfferBalance = 5000;
constexpr double kLoadDelay = 0.1;
constexpr double kAssembleWait = 0.1;
constexpr double kAssembleHold = 0.5;
const char* const kMuzzleFlash = "MuzzleFlash";

void show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->setActive(on);
}

void buttonSound() {
    if (UIManager::Obj) UIManager::Obj->PlayButtonSound();
}

// Every particle effect named for the muzzle under the model, however deep.
std::vector<engine::ParticleSystem*> muzzleFlashes(engine::GameObject& model) {
    std::vector<engine::ParticleSystem*> out;
    // The search covers the whole model, and the name test then leaves other particle effects
    // alone.
    for (auto* effect : model.getComponentsInChildren<engine::ParticleSystem>(true))
        if (effect->gameObject().name() == kMuzzleFlash) out.push_back(effect);
    return out;
}
}  // namespace

// Operation names are also used as strings, as in invoke("Delay"), so a rename here must be made
// there too.
ENGINE_CLASS_TABLE(UpgradePage, b.field("GunParent", &UpgradePage::GunParent)
    .field("AllUpgrades", &UpgradePage::AllUpgrades)
    .field("UpgradeLocks", &UpgradePage::UpgradeLocks)
    .field("PlayText", &UpgradePage::PlayText)
    .field("Index", &UpgradePage::Index)
    .field("PlayButton", &UpgradePage::PlayButton)
    .field("Gunanim", &UpgradePage::Gunanim)
    .field("gunparentPosi", &UpgradePage::gunparentPosi)
    .field("Text_GunName", &UpgradePage::Text_GunName)
    .field("str_GunNames", &UpgradePage::str_GunNames)
    .field("im_DamageBar", &UpgradePage::im_DamageBar)
    .field("im_ReloadBar", &UpgradePage::im_ReloadBar)
    .field("im_MagazineBar", &UpgradePage::im_MagazineBar)
    .field("im_StabilityBar", &UpgradePage::im_StabilityBar)
    .field("im_ZoomBar", &UpgradePage::im_ZoomBar)
    .field("_fDamageVal", &UpgradePage::_fDamageVal)
    .field("_fReloadVal", &UpgradePage::_fReloadVal)
    .field("_fMagazineVal", &UpgradePage::_fMagazineVal)
    .field("_fStabilityVal", &UpgradePage::_fStabilityVal)
    .field("_fZoomVal", &UpgradePage::_fZoomVal)
    .field("WatchVideoBtn", &UpgradePage::WatchVideoBtn)
    .field("MenuSet", &UpgradePage::MenuSet)
    .field("NextBtn", &UpgradePage::NextBtn)
    .field("PrevBtn", &UpgradePage::PrevBtn)
    .field("AnimImg", &UpgradePage::AnimImg)
    .field("Themes", &UpgradePage::Themes)
    .field("ChallengeLevelForTheme1", &UpgradePage::ChallengeLevelForTheme1)
    .field("ChallengeLevelForTheme2", &UpgradePage::ChallengeLevelForTheme2)
    .field("isGunAssembled", &UpgradePage::isGunAssembled)
    .op("Open", &UpgradePage::Open)
    .op("Close", &UpgradePage::Close)
    .op("Next", &UpgradePage::Next)
    .op("Prev", &UpgradePage::Prev)
    .op("BuyGun", &UpgradePage::BuyGun)
    .op("ShowLevelSelection", &UpgradePage::ShowLevelSelection)
    .op("Delay", &UpgradePage::Delay)
    .op("Shoot", &UpgradePage::Shoot)
    .op("GunAnimation", &UpgradePage::GunAnimation)
    .op("WatchVideoToUnlock", &UpgradePage::WatchVideoToUnlock)
    .op("AssignLocks", &UpgradePage::AssignLocks)
    .op("HideGunEffect", &UpgradePage::HideGunEffect)
    .op("GunAnim", &UpgradePage::GunAnim)
    .op("AssembleGunparts", &UpgradePage::AssembleGunparts))

std::array<std::string, 20> UpgradePage::defaultLocks() {
    std::array<std::string, 20> locks;
    locks.fill("Lock");
    locks[0] = "Unlock";
    return locks;
}

bool UpgradePage::IsGunOwned(int index) {
    // A bad index counts as not owned, so callers may pass Index unchecked.
    if (index < 0 || index >= static_cast<int>(StoreManager::GunUnlock.size())) return false;
    // Before the shop ever ran only the first gun is the player's.
    return Prefs::getString(StoreManager::GunUnlock[static_cast<size_t>(index)], index == 0 ? "Unlock" : "Lock") ==
           "Unlock";
}

void UpgradePage::onCreate() { instace = this; }

// A page hidden halfway through the assembly stops its routine; the arrows
// must not stay blocked for the next visit.
void UpgradePage::onDisable() { isGunAssembled = false; }

void UpgradePage::Open() {
    if (!Prefs::hasKey("OneTimeInGame")) Prefs::setInt("OneTimeInGame", 0);
    // Must come before GunAnim, which starts nothing while the page is inactive.
    gameObject().setActive(true);
    show(MenuSet, true);
    show(GunParent, true);
    instace = this;
    show(AnimImg, false);
    // All models are hidden first, so showModel leaves just one visible.
    for (const auto& model : AllUpgrades) show(model, false);

    const int levelsOpen = Prefs::getInt(StoreManager::LEVELS_UNLOCK, 1);
    show(WatchVideoBtn, false);
    if (!IsGunOwned(kOfferGun) && LevelselectionPage::CurrentLevel == kOfferLevel && levelsOpen == kOfferLevelsUnlocked) {
        // The tutorial buys this gun with the player: the balance is made
        // just enough for it, never taken down.
        show(AnimImg, true);
        const int balance = StoreManager::GET_COINS();
        // A balance of 3200 gets 1800 more; one of 5000 or above gets nothing.
        if (balance < kOfferBalance) StoreManager::ADDCOINS(kOfferBalance - balance);
        Index = kOfferGun;
        playercontroller::Gunindexvalue = kOfferGun;
    } else if (IsGunOwned(kOfferGun) && levelsOpen == kOfferLevelsUnlocked) {
        // Once bought, the gun is still preselected for as long as the counter stays at 6.
        Index = kOfferGun;
        playercontroller::Gunindexvalue = kOfferGun;
    } else {
        // Otherwise the page opens on the gun last browsed to or chosen.
        Index = playercontroller::Gunindexvalue;
    }
    const int models = static_cast<int>(AllUpgrades.size());
    // With no models at all Index is left alone, and the range checks in the later methods skip
    // the model work.
    if (models > 0 && (Index < 0 || Index >= models)) {
        engine::Log::warning("UpgradePage: gun {} has no model; showing gun 0", Index);
        Index = 0;
        playercontroller::Gunindexvalue = 0;
    }

    showModel();
    show(NextBtn, true);
    show(PrevBtn, Index > 0);
    // Remembered so that afterStep can put the parent back in the same place for each gun.
    if (GunParent) gunparentPosi = GunParent->transform().localPosition();

    for (int i = 0; i < models && i < static_cast<int>(StoreManager::GunUnlock.size()); ++i) {
        const std::string& key = StoreManager::GunUnlock[static_cast<size_t>(i)];
        // Only missing keys are written, so a gun already bought stays unlocked on later visits.
        if (!Prefs::hasKey(key)) Prefs::setString(key, UpgradeLocks[static_cast<size_t>(i)]);
    }
    // Needs the keys written above, since it reads ownership from them.
    AssignLocks();
    HideGunEffect();
    GunAnim();
}

void UpgradePage::Close() {
    show(MenuSet, false);
    show(GunParent, false);
    // Switching the page off also brings onDisable, which frees the arrows if the assembly was cut
    // short.
    gameObject().setActive(false);
}

void UpgradePage::showModel() {
    if (Index >= 0 && Index < static_cast<int>(AllUpgrades.size())) show(AllUpgrades[static_cast<size_t>(Index)], true);
}

void UpgradePage::Next() {
    if (isGunAssembled) return;
    buttonSound();
    // An empty list makes this -1, and Index then stays where it is.
    const int last = static_cast<int>(AllUpgrades.size()) - 1;
    // Stops at the end instead of wrapping: with 11 models the last is 10, and the step from 9 to
    // 10 hides the next arrow.
    if (Index < last) Index += 1;
    if (Index != 0) {
        show(PrevBtn, true);
        if (Index == last) show(NextBtn, false);
    }
    show(WatchVideoBtn, false);
    afterStep();
}

void UpgradePage::Prev() {
    if (isGunAssembled) return;
    buttonSound();
    if (Index > 0) Index -= 1;
    // Leaving the last gun brings back the next arrow that Next hid.
    if (Index == 0) show(PrevBtn, false);
    else show(NextBtn, true);
    show(WatchVideoBtn, false);
    afterStep();
}

// Browsing chooses the mission gun at once, locked or not: a locked gun
// cannot be played because the main button buys it instead.
void UpgradePage::afterStep() {
    if (GunParent) GunParent->transform().setLocalPosition(gunparentPosi);
    for (const auto& model : AllUpgrades) show(model, false);
    showModel();
    // Acts on the model at Index, so Index must already have moved.
    HideGunEffect();
    GunAnim();
    playercontroller::Gunindexvalue = Index;
    AssignLocks();
}

void UpgradePage::BuyGun() {
    // BuyGun and ShowLevelSelection hand over to each other on the same ownership test with
    // opposite outcomes, so one press passes between them at most once.
    if (IsGunOwned(Index)) {
        ShowLevelSelection();
        return;
    }
    if (Index < 0 || Index >= static_cast<int>(StoreManager::GunCost.size())) return;
    // Too few coins: the button simply does nothing.
    if (StoreManager::CHECK_AND_DEDUCTCOINS(StoreManager::GunCost[static_cast<size_t>(Index)])) {
        // Reached only after the coins are taken. The page stays open with the label turned from
        // the price to "Select", and the next press starts the level.
        UnlockGun(Index);
        AssignLocks();
    }
}

void UpgradePage::ShowLevelSelection() {
    if (!IsGunOwned(Index)) {
        BuyGun();
        return;
    }
    // Emptied before the loading page shows, so its enabling does not load a scene left from
    // earlier; Delay fills in the real name.
    Loadinganim::Levelname.clear();
    if (UIManager::Obj) UIManager::Obj->ShowLoadingPage();
    invoke("Delay", kLoadDelay);
}

void UpgradePage::Delay() {
    const int level = LevelselectionPage::CurrentLevel;
    const auto scene = LevelselectionPage::SceneForLevel(level, Themes, ChallengeLevelForTheme1, ChallengeLevelForTheme2);
    if (!scene) {
        // Outside the two modes a missing scene ends here without a message.
        if (UIcontrol::isCareerMode || UIcontrol::isChallengeMode)
            engine::Log::error("UpgradePage: {} level {} has no theme", UIcontrol::isCareerMode ? "career" : "challenge",
                               level);
        return;
    }
    // The name has to be in place before StarLoading is called.
    Loadinganim::Levelname = *scene;
    if (Loadinganim::Obj) Loadinganim::Obj->StarLoading();
    else engine::Log::error("UpgradePage: no loading screen to load \"{}\"", *scene);
}

void UpgradePage::Shoot() {
    if (Index < 0 || Index >= static_cast<int>(AllUpgrades.size()) || !AllUpgrades[static_cast<size_t>(Index)]) return;
    engine::GameObject& model = *AllUpgrades[static_cast<size_t>(Index)];
    // Ends a kick still running before the next shot starts its own.
    engine::Tween::stop(model);
    // The kick starts from local z -0.27 and eases back over half a second, moving along Z only.
    engine::Tween::moveFrom(model, {0, 0, -0.27f},
                            {.time = 0.5f, .easeType = engine::EaseType::easeOutBack, .isLocal = true, .axes = engine::Axes::Z});
    for (auto* flash : muzzleFlashes(model)) flash->play();
}

void UpgradePage::GunAnimation() {
    if (Gunanim) Gunanim->setTrigger("Rotateonce");
}

// Static, so it needs no open page: the parameter hides the member Index, and callers refresh the
// labels themselves.
void UpgradePage::UnlockGun(int Index) {
    if (Index < 0 || Index >= static_cast<int>(StoreManager::GunUnlock.size())) {
        engine::Log::error("UpgradePage: there is no gun {} to unlock", Index);
        return;
    }
    const std::string& key = StoreManager::GunUnlock[static_cast<size_t>(Index)];
    Prefs::setString(key, "Unlock");
    // A second key, the first one's name with a suffix, gets the same word; IsGunOwned reads only
    // the first.
    Prefs::setString(key + "_Original", "Unlock");
}

void UpgradePage::WatchVideoToUnlock() {
    UnlockGun(Index);
    show(WatchVideoBtn, false);
    AssignLocks();
}

void UpgradePage::AssignLocks() {
    if (IsGunOwned(kOfferGun)) show(WatchVideoBtn, false);
    if (PlayText) {
        PlayText->gameObject().setActive(true);
        // An owned gun reads "Select", a locked one costing 5000 reads "$ 5000", and one with no
        // listed cost keeps the text it had.
        if (IsGunOwned(Index)) PlayText->setText("Select");
        else if (Index >= 0 && Index < static_cast<int>(StoreManager::GunCost.size()))
            PlayText->setText("$ " + std::to_string(StoreManager::GunCost[static_cast<size_t>(Index)]));
    }
    const auto at = [this](const std::vector<float>& values) {
        // A gun beyond the end of a value list gets 0, an empty bar, so the lists may be shorter
        // than the models.
        return Index >= 0 && Index < static_cast<int>(values.size()) ? values[static_cast<size_t>(Index)] : 0.0f;
    };
    if (Text_GunName)
        Text_GunName->setText(Index >= 0 && Index < static_cast<int>(str_GunNames.size()) ? str_GunNames[static_cast<size_t>(Index)]
                                                                                          : std::string());
    if (im_DamageBar) im_DamageBar->setFillAmount(at(_fDamageVal));
    if (im_ReloadBar) im_ReloadBar->setFillAmount(at(_fReloadVal));
    if (im_MagazineBar) im_MagazineBar->setFillAmount(at(_fMagazineVal));
    if (im_StabilityBar) im_StabilityBar->setFillAmount(at(_fStabilityVal));
    if (im_ZoomBar) im_ZoomBar->setFillAmount(at(_fZoomVal));
}

void UpgradePage::HideGunEffect() {
    if (Index < 0 || Index >= static_cast<int>(AllUpgrades.size()) || !AllUpgrades[static_cast<size_t>(Index)]) return;
    for (auto* flash : muzzleFlashes(*AllUpgrades[static_cast<size_t>(Index)])) flash->stop();
}

void UpgradePage::GunAnim() {
    // The flag goes up only when the routine can start, because only the routine's end or
    // onDisable takes it down again.
    if (isGunAssembled || !gameObject().activeInHierarchy()) return;
    isGunAssembled = true;
    startRoutine(AssembleGunparts(), "AssembleGunparts");
}

// The arrows stay blocked while the parts fly in, 0.6 s in all.
engine::Routine UpgradePage::AssembleGunparts() {
    co_await engine::WaitSeconds(kAssembleWait);
    // Index is read after the wait, but the blocked arrows have kept it on the same gun.
    if (Index >= 0 && Index < static_cast<int>(AllUpgrades.size()) && AllUpgrades[static_cast<size_t>(Index)]) {
        engine::GameObject& model = *AllUpgrades[static_cast<size_t>(Index)];
        // Each part flies by its own moveTime and moveDelay; no staggering is added here.
        for (auto* part : model.getComponentsInChildren<MoveEffectHandlerGun>()) part->ShowGunAssembleAnim();
    }
    // The sound comes 0.1 s after the parts set off, about 0.2 s into the routine.
    if (UIManager::Obj) UIManager::Obj->invoke("PlayGunAttachSound", 0.1);
    co_await engine::WaitSeconds(kAssembleHold);
    // The hold does not follow the parts: one with the default 0.5 s and no delay lands about now,
    // while a slower one is still moving when the arrows are freed.
    isGunAssembled = false;
}
