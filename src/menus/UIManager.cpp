#include "menus/UIManager.h"

#include "menus/GameModePage.h"
#include "menus/LevelselectionPage.h"
#include "menus/MenuPage.h"
#include "menus/SettingPage.h"
#include "menus/UpgradePage.h"
#include "mission/LevelCompletePage.h"
#include "mission/LevelFailPage.h"
#include "platform/core/StaticRegistry.h"
#include "state/LoadingPage.h"

engine::Ref<UIManager> UIManager::Obj;

namespace {
ENGINE_STATIC_FIELD(UIManager, Obj);
}  // namespace

ENGINE_CLASS_TABLE(UIManager, b.field("_menupage", &UIManager::_menupage)
    .field("_levelselectionpage", &UIManager::_levelselectionpage)
    .field("_settingpage", &UIManager::_settingpage)
    .field("_upgradepage", &UIManager::_upgradepage)
    .field("_levelcompletepage", &UIManager::_levelcompletepage)
    .field("_levelfailpage", &UIManager::_levelfailpage)
    .field("_gamemodepage", &UIManager::_gamemodepage)
    .field("_loadingpage", &UIManager::_loadingpage)
    .field("MenuSource", &UIManager::MenuSource)
    .field("ButtonSource", &UIManager::ButtonSource)
    .field("ButtonSound", &UIManager::ButtonSound)
    .field("Gunparts", &UIManager::Gunparts)
    .op("ShowMenuPage", &UIManager::ShowMenuPage)
    .op("ShowGameMode", &UIManager::ShowGameMode)
    .op("ShowLevelSelectionPage", &UIManager::ShowLevelSelectionPage)
    .op("ShowUpgradePage", &UIManager::ShowUpgradePage)
    .op("ShowSettingPage", &UIManager::ShowSettingPage)
    .op("ShowLoadingPage", &UIManager::ShowLoadingPage)
    .op("HideAll", &UIManager::HideAll)
    .op("PlayMenuSound", &UIManager::PlayMenuSound)
    .op("StopMenuSound", &UIManager::StopMenuSound)
    .op("PlayButtonSound", &UIManager::PlayButtonSound)
    .op("PlayGunAttachSound", &UIManager::PlayGunAttachSound))

void UIManager::onCreate() {}
void UIManager::onFirstRun() {}
void UIManager::ShowMenuPage() {}
void UIManager::ShowGameMode() {}
void UIManager::ShowLevelSelectionPage() {}
void UIManager::ShowUpgradePage() {}
void UIManager::ShowSettingPage() {}
void UIManager::ShowLoadingPage() {}
void UIManager::HideAll() {}
void UIManager::PlayMenuSound() {}
void UIManager::StopMenuSound() {}
void UIManager::PlayButtonSound() {}
void UIManager::PlayGunAttachSound() {}
