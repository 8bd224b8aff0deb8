// The ad test page's buttons stay away for ten seconds after a press, each
// counting on its own text, also while an ad holds the game clock.

#include <gtest/gtest.h>

#include "menus/TestMenu.h"
#include "platform/core/Time.h"
#include "support/GameFixture.h"

namespace {

struct AdTestPage : testsupport::GameFixture {
    TestMenu* page = nullptr;
    engine::GameObject* adBtn = nullptr;
    engine::GameObject* videoBtn = nullptr;
    engine::Text* text1 = nullptr;
    engine::Text* text2 = nullptr;

    AdTestPage() {
        auto& root = world.createObject("TestMenu");
        page = root.addComponent<TestMenu>();
        adBtn = &world.createObject("AdBtn", &root);
        videoBtn = &world.createObject("VideoBtn", &root);
        text1 = world.createObject("Text1", &root).addComponent<engine::Text>();
        text2 = world.createObject("Text2", &root).addComponent<engine::Text>();
        page->AdBtn = adBtn;
        page->VideoBtn = videoBtn;
        page->Text1 = text1;
        page->Text2 = text2;
        driver.advanceFrames(1);
    }
};

}  // namespace

TEST_F(AdTestPage, EachButtonCountsDownOnItsOwnTextAndComesBackAtZero) {
    page->Adclicked();
    EXPECT_FALSE(adBtn->activeSelf());
    driver.advanceSeconds(4);
    page->Videoclicked();
    engine::Time::setTimeScale(0);  // an ad on screen
    driver.advanceSeconds(0.5);
    EXPECT_EQ(text1->text, "6");
    EXPECT_EQ(text2->text, "10");
    EXPECT_FALSE(videoBtn->activeSelf());

    driver.advanceSeconds(6);
    EXPECT_TRUE(adBtn->activeSelf());
    EXPECT_FALSE(page->adClick);
    EXPECT_FALSE(videoBtn->activeSelf());
    EXPECT_EQ(text2->text, "4");
    driver.advanceSeconds(4);
    EXPECT_TRUE(videoBtn->activeSelf());

    // A second press waits the whole ten seconds again.
    page->Adclicked();
    driver.advanceSeconds(9.8);
    EXPECT_FALSE(adBtn->activeSelf());
    driver.advanceSeconds(0.3);
    EXPECT_TRUE(adBtn->activeSelf());
}
