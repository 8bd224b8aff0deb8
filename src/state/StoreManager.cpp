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
    for (size_t i = 0; i < keys.size(); ++i) keys[i] = "Gun" + std::to_string(i + 1);
    return keys;
}();
// The tenth and eleventh prices really are 10000 and 5000.
std::array<int, 20> StoreManager::GunCost = {0,      5000,   10000,  15000,  25000,  35000,  45000,
                                             60000,  75000,  10000,  5000,   115000, 125000, 135000,
                                             150000, 160000, 175000, 185000, 190000, 200000};

namespace {
engine::StaticField<std::string> regCoins("StoreManager.KEY_COINS", StoreManager::KEY_COINS);
engine::StaticField<std::string> regUnlock("StoreManager.LEVELS_UNLOCK", StoreManager::LEVELS_UNLOCK);
engine::StaticField<std::string> regChallenging("StoreManager.LEVELS_CHALLENGING", StoreManager::LEVELS_CHALLENGING);
engine::StaticField<std::string> regSound("StoreManager.ISPLAYING_SOUND", StoreManager::ISPLAYING_SOUND);
engine::StaticField<std::array<std::string, 20>> regGuns("StoreManager.GunUnlock", StoreManager::GunUnlock);
engine::StaticField<std::array<int, 20>> regCost("StoreManager.GunCost", StoreManager::GunCost);
engine::StaticOperation opInit("StoreManager.init", &StoreManager::init);
engine::StaticOperation opGet("StoreManager.GET_COINS", &StoreManager::GET_COINS);
engine::StaticOperation opSet("StoreManager.SET_COINS", &StoreManager::SET_COINS);
engine::StaticOperation opAdd("StoreManager.ADDCOINS", &StoreManager::ADDCOINS);
engine::StaticOperation opDeduct("StoreManager.CHECK_AND_DEDUCTCOINS", &StoreManager::CHECK_AND_DEDUCTCOINS);
}  // namespace

void StoreManager::init() {
    if (!Prefs::hasKey(KEY_COINS)) Prefs::setInt(KEY_COINS, 0);
}

int StoreManager::GET_COINS() {
    init();
    return Prefs::getInt(KEY_COINS, 1);
}

void StoreManager::SET_COINS(int coins) { Prefs::setInt(KEY_COINS, coins); }

void StoreManager::ADDCOINS(int coins) { SET_COINS(coinmath::add(coins, GET_COINS())); }

bool StoreManager::CHECK_AND_DEDUCTCOINS(int coins) {
    int balance = GET_COINS();
    if (balance < coins) return false;
    SET_COINS(coinmath::subtract(balance, coins));
    if (UpdateMyCoins::Obj) UpdateMyCoins::Obj->UpdateCoins();
    return true;
}
