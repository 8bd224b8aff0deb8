/*
 * Advances a timed bar each frame while the page has one that is not yet full, and mirrors it as a
 * whole percentage in an optional text; opening and closing just switch the page's object on and
 * off.
 */
#include "state/LoadingPage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Time.h"

ENGINE_CLASS_TABLE(LoadingPage, b.field("Bar", &LoadingPage::Bar)
                                    .field("LoadingText", &LoadingPage::LoadingText)
                                    .field("timervalue", &LoadingPage::timervalue)
                                    .op("Open", &LoadingPage::Open)
                                    .op("Close", &LoadingPage::Close))

void LoadingPage::onFrame() {
    if (!Bar || Bar->fillAmount() >= 1) return;
    timervalue += float(engine::Time::deltaTime()) * kFillRate;
    // timervalue counts percent and the bar takes 0 to 1, so 75 after one second fills three
    // quarters.
    Bar->setFillAmount(timervalue / 100);
    if (LoadingText) {
        // The allowance keeps the float sum of frame steps (75.00001 after
        // one second) from showing one percent ahead.
        const int percent = std::clamp(int(std::ceil(timervalue - 1e-3f)), 0, 100);
        LoadingText->text = std::to_string(percent) + "%";
    }
}

void LoadingPage::Open() { gameObject().setActive(true); }

void LoadingPage::Close() { gameObject().setActive(false); }
