// The watch-video upgrade offer after a level: opened for the levels the
// remote configuration lists, its layouts taking turns across launches, and
// the level-complete page's continuation run once, when it closes.

#include <gtest/gtest.h>

#include "menus/Watchvideoupgradescript.h"
#include "platform/prefs/Prefs.h"
#include "services/AdManager.h"
#include "support/GameFixture.h"

using engine::Prefs;

namespace {

struct UpgradeOffer : testsupport::GameFixture {
    AdManager* hub = nullptr;
    Watchvideoupgradescript* offer = nullptr;
    engine::GameObject* offerObject = nullptr;

    UpgradeOffer() {
        // The hub's own start (networks, boot) is not what is tested here: it
        // stays asleep and only its offer bookkeeping is used.
        engine::GameObject& hubObject = world.createObject("Hub");
        hubObject.setActive(false);
        hub = hubObject.addComponent<AdManager>();
        AdManager::instance = hub;
        hub->Watchvideoupgradelevelcomplete = {3, 9};

        offerObject = &world.createObject("Watchvideoupgrade");
        offerObject->setActive(false);
        offer = offerObject->addComponent<Watchvideoupgradescript>();
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& layout = world.createObject("Layout" + std::to_string(i), offerObject);
            offer->Rewardpopuptypes.emplace_back(&layout);
            offer->Allclaimsbuttons.emplace_back(&world.createObject("Claim", &layout));
        }
        offerObject->setActive(true);  // created: it hides itself
    }
};

}  // namespace

TEST_F(UpgradeOffer, AListedLevelOpensTheOfferAndItsCloseGoesOnOnce) {
    ASSERT_FALSE(offerObject->activeSelf());
    int fired = 0;
    hub->CheckUpgradeUnlockPopup(9, [&] { ++fired; });
    EXPECT_TRUE(offerObject->activeSelf());
    EXPECT_EQ(fired, 0);  // the level-complete page waits for the player
    EXPECT_TRUE(hub->Sessionpopupopened);
    EXPECT_TRUE(offer->Rewardpopuptypes[0]->activeSelf());
    EXPECT_FALSE(offer->Rewardpopuptypes[1]->activeSelf());
    EXPECT_EQ(Prefs::getInt("Watchvideoupgradepopup", -1), 1);

    // The claim button comes after three seconds, not before.
    driver.advanceSeconds(2.5);
    EXPECT_FALSE(offer->Allclaimsbuttons[0]->activeSelf());
    driver.advanceSeconds(1);
    EXPECT_TRUE(offer->Allclaimsbuttons[0]->activeSelf());

    offer->Closebuttonfunction();
    EXPECT_FALSE(offerObject->activeSelf());
    EXPECT_EQ(fired, 1);
    offer->Closebuttonfunction();
    hub->UpgradeUnlockPopupCheckDone();
    EXPECT_EQ(fired, 1);

    // The next offer shows the other layout, and the one after wraps round.
    hub->CheckUpgradeUnlockPopup(3, [] {});
    EXPECT_TRUE(offer->Rewardpopuptypes[1]->activeSelf());
    EXPECT_FALSE(offer->Rewardpopuptypes[0]->activeSelf());
    EXPECT_EQ(Prefs::getInt("Watchvideoupgradepopup", -1), 0);
}

TEST_F(UpgradeOffer, AnUnlistedLevelGoesOnAtOnceWithoutTheOffer) {
    int fired = 0;
    hub->CheckUpgradeUnlockPopup(4, [&] { ++fired; });
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(offerObject->activeSelf());
    hub->UpgradeUnlockPopupCheckDone();
    EXPECT_EQ(fired, 1);
}

TEST_F(UpgradeOffer, AStoredLayoutPastTheOnesThereAreStartsTheRoundAgain) {
    Prefs::setInt("Watchvideoupgradepopup", 7);
    engine::GameObject& other = world.createObject("Other");
    other.setActive(false);
    auto* second = other.addComponent<Watchvideoupgradescript>();
    second->Rewardpopuptypes = offer->Rewardpopuptypes;
    other.setActive(true);
    EXPECT_EQ(second->Popuptype, 0);
    second->EnableWatchvideoupgradepopup();
    EXPECT_TRUE(second->Rewardpopuptypes[0]->activeSelf());
}
