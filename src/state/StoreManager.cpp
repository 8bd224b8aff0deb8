/*
 * Keeps the coin balance in preferences, so every read goes back to the store rather than to a
 * cached copy. Reading creates a missing balance first. A successful spend also refreshes the coin
 * text on screen, while plain sets and additions leave that text alone.
 */
#include "state/StoreManager.h"

#include "platform/core/StaticRegistry.h"
#include "platform/prefs/Prefs.h"
#include "state/CoinMath.h"
#include "state/UpdateMyCoins.h"

using engine::Prefs;

std::string StoreManager::KEY_COINS = "STORECOINS";
std::string StoreManager::LEVELS_UNLOCK = "LEVELSUNLOCK";
std::string StoreManager::LEVELS_CHALLENGING = "LEVELS_CHALLENGING";
std::string StoreManager::ISPLAYING_SOUND = "IsPlayingSound";
std::array<std::string, 20> StoreManager::GunUnlock = [] {
    std::array<std::string, 20> keys;
    // Index 0 gives "Gun1" and index 19 gives "Gun20"; these are stored keys, so a changed pattern
    // would no longer match saved locks.
    for (size_t i = 0; i < keys.size(); ++i) keys[i] = "Gun" + std::to_string(i + 1);
    return keys;
}();
// The tenth and eleventh prices really are 10000 and 5000.
std::array<int, 20> StoreManager::GunCost = {0,      5000,   10000,  15000,  25000,  35000,  45000,
                                             60000,  75000,  10000,  5000,   115000, 125000, 135000,
                                             150000, 160000, 175000, 185000, 190000, 200000};

namespace {
ENGINE_STATIC_FIELD(StoreManager, KEY_COINS);
ENGINE_STATIC_FIELD(StoreManager, LEVELS_UNLOCK);
ENGINE_STATIC_FIELD(StoreManager, LEVELS_CHALLENGING);
ENGINE_STATIC_FIELD(StoreManager, ISPLAYING_SOUND);
ENGINE_STATIC_FIELD(StoreManager, GunUnlock);
ENGINE_STATIC_FIELD(StoreManager, GunCost);
ENGINE_STATIC_OPERATION(StoreManager, init);
ENGINE_STATIC_OPERATION(StoreManager, GET_COINS);
ENGINE_STATIC_OPERATION(StoreManager, SET_COINS);
ENGINE_STATIC_OPERATION(StoreManager, ADDCOINS);
ENGINE_STATIC_OPERATION(StoreManager, CHECK_AND_DEDUCTCOINS);
}  // namespace

void StoreManager::init() {
    if (!Prefs::hasKey(KEY_COINS)) Prefs::setInt(KEY_COINS, 0);
}

int StoreManager::GET_COINS() {
    init();
    // init has already stored 0 for a missing key, so the fallback of 1 does not come into play.
    return Prefs::getInt(KEY_COINS, 1);
}

void StoreManager::SET_COINS(int coins) { Prefs::setInt(KEY_COINS, coins); }

void StoreManager::ADDCOINS(int coins) { SET_COINS(coinmath::add(coins, GET_COINS())); }

bool StoreManager::CHECK_AND_DEDUCTCOINS(int coins) {
    int balance = GET_COINS();
    // An exact balance is enough: 5000 coins pay a price of 5000 and leave 0.
    if (balance < coins) return false;
    SET_COINS(coinmath::subtract(balance, coins));
    if (UpdateMyCoins::Obj) UpdateMyCoins::Obj->UpdateCoins();
    return true;
}
