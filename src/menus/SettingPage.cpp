/*
 * Runs the sound switch and the quality buttons of the settings page, with the stored preferences
 * as the source of truth. A sound click flips the stored word, and CheckSound then turns that word
 * into volume and button picture. A quality button marks and applies its level before storing it,
 * while Open reads the stored level back and shows it.
 */
#include "menus/SettingPage.h"

#include "menus/UIManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/QualitySettings.h"
#include "state/StoreManager.h"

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

namespace {
// UIManager reads this same key at its first run, so the two strings must stay equal.
const char* const kQualityKey = "QualitySettings";
constexpr int kHighQuality = 2;
}  // namespace

void SettingPage::onFirstRun() {
    // The default must be stored before CheckSound, which does nothing when it finds neither word.
    if (!engine::Prefs::hasKey(StoreManager::ISPLAYING_SOUND)) engine::Prefs::setString(StoreManager::ISPLAYING_SOUND, "true");
    CheckSound();
}

void SettingPage::CheckSound() {
    const std::string sound = engine::Prefs::getString(StoreManager::ISPLAYING_SOUND);
    // The value is text, not a number: a word other than these two leaves volume and picture as
    // they were.
    if (sound == "true") {
        engine::AudioListener::volume = 1;
        if (SoundButton) SoundButton->setSprite(SoundSprite[0]);
    } else if (sound == "false") {
        engine::AudioListener::volume = 0;
        if (SoundButton) SoundButton->setSprite(SoundSprite[1]);
    }
}

void SettingPage::Open() {
    gameObject().setActive(true);
    // The first opening stores level 2, so from then on UIManager finds a stored level too.
    if (!engine::Prefs::hasKey(kQualityKey)) engine::Prefs::setInt(kQualityKey, kHighQuality);
    const int stored = engine::Prefs::getInt(kQualityKey, kHighQuality);
    // A damaged level is shown and applied as the first opening would.
    selectQuality(stored >= 0 && stored < engine::QualitySettings::kLevelCount ? stored : kHighQuality);
    CheckSound();
}

void SettingPage::Close() { gameObject().setActive(false); }

void SettingPage::ShowMenu() {
    if (UIManager::Obj) UIManager::Obj->ShowMenuPage();
}

void SettingPage::Low_Quality() { chooseQuality(0); }
void SettingPage::Medium_Quality() { chooseQuality(1); }
void SettingPage::High_Quality() { chooseQuality(2); }

void SettingPage::OnSoundClick() {
    // Works from the stored word rather than the current volume, so the switch and the preference
    // cannot drift apart.
    const std::string sound = engine::Prefs::getString(StoreManager::ISPLAYING_SOUND);
    if (sound == "true") engine::Prefs::setString(StoreManager::ISPLAYING_SOUND, "false");
    else if (sound == "false") engine::Prefs::setString(StoreManager::ISPLAYING_SOUND, "true");
    CheckSound();
}

void SettingPage::selectQuality(int level) {
    // Level 1 gives the three images the sprites 0, 1, 0, so one image is marked at a time.
    for (size_t i = 0; i < QualityImg.size(); ++i)
        if (QualityImg[i]) QualityImg[i]->setSprite(QalitySpites[static_cast<int>(i) == level ? 1 : 0]);
    engine::QualitySettings::setQualityLevel(level);
}

void SettingPage::chooseQuality(int level) {
    selectQuality(level);
    engine::Prefs::setInt(kQualityKey, level);
}
