#pragma once
// The menu scene's page manager: exactly one page open at a time, the menu
// music, the button and gun-part sounds, and, after a level, the page the
// player comes back to.

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/ClassInfo.h"

class MenuPage;
class LevelselectionPage;
class SettingPage;
class UpgradePage;
class LevelCompletePage;
class LevelFailPage;
class GameModePage;
class LoadingPage;

class UIManager : public engine::Component {
    ENGINE_COMPONENT(UIManager, engine::Component)
public:
    static engine::Ref<UIManager> Obj;

    engine::Ref<MenuPage> _menupage;
    engine::Ref<LevelselectionPage> _levelselectionpage;
    engine::Ref<SettingPage> _settingpage;
    engine::Ref<UpgradePage> _upgradepage;
    engine::Ref<LevelCompletePage> _levelcompletepage;
    engine::Ref<LevelFailPage> _levelfailpage;
    engine::Ref<GameModePage> _gamemodepage;
    engine::Ref<LoadingPage> _loadingpage;
    engine::Ref<engine::AudioSource> MenuSource;    // menu music
    engine::Ref<engine::AudioSource> ButtonSource;
    std::string ButtonSound;                        // clip name
    std::vector<std::string> Gunparts;              // clip names; the first is played

    void onCreate() override;
    void onFirstRun() override;

    void ShowMenuPage();
    void ShowGameMode();
    void ShowLevelSelectionPage();
    void ShowUpgradePage();
    void ShowSettingPage();
    void ShowLoadingPage();
    void HideAll();
    void PlayMenuSound();
    void StopMenuSound();
    void PlayButtonSound();
    void PlayGunAttachSound();

    // Whether a player back from a level lands on the game modes rather than
    // on the level list of the mode just played.
    static bool BackToGameModes();
};
