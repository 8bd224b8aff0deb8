// Pick-ups: what each kind gives, that it is taken once however the player
// reaches it, and that it is gone afterwards.

#include <gtest/gtest.h>

#include "enemies/CollectObject.h"
#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"
#include "player/GenericShooter_Assault.h"
#include "player/genericShooter.h"
#include "player/playercontroller.h"
#include "state/LayersAndTags.h"
#include "state/StoreManager.h"
#include "support/GameFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Puts a tagged player body, a controller with hit points and a small HUD into the world, then
// lets pick-ups be taken by distance, by trigger or by calling ObjectCollect() directly. The
// results are read from the coin store, the controller, the rifles and the HUD texts. The body
// starts 20 units away, so a pick-up made by pickup() survives its first frame until a test moves
// the body or collects it by hand. Moving the body has no effect until a frame runs.
struct Pickups : testsupport::GameFixture {
    UIcontrol* ui = nullptr;
    engine::Text* ammoText = nullptr;
    engine::Text* coinsText = nullptr;
    GameObject* body = nullptr;
    engine::BoxCollider* bodyCollider = nullptr;
    playercontroller* player = nullptr;

    Pickups() {
        // Free world: the controller leaves the clock running at the start.
        UIcontrol::isFreeWorldMode = true;
        GameObject& hud = world.createObject("UIcontrol");
        // The HUD stays off while its texts are created and assigned, so that UIcontrol finds them
        // in place when it is switched on.
        hud.setActive(false);
        ui = hud.addComponent<UIcontrol>();
        ammoText = world.createObject("AmmoCount", &hud).addComponent<engine::Text>();
        coinsText = world.createObject("Coins", &hud).addComponent<engine::Text>();
        ui->AmmoCount = ammoText;
        ui->Totalcoinstext = {engine::Ref<engine::Text>(coinsText)};
        hud.setActive(true);

        // The body the pick-ups measure to, and the hit points the controller
        // heals (kept off: it only has to be there).
        body = &world.createObject("Player");
        body->setTag(tags::kPlayer);
        bodyCollider = body->addComponent<engine::BoxCollider>();
        GameObject& stats = world.createObject("PlayerStats");
        stats.setActive(false);
        player = stats.addComponent<playercontroller>();
        // The controller's object stays inactive, so its own start-up cannot be relied on to fill
        // this static pointer.
        playercontroller::Obj = player;
        walkTo({0, 1, -20});
        driver.advanceFrames(1);
    }

    void walkTo(Vector3 at) { body->transform().setPosition(at); }

    // Sets the kind before the first frame runs, then returns a Ref instead of a plain pointer,
    // because the pick-up is destroyed when taken and the tests check that the Ref has become
    // empty. A body already within reach would take it during this first frame.
    engine::Ref<CollectObject> pickup(CollectlableObject kind, Vector3 at = {0, 0.5f, 0}) {
        GameObject& o = world.createObject("Pickup");
        o.transform().setPosition(at);
        auto* c = o.addComponent<CollectObject>();
        c->_collectObejct = kind;
        driver.advanceFrames(1);
        return engine::Ref<CollectObject>(c);
    }

    // Works for both rifle classes. The object is inactive while Ignorenow and the 10 reserve
    // rounds are set, so the rifle wakes with these values, and one frame passes before the test
    // uses it.
    template <class Rifle>
    Rifle& rifle(const char* name) {
        GameObject& o = world.createObject(name);
        o.setActive(false);
        auto* r = o.addComponent<Rifle>();
        r->Ignorenow = true;
        r->ammo = 10;
        o.setActive(true);
        driver.advanceFrames(1);
        return *r;
    }
};

TEST_F(Pickups, CashWithinReachPaysOnceAndIsGone) {
    engine::Ref<CollectObject> cash = pickup(CollectlableObject::Cash);
    EXPECT_EQ(StoreManager::GET_COINS(), 0) << "20 units away nothing happens";
    ASSERT_TRUE(cash);

    // The straight distance is the root of 4.6² + 0.5², about 4.63. With the 5.01 that fails in
    // the next test, this places the limit between the two.
    walkTo({0, 1, -4.6f});  // 4.6 units across, 0.5 up: just inside the reach
    driver.advanceFrames(1);
    EXPECT_EQ(StoreManager::GET_COINS(), 100);
    EXPECT_EQ(coinsText->text, "100") << "the HUD's balance shows it";
    EXPECT_FALSE(cash) << "the pick-up is removed";

    // The body stays within reach for these frames, so a pick-up that was still active would go on
    // paying.
    driver.advanceFrames(30);
    EXPECT_EQ(StoreManager::GET_COINS(), 100) << "paid once";
}

