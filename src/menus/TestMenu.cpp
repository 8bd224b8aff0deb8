/*
 * Sends ad requests from two buttons and makes each wait before it can be pressed again. A click
 * hides its button, raises its running flag and fills its timer; onFrame then counts both timers
 * down apart from each other until the button returns. The wait starts with the click, whatever
 * becomes of the ad.
 */
#include "menus/TestMenu.h"

#include <cmath>
#include <string>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/Toast.h"
#include "services/AdManager.h"

ENGINE_CLASS_TABLE(TestMenu, b.field("AdBtn", &TestMenu::AdBtn)
                                 .field("VideoBtn", &TestMenu::VideoBtn)
                                 .field("Text1", &TestMenu::Text1)
                                 .field("Text2", &TestMenu::Text2)
                                 .field("adClick", &TestMenu::adClick)
                                 .field("VideoClick", &TestMenu::VideoClick)
                                 .field("Adtimerval", &TestMenu::Adtimerval)
                                 .field("Videotimerval", &TestMenu::Videotimerval)
                                 .op("Adclicked", &TestMenu::Adclicked)
                                 .op("Videoclicked", &TestMenu::Videoclicked))

namespace {

// One button's wait: the seconds left on its text, the button back at 0.
void countDown(bool& running, float& timer, engine::Text* text, engine::GameObject* button) {
    if (!running) return;
    // Unscaled: an ad on screen may stop the game clock.
    timer -= float(engine::Time::unscaledDeltaTime());
    if (timer <= 0) {
        running = false;
        // Refilled here as well as on the click, so the field holds the full wait while idle.
        timer = TestMenu::kWaitSeconds;
        if (text) text->text = "";
        if (button) button->setActive(true);
        return;
    }
    // Rounded up: 9.2 seconds left reads 10, and the text stays at 1 until the wait ends.
    if (text) text->text = std::to_string(int(std::ceil(timer)));
}

}  // namespace

void TestMenu::onFrame() {
    countDown(adClick, Adtimerval, Text1.get(), AdBtn.get());
    countDown(VideoClick, Videotimerval, Text2.get(), VideoBtn.get());
}

void TestMenu::Adclicked() {
    if (AdBtn) AdBtn->setActive(false);
    adClick = true;
    Adtimerval = kWaitSeconds;
    if (AdManager::instance) AdManager::instance->ShowAd();
}

void TestMenu::Videoclicked() {
    if (VideoBtn) VideoBtn->setActive(false);
    VideoClick = true;
    Videotimerval = kWaitSeconds;
    // The countdown above has already begun, so without an ad manager the button still comes back.
    if (!AdManager::instance) return;
    // The answer may come much later, so the callback holds a Ref and tests it before using the
    // page.
    AdManager::instance->ShowRewardVideoWithCallback([self = engine::Ref<TestMenu>(this)](bool rewarded) {
        if (rewarded && self) self->world().service<engine::Toast>().show("Video Completed...");
    });
}
