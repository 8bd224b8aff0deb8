#include "menus/UIManager.h"


#include "menus/GameModePage.h"
#include "menus/LevelselectionPage.h"
#include "menus/MenuPage.h"
#include "menus/SettingPage.h"
#include "menus/UpgradePage.h"
#include "mission/LevelCompletePage.h"
#include "mission/LevelFailPage.h"
#include "mission/InGameUIManager.h"
#include "mission/UIcontrol.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/StaticRegistry.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/QualitySettings.h"
#include "services/AdManager.h"
#include "state/Loadinganim.h"
#include "state/StoreManager.h"
#include "state/Upgradepage.h"
#include "state/LoadingPage.h"

engine::Ref<UIManager> UIManager::Obj;

namespace {
ENGINE_STATIC_FIELD(UIManager, Obj);

using engine::Prefs;
constexpr const char* kBonusLevel3 = "BonusLevel_3";
constexpr const char* kBonusLevel7 = "BonusLevel_7";
constexpr const char* kQualitySettings = "QualitySettings";
// The key the controls tutorial sets, and the tutorial's scene.
constexpr const char* kHelp = "Help";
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

void UIManager::onCreate() {
    Obj = this;
    // Read before the settings or a level ever writes them: a fresh install
    // has the slowest look speed and neither bonus level armed.
    if (!Prefs::hasKey(Upgradepage::Sensitivityvalue)) Prefs::setInt(Upgradepage::Sensitivityvalue, 0);
    if (!Prefs::hasKey(kBonusLevel3)) Prefs::setInt(kBonusLevel3, 0);
    if (!Prefs::hasKey(kBonusLevel7)) Prefs::setInt(kBonusLevel7, 0);
}

bool UIManager::BackToGameModes() {
    const int a = Prefs::getInt(StoreManager::LEVELS_UNLOCK);
    const int b = Prefs::getInt(StoreManager::LEVELS_CHALLENGING);
    // The counters that just opened a mode (career 3 or 6 won, challenge 3
    // won) and those past the last one a player would still pick a level at.
    return a > 9 || b > 6 || (a == 7 && UIcontrol::isCareerMode) || (b == 4 && UIcontrol::isChallengeMode) ||
           (a == 4 && UIcontrol::isCareerMode);
}

void UIManager::onFirstRun() {
    if (InGameUIManager::isFromIngame) {
        if (BackToGameModes())
            ShowGameMode();
        else
            ShowLevelSelectionPage();
        InGameUIManager::isFromIngame = false;
    } else {
        ShowMenuPage();
    }
    // Until the settings page was opened once nothing is stored, and the
    // lowest level spares the weakest devices.
    // A stored level outside 0..2 is refused with a warning and the current one stays.
    engine::QualitySettings::setQualityLevel(Prefs::getInt(kQualitySettings, 0));
}

void UIManager::ShowMenuPage() {
    if (AdManager::instance) AdManager::instance->ShowAd();
    HideAll();
    PlayMenuSound();
    if (_menupage) _menupage->Open();
}

void UIManager::ShowGameMode() {
    if (Prefs::getInt(kHelp) == 1) {
        HideAll();
        if (_gamemodepage) _gamemodepage->Open();
        return;
    }
    // The modes wait until the controls were learnt once. The name is set
    // only after the loading page shows, so its enabling loads nothing.
    Loadinganim::Levelname = "";
    ShowLoadingPage();
    Loadinganim::Levelname = kHelp;
    if (Loadinganim::Obj) Loadinganim::Obj->StarLoading();
}

void UIManager::ShowLevelSelectionPage() {
    HideAll();
    PlayMenuSound();
    if (_levelselectionpage) _levelselectionpage->Open();
}

void UIManager::ShowUpgradePage() {
    HideAll();
    StopMenuSound();
    if (_upgradepage) _upgradepage->Open();
}

void UIManager::ShowSettingPage() {
    HideAll();
    if (_settingpage) _settingpage->Open();
}

void UIManager::ShowLoadingPage() {
    HideAll();
    if (_loadingpage) _loadingpage->Open();
}

void UIManager::HideAll() {
    if (_menupage) _menupage->Close();
    if (_levelselectionpage) _levelselectionpage->Close();
    if (_settingpage) _settingpage->Close();
    if (_upgradepage) _upgradepage->Close();
    if (_levelcompletepage) _levelcompletepage->Close();
    if (_levelfailpage) _levelfailpage->Close();
    if (_gamemodepage) _gamemodepage->Close();
    if (_loadingpage) _loadingpage->Close();
}

void UIManager::PlayMenuSound() {
    if (MenuSource) MenuSource->play();
}

void UIManager::StopMenuSound() {
    if (MenuSource) MenuSource->stop();
}

void UIManager::PlayButtonSound() {
    if (!ButtonSource || ButtonSound.empty()) return;
    if (auto clip = engine::AudioClips::find(ButtonSound)) ButtonSource->playOneShot(*clip);
}

void UIManager::PlayGunAttachSound() {
    if (!ButtonSource || Gunparts.empty()) return;
    if (auto clip = engine::AudioClips::find(Gunparts.front())) ButtonSource->playOneShot(*clip);
}
