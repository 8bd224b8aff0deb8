/*
 * Seeds the saved progress at creation, writing only keys that do not exist yet, so a returning
 * player keeps what was unlocked.
 */
#include "state/DefaultPrefSet.h"

#include "platform/prefs/Prefs.h"
#include "state/StoreManager.h"

using engine::Prefs;

ENGINE_CLASS_TABLE(DefaultPrefSet, b.field("UpgradeLocks", &DefaultPrefSet::UpgradeLocks))

DefaultPrefSet::DefaultPrefSet() {
    UpgradeLocks[0] = "Unlock";
    for (size_t i = 1; i < UpgradeLocks.size(); ++i) UpgradeLocks[i] = "Lock";
}

void DefaultPrefSet::onCreate() {
    // Entries pair up by position, so GunUnlock and UpgradeLocks must keep the same order.
    for (size_t i = 0; i < StoreManager::GunUnlock.size(); ++i) {
        const std::string& key = StoreManager::GunUnlock[i];
        if (!Prefs::hasKey(key)) {
            Prefs::setString(key, UpgradeLocks[i]);
            // Written only together with the key itself, never refreshed later.
            Prefs::setString(key + "_Original", UpgradeLocks[i]);
        }
    }
    if (!Prefs::hasKey(StoreManager::LEVELS_UNLOCK)) {
        Prefs::setInt(StoreManager::LEVELS_UNLOCK, 1);
        Prefs::setInt(StoreManager::LEVELS_UNLOCK + "_Original", 1);
    }
    if (!Prefs::hasKey(StoreManager::LEVELS_CHALLENGING)) Prefs::setInt(StoreManager::LEVELS_CHALLENGING, 1);
}
