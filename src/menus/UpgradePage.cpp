#include "menus/UpgradePage.h"

#include "platform/core/StaticRegistry.h"

engine::Ref<UpgradePage> UpgradePage::instace;

namespace {
ENGINE_STATIC_FIELD(UpgradePage, instace);
}  // namespace

ENGINE_CLASS_TABLE(UpgradePage, b.field("GunParent", &UpgradePage::GunParent)
    .field("AllUpgrades", &UpgradePage::AllUpgrades)
    .field("UpgradeLocks", &UpgradePage::UpgradeLocks)
    .field("PlayText", &UpgradePage::PlayText)
    .field("Index", &UpgradePage::Index)
    .field("PlayButton", &UpgradePage::PlayButton)
    .field("Gunanim", &UpgradePage::Gunanim)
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

void UpgradePage::onCreate() {}
void UpgradePage::Open() {}
void UpgradePage::Close() {}
void UpgradePage::Next() {}
void UpgradePage::Prev() {}
void UpgradePage::BuyGun() {}
void UpgradePage::ShowLevelSelection() {}
void UpgradePage::Delay() {}
void UpgradePage::Shoot() {}
void UpgradePage::GunAnimation() {}
void UpgradePage::UnlockGun(int /*Index*/) {}
void UpgradePage::WatchVideoToUnlock() {}
void UpgradePage::AssignLocks() {}
void UpgradePage::HideGunEffect() {}
void UpgradePage::GunAnim() {}
engine::Routine UpgradePage::AssembleGunparts() { co_return; }