TEST_F(Pickups, OutsideTheReachNothingIsTaken) {
    engine::Ref<CollectObject> health = pickup(CollectlableObject::Health);
    // Well below full, so that a wrongly given heal of 25 would be visible.
    player->hitpoints = 40;
    engine::LogCapture log;
    // Same height as the pick-up, so the whole distance lies along z and is exactly the 5.01
    // expected in the log.
    walkTo({0, 0.5f, 5.01f});
    driver.advanceFrames(5);
    EXPECT_TRUE(health);
    EXPECT_FLOAT_EQ(player->hitpoints, 40);
    EXPECT_TRUE(log.contains(">>>>>>5.01")) << "the distance line of every frame";
}

TEST_F(Pickups, TriggerAndReachInOneFrameGiveOnce) {
    engine::Ref<CollectObject> cash = pickup(CollectlableObject::Cash);
    // Only 0.5 units away, so the distance check would succeed too. No frame runs before the
    // trigger call, which makes the trigger first; a second payment in the following frame would
    // give 200.
    walkTo({0, 1, 0});
    cash->onTriggerEnter(*bodyCollider);  // the physics step, then the frame's own check
    driver.advanceFrames(1);
    EXPECT_EQ(StoreManager::GET_COINS(), 100);
    EXPECT_FALSE(cash);
}

TEST_F(Pickups, OnlyThePlayerSetsOffTheTrigger) {
    engine::Ref<CollectObject> cash = pickup(CollectlableObject::Cash);
    GameObject& crate = world.createObject("Crate");
    auto* crateCollider = crate.addComponent<engine::BoxCollider>();
    // The crate has no player tag and the body is still 20 units off, so neither route may pay.
    cash->onTriggerEnter(*crateCollider);
    driver.advanceFrames(1);
    EXPECT_EQ(StoreManager::GET_COINS(), 0);
    ASSERT_TRUE(cash);
    // The body has not moved, so this also shows that the trigger route does not depend on the
    // distance.
    cash->onTriggerEnter(*bodyCollider);
    driver.advanceFrames(1);
    EXPECT_EQ(StoreManager::GET_COINS(), 100);
}

TEST_F(Pickups, HealthHealsTwentyFiveUpToFull) {
    for (float before : {40.0f, 90.0f}) {
        SCOPED_TRACE(before);
        player->hitpoints = before;
        // Collected directly, without moving the body. From 40 the result is 65; from 90 it is 100
        // and not 115.
        pickup(CollectlableObject::Health)->ObjectCollect();
        EXPECT_FLOAT_EQ(player->hitpoints, std::min(before + 25, 100.0f));
    }
}

TEST_F(Pickups, AmmunitionGoesToTheAssaultRifleWhenThereIsOne) {
    genericShooter& sniper = rifle<genericShooter>("SniperRifle");
    pickup(CollectlableObject::Ammo)->ObjectCollect();
    // The rifle started with 10, so one pick-up is worth 20 rounds.
    EXPECT_EQ(sniper.ammo, 30) << "without an assault rifle the sniper takes it";

    GenericShooter_Assault& assault = rifle<GenericShooter_Assault>("AssaultRifle");
    assault.currentammo = 12;
    pickup(CollectlableObject::Ammo)->ObjectCollect();
    EXPECT_EQ(assault.ammo, 30);
    // Still 30 from the first pick-up; sharing the second one out to both rifles would have made
    // it 50.
    EXPECT_EQ(sniper.ammo, 30);
    // The loaded rounds come first, from currentammo, then the reserve after the pick-up.
    EXPECT_EQ(ammoText->text, "12/30") << "the count on the HUD follows";
}

TEST_F(Pickups, FindsThePlayerByTagOrKeepsTheOneItWasGiven) {
    GameObject& other = world.createObject("Decoy");
    other.transform().setPosition({50, 0, 50});
    GameObject& o = world.createObject("Pickup");
    o.setActive(false);
    auto* given = o.addComponent<CollectObject>();
    // Assigned while the object is inactive, so the reference is already set when the component
    // wakes and must not be replaced by the tag search.
    given->player = &other;
    o.setActive(true);
    engine::Ref<CollectObject> found = pickup(CollectlableObject::none);
    EXPECT_EQ(given->player.get(), &other);
    EXPECT_EQ(found->player.get(), body);
}

TEST_F(Pickups, NoneGivesNothingButIsStillTaken) {
    engine::Ref<CollectObject> nothing = pickup(CollectlableObject::none);
    player->hitpoints = 50;
    nothing->ObjectCollect();
    // The removal is checked after a frame, as in the other tests, since the Ref is what shows
    // that the object is gone.
    driver.advanceFrames(1);
    EXPECT_FALSE(nothing);
    EXPECT_EQ(StoreManager::GET_COINS(), 0);
    EXPECT_FLOAT_EQ(player->hitpoints, 50);
}

}  // namespace
