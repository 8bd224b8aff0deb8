#include "state/Upgradepage.h"

#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/prefs/Prefs.h"
#include "state/CoinMath.h"

using engine::Prefs;

std::string Upgradepage::Gunsunlocked = "Gunsunlocked";
std::string Upgradepage::Totalcash = "Totalcash";
std::string Upgradepage::Totalmissionsunlocked = "Totalmissionsunlocked";
std::string Upgradepage::Sensitivityvalue = "Sensitivityvalue";
std::string Upgradepage::Upgradesextended = "Upgradesextended";
int Upgradepage::Gunindexvalue = 0;

namespace {
ENGINE_STATIC_FIELD(Upgradepage, Gunsunlocked);
ENGINE_STATIC_FIELD(Upgradepage, Totalcash);
ENGINE_STATIC_FIELD(Upgradepage, Totalmissionsunlocked);
ENGINE_STATIC_FIELD(Upgradepage, Sensitivityvalue);
ENGINE_STATIC_FIELD(Upgradepage, Upgradesextended);
ENGINE_STATIC_FIELD(Upgradepage, Gunindexvalue);
ENGINE_STATIC_OPERATION(Upgradepage, Initializedata);
ENGINE_STATIC_OPERATION(Upgradepage, CheckCash);
ENGINE_STATIC_OPERATION(Upgradepage, Addcash);
ENGINE_STATIC_OPERATION(Upgradepage, Deductcash);
ENGINE_STATIC_OPERATION(Upgradepage, Unlockbikenow);
}  // namespace

ENGINE_CLASS_TABLE(Upgradepage, (void)b)

void Upgradepage::Initializedata() {
    if (!Prefs::hasKey(Gunsunlocked)) Prefs::setString(Gunsunlocked, "10000000000000000000000");
    if (!Prefs::hasKey(Totalcash)) Prefs::setInt(Totalcash, 0);
    if (!Prefs::hasKey(Totalmissionsunlocked)) Prefs::setInt(Totalmissionsunlocked, 1);
    if (!Prefs::hasKey(Sensitivityvalue)) Prefs::setInt(Sensitivityvalue, 0);
    // Ten more gun slots came with an update; older saves get them once.
    if (!Prefs::hasKey(Upgradesextended)) {
        Prefs::setString(Upgradesextended, "true");
        Prefs::setString(Gunsunlocked, Prefs::getString(Gunsunlocked) + "0000000000");
    }
}

int Upgradepage::CheckCash() { return Prefs::getInt(Totalcash); }

void Upgradepage::Addcash(int amount) { Prefs::setInt(Totalcash, coinmath::add(CheckCash(), amount)); }

// No check here: the caller looks at the balance first.
void Upgradepage::Deductcash(int amount) { Prefs::setInt(Totalcash, coinmath::subtract(CheckCash(), amount)); }

void Upgradepage::Unlockbikenow(int index) {
    std::string owned = Prefs::getString(Gunsunlocked);
    if (index < 0 || static_cast<size_t>(index) >= owned.size()) {
        engine::Log::error("gun {} cannot be unlocked: the owned-gun list has {} entries", index, owned.size());
        return;
    }
    owned[static_cast<size_t>(index)] = '1';
    Prefs::setString(Gunsunlocked, owned);
}
