#pragma once
// A loading page with a timed bar. The menu shows it while a scene loads in
// the background, and a level's in-game page manager shows it before it goes
// back to the menu. The bar only tells the player something is happening:
// it fills in about 1.33 s whatever the real load does. A page without a bar
// (the in-game one may have none) is just shown and hidden.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class LoadingPage : public engine::Component {
    ENGINE_COMPONENT(LoadingPage, engine::Component)
public:
    // Percent per second the bar fills at.
    static constexpr float kFillRate = 75;

    engine::Ref<engine::Image> Bar;
    engine::Ref<engine::Text> LoadingText;
    // Percent filled so far.
    float timervalue = 0;

    void onFrame() override;

    void Open();
    void Close();
};
