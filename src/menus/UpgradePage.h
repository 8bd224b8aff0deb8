/*
 * Declares the gun page as one engine component: references to its models, texts and buttons, a
 * list of numbers for each stat bar, and a current Index. The lock table has a fixed size, while
 * the model and stat lists are vectors that can differ in length. UnlockGun and IsGunOwned are
 * static and take the gun as an argument, so callers need no page object.
 */
#pragma once
// The gun shop: one gun at a time on a turntable, bought with coins of the
// main balance or chosen for the coming mission.

#include <array>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class UpgradePage : public engine::Component {
    ENGINE_COMPONENT(UpgradePage, engine::Component)
public:
    static engine::Ref<UpgradePage> instace;

    engine::Ref<engine::GameObject> GunParent;
    std::vector<engine::Ref<engine::GameObject>> AllUpgrades;  // one model per gun index
    // Filled during construction by a static function, so no finished page is needed. Valid
    // positions are 0 to 19, whatever the size of AllUpgrades.
    std::array<std::string, 20> UpgradeLocks = defaultLocks();
    engine::Ref<engine::Text> PlayText;
    int Index = 0;
    engine::Ref<engine::GameObject> PlayButton;
    engine::Ref<engine::Animator> Gunanim;
    engine::Vector3 gunparentPosi{0, 0, 0};
    engine::Ref<engine::Text> Text_GunName;
    std::vector<std::string> str_GunNames;
    engine::Ref<engine::Image> im_DamageBar;
    engine::Ref<engine::Image> im_ReloadBar;
    engine::Ref<engine::Image> im_MagazineBar;
    engine::Ref<engine::Image> im_StabilityBar;
    engine::Ref<engine::Image> im_ZoomBar;
    std::vector<float> _fDamageVal;
    std::vector<float> _fReloadVal;
    std::vector<float> _fMagazineVal;
    std::vector<float> _fStabilityVal;
    std::vector<float> _fZoomVal;
    engine::Ref<engine::GameObject> WatchVideoBtn;
    engine::Ref<engine::GameObject> MenuSet;
    engine::Ref<engine::GameObject> NextBtn;
    engine::Ref<engine::GameObject> PrevBtn;
    engine::Ref<engine::GameObject> AnimImg;
    std::vector<int> Themes = {1, 2, 3, 1, 1, 2, 3, 1, 1, 2, 3, 1, 1, 2, 3, 1, 1, 2, 3, 1};
    // Together with the next list this covers 1 to 20, each number once; moving a level means
    // removing it here and adding it there.
    std::vector<int> ChallengeLevelForTheme1 = {1, 2, 5, 7, 9, 11, 13, 15, 17, 19};
    std::vector<int> ChallengeLevelForTheme2 = {3, 4, 6, 8, 10, 12, 14, 16, 18, 20};
    bool isGunAssembled = false;

    void onCreate() override;
    void onDisable() override;

    void Open();
    void Close();
    void Next();
    void Prev();
    void BuyGun();
    void ShowLevelSelection();
    void Delay();
    void Shoot();
    void GunAnimation();
    // The parameter is the gun to unlock, not the page's own Index, which a static function cannot
    // reach.
    static void UnlockGun(int Index);
    void WatchVideoToUnlock();
    void AssignLocks();
    void HideGunEffect();
    void GunAnim();
    engine::Routine AssembleGunparts();

    // Whether gun `index` is owned; a gun outside the table never is.
    static bool IsGunOwned(int index);

private:
    static std::array<std::string, 20> defaultLocks();
    void showModel();
    void afterStep();
};
