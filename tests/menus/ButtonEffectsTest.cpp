// The press animation and click sound of the menu buttons.

#include <gtest/gtest.h>

#include "menus/ButtonEffect.h"
#include "menus/UIButtonClickAnimation.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "support/GameFixture.h"

namespace {

// The rest scale is deliberately not 1, 1, 1: an animation that went back to unit size instead of
// the size it found would fail the tests. The scale is set before the component is added, so the
// component never sees the button at any other size.
struct Buttons : testsupport::GameFixture {
    engine::GameObject& button = world.createObject("PlayButton");
    UIButtonClickAnimation* anim = nullptr;
    const engine::Vector3 rest{2, 2, 1};

    Buttons() {
        button.transform().setLocalScale(rest);
        anim = button.addComponent<UIButtonClickAnimation>();
        // Components do their start-up work on a frame, as the null Audiosource in the sound test
        // shows, so one has to pass before the first press.
        driver.advanceFrames(1);
    }
    engine::Vector3 scale() const { return button.transform().localScale(); }
};

void expectNear(const engine::Vector3& a, const engine::Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST_F(Buttons, APressDipsTheButtonAndTheReleaseBringsItBackToRest) {
    anim->onPointerDown({});
    driver.advanceFrames(1);
    EXPECT_LT(scale().x, rest.x);
    // The dip has a floor of three quarters of rest: 2 * 0.75 = 1.5, less the same tolerance
    // expectNear uses.
    EXPECT_GE(scale().x, rest.x * 0.75f - 1e-4f);
    anim->onPointerUp({});
    driver.advanceSeconds(0.4);
    expectNear(scale(), rest);
    EXPECT_EQ(engine::Tween::count(button), 0);
}

TEST_F(Buttons, ADisabledButtonComesBackAtRestWhateverItsTweenWasDoing) {
    // Pressed and hidden mid-dip; released and hidden during the delay before the bounce.
    for (bool released : {false, true}) {
        anim->onPointerDown({});
        driver.advanceFrames(2);
        if (released) anim->onPointerUp({});
        // Guards the case itself: if the button were already back at rest here, disabling it would
        // prove nothing.
        ASSERT_LT(scale().x, rest.x - 1e-3f);
        anim->setEnabled(false);
        expectNear(scale(), rest);
        EXPECT_EQ(engine::Tween::count(button), 0) << released;
        driver.advanceSeconds(0.5);
        expectNear(scale(), rest);
        // Shown again, it rests where it rested before.
        anim->setEnabled(true);
        // A rest size taken from a half-dipped button would make it shrink a little more with
        // every hide and show.
        expectNear(anim->scalevalues, rest);
    }
}

TEST_F(Buttons, TheClickSoundPlaysOnTheButtonsOwnSource) {
    auto* effect = button.addComponent<ButtonEffect>();
    effect->buttonSound = engine::AudioClips::add("ButtonClick", 0.2);
    EXPECT_FALSE(effect->Audiosource);
    driver.advanceFrames(1);
    ASSERT_TRUE(effect->Audiosource);
    // Addresses are compared, so a source on some other object does not count.
    EXPECT_EQ(&effect->Audiosource->gameObject(), &button);
    EXPECT_FALSE(effect->Audiosource->isPlaying());
    effect->onPointerDown({});
    EXPECT_TRUE(effect->Audiosource->isPlaying());
}
