/*
 * Checks the label that shows the store balance. A label registers itself in the static Obj when
 * it is created, writes its text when it first runs, and after that writes again on UpdateCoins or
 * when a purchase succeeds. Changing the balance in StoreManager by other means leaves the old
 * text standing. The tests put marker words into the text to tell an unchanged label from one
 * rewritten with the same number.
 */
#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "state/StoreManager.h"
#include "state/UpdateMyCoins.h"
#include "support/GameFixture.h"

using engine::Text;

namespace {

struct UpdateMyCoinsTest : testsupport::GameFixture {
    Text& text = *world.createObject("CoinsText").addComponent<Text>();

    UpdateMyCoins& coinsLabel(engine::Text* target) {
        // Built outside the world so that the text is assigned before the label is added and
        // registers itself.
        auto owned = std::make_unique<UpdateMyCoins>();
        owned->CoinsTxt = target;
        return *static_cast<UpdateMyCoins*>(world.createObject("Coins").addComponent(std::move(owned)));
    }
};

}  // namespace

TEST_F(UpdateMyCoinsTest, ShowsTheBalanceWhenItFirstRunsAndOnUpdateCoins) {
    StoreManager::SET_COINS(1250);
    UpdateMyCoins& label = coinsLabel(&text);
    EXPECT_EQ(UpdateMyCoins::Obj.get(), &label) << "registered when created";
    EXPECT_EQ(text.text, "");
    driver.advanceFrames(1);
    EXPECT_EQ(text.text, "1250");

    // A negative amount is accepted and the balance may go below zero: 1250 - 1300 = -50.
    StoreManager::ADDCOINS(-1300);
    EXPECT_EQ(text.text, "1250") << "only a refresh writes";
    label.UpdateCoins();
    EXPECT_EQ(text.text, "-50");
    StoreManager::SET_COINS(7);
    // The refresh must also work when called by name on the label reached through Obj.
    EXPECT_TRUE(UpdateMyCoins::Obj->gameObject().getComponent<UpdateMyCoins>()->call("UpdateCoins"));
    EXPECT_EQ(text.text, "7");
}

TEST_F(UpdateMyCoinsTest, AFreshSaveShowsZero) {
    coinsLabel(&text);
    driver.advanceFrames(1);
    EXPECT_EQ(text.text, "0");
}

TEST_F(UpdateMyCoinsTest, WithoutATextNothingIsWritten) {
    StoreManager::SET_COINS(40);
    text.text = "keep";
    coinsLabel(&text);
    // Created second, so it takes over Obj, although the first label still runs and writes its own
    // text.
    UpdateMyCoins& bare = coinsLabel(nullptr);
    EXPECT_EQ(UpdateMyCoins::Obj.get(), &bare) << "the most recent one";
    driver.advanceFrames(1);
    bare.UpdateCoins();
    EXPECT_EQ(text.text, "40") << "only the one with a text wrote";

    text.text = "keep";
    // Obj must become empty when its label goes; it does not fall back to the first label, which
    // is still in the world.
    world.destroy(bare.gameObject());
    driver.advanceFrames(1);
    EXPECT_FALSE(UpdateMyCoins::Obj) << "a destroyed label is no longer reachable";
    EXPECT_EQ(text.text, "keep");
}

TEST_F(UpdateMyCoinsTest, SpendingCoinsRefreshesTheLabelOnlyWhenItPays) {
    StoreManager::SET_COINS(100);
    coinsLabel(&text);
    driver.advanceFrames(1);
    EXPECT_TRUE(StoreManager::CHECK_AND_DEDUCTCOINS(30));
    EXPECT_EQ(text.text, "70");
    text.text = "untouched";
    // 71 is one more than the 70 left, so the purchase is refused and the marker must survive.
    EXPECT_FALSE(StoreManager::CHECK_AND_DEDUCTCOINS(71));
    EXPECT_EQ(text.text, "untouched");
}
