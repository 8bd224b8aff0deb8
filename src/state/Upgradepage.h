#pragma once
// The older menu's gun page. Its static half owns the mission-mode keys: the
// mission cash, the owned-gun string, the missions unlocked and the look
// sensitivity.

#include <string>

#include "platform/core/ClassInfo.h"

class Upgradepage : public engine::Component {
    ENGINE_COMPONENT(Upgradepage, engine::Component)
public:
    static std::string Gunsunlocked;
    static std::string Totalcash;
    static std::string Totalmissionsunlocked;
    static std::string Sensitivityvalue;
    static std::string Upgradesextended;
    // Gun shown by the older gun page.
    static int Gunindexvalue;

    static void Initializedata();
    static int CheckCash();
    static void Addcash(int amount);
    static void Deductcash(int amount);
    static void Unlockbikenow(int index);
};
