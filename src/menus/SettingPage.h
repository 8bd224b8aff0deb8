#pragma once
// The page manager's settings: sound on or off and one of three render
// quality levels, both stored and applied at once.

#include <array>
#include <string>

#include "platform/core/ClassInfo.h"
#include "platform/ui/Image.h"

class SettingPage : public engine::Component {
    ENGINE_COMPONENT(SettingPage, engine::Component)
public:
    engine::Ref<engine::Image> SoundButton;
    std::array<std::string, 2> SoundSprite;  // 0 sound on, 1 sound off
    std::array<engine::Ref<engine::Image>, 3> QualityImg;  // low, medium, high
    std::array<std::string, 2> QalitySpites;  // 0 normal, 1 selected

    void onFirstRun() override;

    void CheckSound();
    void Open();
    void Close();
    void ShowMenu();
    void Low_Quality();
    void Medium_Quality();
    void High_Quality();
    void OnSoundClick();

private:
    // Marks `level` on the quality images and applies it.
    void selectQuality(int level);
    // The same, and stored for the next start.
    void chooseQuality(int level);
};
