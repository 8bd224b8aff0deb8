#include "menus/SettingPage.h"

ENGINE_CLASS_TABLE(SettingPage, b.field("SoundButton", &SettingPage::SoundButton)
    .field("SoundSprite", &SettingPage::SoundSprite)
    .field("QualityImg", &SettingPage::QualityImg)
    .field("QalitySpites", &SettingPage::QalitySpites)
    .op("CheckSound", &SettingPage::CheckSound)
    .op("Open", &SettingPage::Open)
    .op("Close", &SettingPage::Close)
    .op("ShowMenu", &SettingPage::ShowMenu)
    .op("Low_Quality", &SettingPage::Low_Quality)
    .op("Medium_Quality", &SettingPage::Medium_Quality)
    .op("High_Quality", &SettingPage::High_Quality)
    .op("OnSoundClick", &SettingPage::OnSoundClick))

void SettingPage::onFirstRun() {}
void SettingPage::CheckSound() {}
void SettingPage::Open() {}
void SettingPage::Close() {}
void SettingPage::ShowMenu() {}
void SettingPage::Low_Quality() {}
void SettingPage::Medium_Quality() {}
void SettingPage::High_Quality() {}
void SettingPage::OnSoundClick() {}
