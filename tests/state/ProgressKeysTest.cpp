/*
 * Checks how progress, gun ownership and the two coin balances are kept in Prefs. The setup code,
 * DefaultPrefSet and Initializedata, has to fill in missing keys without touching what a player
 * already has, so these tests store values first and run the setup afterwards. The rest work at
 * the edges: a price equal to the balance, the ends of the int range, indexes just outside the gun
 * list and keys read as the wrong type.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "state/DefaultPrefSet.h"
#include "state/LevelProgress.h"
#include "state/StoreManager.h"
#include "state/Upgradepage.h"
#include "support/GameFixture.h"

using engine::Prefs;

namespace {
struct ProgressKeys : testsupport::GameFixture {};
}  // namespace

TEST_F(ProgressKeys, DefaultPrefSetWritesGunKeysAndCountersOnlyWhenMissing) {
    Prefs::setString("Gun3", "Unlock");
    Prefs::setInt("LEVELSUNLOCK", 7);
    // No frame is run before the checks, so the defaults must be written while the component is
    // being added.
    world.createObject("defaults").addComponent<DefaultPrefSet>();

    EXPECT_EQ(Prefs::getString("Gun1"), "Unlock");
    EXPECT_EQ(Prefs::getString("Gun1_Original"), "Unlock");
    EXPECT_EQ(Prefs::getString("Gun2"), "Lock");
    EXPECT_EQ(Prefs::getString("Gun20"), "Lock");
    EXPECT_EQ(Prefs::getString("Gun20_Original"), "Lock");
    EXPECT_EQ(Prefs::getString("Gun3"), "Unlock") << "an owned gun stays owned";
    EXPECT_FALSE(Prefs::hasKey("Gun3_Original")) << "the mirror is written only with a missing key";
    EXPECT_EQ(Prefs::getInt("LEVELSUNLOCK"), 7);
    EXPECT_FALSE(Prefs::hasKey("LEVELSUNLOCK_Original"));
    EXPECT_EQ(Prefs::getInt("LEVELS_CHALLENGING"), 1);
    // The gun keys end at 20; the 33 slots of Gunsunlocked are a separate record.
    EXPECT_FALSE(Prefs::hasKey("Gun21"));
}

TEST_F(ProgressKeys, FreshInstallGetsTheCountersAndTheirMirror) {
    world.createObject("defaults").addComponent<DefaultPrefSet>();
    EXPECT_EQ(Prefs::getInt("LEVELSUNLOCK"), 1);
    EXPECT_EQ(Prefs::getInt("LEVELSUNLOCK_Original"), 1);
}

TEST_F(ProgressKeys, InitializedataOnAFreshInstallHolds33GunSlots) {
    Upgradepage::Initializedata();
    // One character per gun, with '1' for owned. A new player owns the first gun only.
    EXPECT_EQ(Prefs::getString("Gunsunlocked"), "1" + std::string(32, '0'));
    EXPECT_EQ(Prefs::getString("Upgradesextended"), "true");
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Prefs::getInt("Totalcash", -1), 0);
    EXPECT_EQ(Prefs::getInt("Totalmissionsunlocked"), 1);
    EXPECT_TRUE(Prefs::hasKey("Sensitivityvalue"));
    Upgradepage::Initializedata();
    EXPECT_EQ(Prefs::getString("Gunsunlocked").size(), 33u) << "run again, it changes nothing";
}

TEST_F(ProgressKeys, AnOlderSaveGainsTenSlotsOnceAndKeepsItsGuns) {
    Prefs::setString("Gunsunlocked", "10100000000000000000001");  // 23 characters, three guns owned
    Prefs::setInt("Totalcash", 750);
    // Run twice because the extension must happen once: 23 + 10 = 33 characters, the same length
    // as a fresh install. A second extension would give 43.
    Upgradepage::Initializedata();
    Upgradepage::Initializedata();
    EXPECT_EQ(Prefs::getString("Gunsunlocked"), "10100000000000000000001" + std::string(10, '0'));
    EXPECT_EQ(Upgradepage::CheckCash(), 750);
}

TEST_F(ProgressKeys, CheckAndDeductCoinsAtTheBalanceAndOneAbove) {
    struct Case {
        int balance, price;
        bool paid;
        // A price equal to the balance is paid and leaves 0, while one coin more is refused and
        // leaves the balance as it was. A price of 0 counts as paid.
        int after;
    } cases[] = {{500, 500, true, 0}, {500, 501, false, 500}, {500, 0, true, 500}, {0, 1, false, 0}};
    for (const Case& c : cases) {
        StoreManager::SET_COINS(c.balance);
        EXPECT_EQ(StoreManager::CHECK_AND_DEDUCTCOINS(c.price), c.paid) << c.balance << " - " << c.price;
        EXPECT_EQ(StoreManager::GET_COINS(), c.after);
    }
}

TEST_F(ProgressKeys, GetCoinsOnAnEmptyStoreIsZeroAndCreatesTheKey) {
    EXPECT_FALSE(Prefs::hasKey("STORECOINS"));
    EXPECT_EQ(StoreManager::GET_COINS(), 0);
    EXPECT_TRUE(Prefs::hasKey("STORECOINS"));
    StoreManager::ADDCOINS(250);
    StoreManager::ADDCOINS(50);
    EXPECT_EQ(StoreManager::GET_COINS(), 300);
}

TEST_F(ProgressKeys, TheTwoBalancesStaySeparate) {
    StoreManager::ADDCOINS(100);
    Upgradepage::Addcash(40);
    // 40 - 90 leaves -50, so this balance can go below zero, and the store's 100 coins are not
    // drawn on.
    Upgradepage::Deductcash(90);  // unchecked by design: the caller checks first
    EXPECT_EQ(Upgradepage::CheckCash(), -50);
    EXPECT_EQ(StoreManager::GET_COINS(), 100);
}

TEST_F(ProgressKeys, BalancesSaturateInsteadOfWrapping) {
    // Ten below the maximum plus 100 would overflow an int, so the sum must stop at the maximum.
    // The other balance is tried at the lower end, where taking 10 from five above the minimum
    // must stop at the minimum.
    StoreManager::SET_COINS(std::numeric_limits<int>::max() - 10);
    StoreManager::ADDCOINS(100);
    EXPECT_EQ(StoreManager::GET_COINS(), std::numeric_limits<int>::max());
    Prefs::setInt("Totalcash", std::numeric_limits<int>::min() + 5);
    Upgradepage::Deductcash(10);
    EXPECT_EQ(Upgradepage::CheckCash(), std::numeric_limits<int>::min());
}

TEST_F(ProgressKeys, UnlockbikenowMarksOneGunAndRefusesAnIndexOutsideTheList) {
    Upgradepage::Initializedata();
    Upgradepage::Unlockbikenow(5);
    // Indexes start at 0, so gun 5 is the sixth character. The first gun keeps its '1'.
    EXPECT_EQ(Prefs::getString("Gunsunlocked"), "100001" + std::string(27, '0'));
    engine::LogCapture log;
    // 33 is the first index past the list and -1 the one before it. Each refusal logs one error
    // and leaves the string unchanged.
    Upgradepage::Unlockbikenow(33);
    Upgradepage::Unlockbikenow(-1);
    EXPECT_EQ(Prefs::getString("Gunsunlocked"), "100001" + std::string(27, '0'));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2u);
}

TEST_F(ProgressKeys, UnlockCounterRisesPastTheLevelAndIsNeverLowered) {
    Prefs::setInt("LEVELSUNLOCK", 7);
    // The result is the larger of the stored counter and level + 1. Finishing level 3 would give
    // 4, so 7 stays; finishing level 7 gives 8. The call also returns the resulting counter.
    EXPECT_EQ(levelprogress::raiseUnlockCounter("LEVELSUNLOCK", 3), 7);
    EXPECT_EQ(Prefs::getInt("LEVELSUNLOCK"), 7);
    EXPECT_EQ(levelprogress::raiseUnlockCounter("LEVELSUNLOCK", 7), 8);
    EXPECT_EQ(levelprogress::raiseUnlockCounter("LEVELSUNLOCK", 20), 21) << "no cap after the last level";
    EXPECT_EQ(levelprogress::raiseUnlockCounter("LEVELS_CHALLENGING", 1), 2) << "a missing counter reads as 1";
}

TEST_F(ProgressKeys, StringKeysReadAsIntGiveTheDefault) {
    world.createObject("defaults").addComponent<DefaultPrefSet>();
    // A key holding the other type acts like a missing one: the caller's default comes back and no
    // conversion is tried.
    EXPECT_EQ(Prefs::getInt("Gun1", 42), 42);
    EXPECT_EQ(Prefs::getString("LEVELSUNLOCK", "none"), "none");
}
