#pragma once
// The main coin balance, the level unlock counters, the gun lock keys and the
// sound switch. Everything is static: any scene may spend or pay coins.

#include <array>
#include <string>

class StoreManager {
public:
    static std::string KEY_COINS;
    static std::string LEVELS_UNLOCK;
    static std::string LEVELS_CHALLENGING;
    static std::string ISPLAYING_SOUND;
    static std::array<std::string, 20> GunUnlock;
    // Prices by gun index, as the shop shows them.
    static std::array<int, 20> GunCost;

    static void init();
    static int GET_COINS();
    static void SET_COINS(int coins);
    static void ADDCOINS(int coins);
    static bool CHECK_AND_DEDUCTCOINS(int coins);
};
