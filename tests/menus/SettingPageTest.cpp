// The settings page's sound switch and quality levels, stored and applied at
// once, and the older menu's mute, which lasts for one run only.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "menus/SettingPage.h"
#include "menus/Settingspage.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/StaticRegistry.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/QualitySettings.h"
#include "support/GameFixture.h"

using engine::AudioListener;
using engine::Prefs;
using engine::QualitySettings;

namespace {

// Checks the sound and quality buttons of the settings page against the three places a press has
// to reach: the stored value, the engine's volume or quality level, and the sprite on the page.
// The fixture wires the page while its object is off, and the tests bring it up with Open(),
// running a frame where its first start matters. The last test turns to the older popup, whose
// mute lives in a static and the listener's volume, and resets the statics to stand for a new run
// of the game.
struct Settings : testsupport::GameFixture {
    SettingPage* page = nullptr;

    Settings() {
        engine::GameObject& root = world.createObject("SettingPage");
        root.setActive(false);
        page = root.addComponent<SettingPage>();
        page->SoundButton = world.createObject("SoundButton", &root).addComponent<engine::Image>();
        // The order matters: the first sprite is for sound on, the second for sound off. The
        // quality sprites below likewise go from unselected to selected.
        page->SoundSprite = {"SoundOn", "SoundOff"};
        page->QalitySpites = {"Normal", "Selected"};
        for (size_t i = 0; i < page->QualityImg.size(); ++i)
            page->QualityImg[i] = world.createObject("Quality" + std::to_string(i), &root).addComponent<engine::Image>();
    }

    // Which quality image shows the selected sprite; -1 for none or several.
    int selectedImage() const {
        int found = -1;
        for (size_t i = 0; i < page->QualityImg.size(); ++i)
            if (page->QualityImg[i]->sprite == "Selected") {
                // A second match ends the search: if images 0 and 2 both looked selected, the
                // answer is -1, not 0, and the comparison with a level fails.
                if (found != -1) return -1;
                found = static_cast<int>(i);
            }
        return found;
    }
};

}  // namespace

TEST_F(Settings, TheFirstOpeningChoosesHighQualityAndSoundOn) {
    QualitySettings::setQualityLevel(0);  // what the menu applies before the page was ever opened
    // Neither full nor silent, so a volume of 1 afterwards must have been set by the page.
    AudioListener::volume = 0.5f;
    page->Open();
    driver.advanceFrames(1);  // its first run
    EXPECT_EQ(Prefs::getString("IsPlayingSound"), "true");
    EXPECT_EQ(AudioListener::volume, 1.0f);
    EXPECT_EQ(page->SoundButton->sprite, "SoundOn");
    EXPECT_EQ(Prefs::getInt("QualitySettings", -1), 2);
    EXPECT_EQ(QualitySettings::getQualityLevel(), 2);
    EXPECT_EQ(selectedImage(), 2);
}

TEST_F(Settings, TwoSoundPressesComeBackToTheFirstValue) {
    page->Open();
    driver.advanceFrames(1);
    page->OnSoundClick();
    EXPECT_EQ(Prefs::getString("IsPlayingSound"), "false");
    EXPECT_EQ(AudioListener::volume, 0.0f);
    EXPECT_EQ(page->SoundButton->sprite, "SoundOff");
    page->OnSoundClick();
    EXPECT_EQ(Prefs::getString("IsPlayingSound"), "true");
    EXPECT_EQ(AudioListener::volume, 1.0f);
    EXPECT_EQ(page->SoundButton->sprite, "SoundOn");
}

TEST_F(Settings, AStoredSoundOffIsKeptAndAppliedOnTheNextStart) {
    // Stored before the page first runs, so writing the first-run default of "true" over it would
    // be noticed.
    Prefs::setString("IsPlayingSound", "false");
    page->Open();
    driver.advanceFrames(1);
    EXPECT_EQ(Prefs::getString("IsPlayingSound"), "false");
    EXPECT_EQ(AudioListener::volume, 0.0f);
    EXPECT_EQ(page->SoundButton->sprite, "SoundOff");
}

TEST_F(Settings, AChosenQualityIsAppliedStoredAndShownOnTheNextOpening) {
    struct Case {
        void (SettingPage::*press)();
        int level;
    };
    page->Open();
    // Medium is pressed last on purpose: the stored 1 differs both from the first-run 2 and from
    // the 0 applied while the page is closed, so the reopening cannot pass by accident.
    for (const Case& c : {Case{&SettingPage::Low_Quality, 0}, Case{&SettingPage::Medium_Quality, 1},
                          Case{&SettingPage::High_Quality, 2}, Case{&SettingPage::Medium_Quality, 1}}) {
        SCOPED_TRACE(c.level);
        std::invoke(c.press, page);
        EXPECT_EQ(QualitySettings::getQualityLevel(), c.level);
        EXPECT_EQ(Prefs::getInt("QualitySettings", -1), c.level);
        EXPECT_EQ(selectedImage(), c.level);
    }
    page->Close();
    QualitySettings::setQualityLevel(0);
    page->Open();
    EXPECT_EQ(QualitySettings::getQualityLevel(), 1);
    EXPECT_EQ(selectedImage(), 1);
}

TEST_F(Settings, TheOlderMuteLastsForThisRunOnly) {
    engine::GameObject& popupObject = world.createObject("Settingspage");
    auto* popup = popupObject.addComponent<Settingspage>();
    popup->Soundon = &world.createObject("Soundon", &popupObject);
    popup->Soundoff = &world.createObject("Soundoff", &popupObject);
    // No frame has been run yet, so the popup has to hide itself without waiting for one.
    EXPECT_FALSE(popupObject.activeSelf());  // hidden until asked for

    popup->Settingsup();
    // The objects stand for what a press would do, not for the present state: while sound plays
    // Soundoff is offered, and once muted Soundon is.
    EXPECT_TRUE(popup->Soundoff->activeSelf());
    EXPECT_FALSE(popup->Soundon->activeSelf());
    popup->Soundofffunc();
    EXPECT_TRUE(Settingspage::IsMute);
    EXPECT_EQ(AudioListener::volume, 0.0f);
    EXPECT_TRUE(popup->Soundon->activeSelf());
    EXPECT_FALSE(popup->Soundoff->activeSelf());
    popup->SettingsDown();
    driver.advanceSeconds(1.1);
    EXPECT_FALSE(popupObject.activeSelf());

    // Nothing of it was saved: the next start plays sound again.
    EXPECT_FALSE(Prefs::value("IsPlayingSound").has_value());
    // Puts registered statics back to their first values, as a fresh start would. The mute and the
    // volume are both expected to return with it.
    engine::StaticRegistry::resetAll();
    EXPECT_FALSE(Settingspage::IsMute);
    EXPECT_EQ(AudioListener::volume, 1.0f);
    // Soundon is still switched on from the mute before the reset, so opening the popup has to set
    // the two objects again from IsMute.
    popup->Settingsup();
    EXPECT_TRUE(popup->Soundoff->activeSelf());
    EXPECT_FALSE(popup->Soundon->activeSelf());

    popup->Soundofffunc();
    popup->Soundonfunc();
    EXPECT_FALSE(Settingspage::IsMute);
    EXPECT_EQ(AudioListener::volume, 1.0f);
}
