#pragma once
// Designers' table of the player's guns, one row per gun index. The body's
// damage table (what a shot deals) and the rifle's own values come from here,
// so tuning a gun is one line.

#include <array>

namespace content {

struct GunRow {
    int damage;           // the body's WeaponDamagevalues entry, handed to the resolver
    int magazine;         // ammoToReload and the first currentammo
    int reserve;          // ammo
    float delayForShoot;  // seconds between shots
    float aimFOV;         // look camera field of view at full zoom
    const char* name;     // what the gun shop calls it
    float stability;      // 0..1, how still the gun sits: the shop's stability bar
};

// Damage climbs with the price of the gun; later guns carry a larger
// magazine, cycle faster, zoom deeper and sit stiller in the hands. Gun 11
// is the bonus levels' gun (its magazine shrinks to 2 there).
inline constexpr std::array<GunRow, 20> kGuns = {{
    {20, 5, 40, 1.20f, 45, "Scout", 0.40f},
    {25, 5, 40, 1.17f, 44, "Ranger", 0.43f},
    {30, 5, 40, 1.14f, 43, "Hawkeye", 0.46f},
    {35, 5, 40, 1.11f, 42, "Marauder", 0.49f},
    {40, 6, 45, 1.08f, 41, "Longbow", 0.52f},
    {45, 6, 45, 1.05f, 40, "Nomad", 0.55f},
    {50, 6, 45, 1.02f, 39, "Sentinel", 0.58f},
    {55, 6, 45, 0.99f, 38, "Vanguard", 0.61f},
    {60, 7, 50, 0.96f, 37, "Tracker", 0.64f},
    {65, 7, 50, 0.93f, 36, "Outrider", 0.67f},
    {70, 7, 50, 0.90f, 35, "Warden", 0.70f},
    {75, 7, 50, 0.87f, 34, "Falcon", 0.73f},
    {80, 8, 55, 0.84f, 33, "Spectre", 0.76f},
    {85, 8, 55, 0.81f, 32, "Reaper", 0.79f},
    {90, 8, 55, 0.78f, 31, "Tempest", 0.82f},
    {95, 8, 55, 0.75f, 30, "Raptor", 0.85f},
    {100, 9, 60, 0.72f, 29, "Phantom", 0.88f},
    {105, 9, 60, 0.69f, 28, "Havoc", 0.91f},
    {110, 9, 60, 0.66f, 27, "Titan", 0.94f},
    {115, 10, 60, 0.63f, 26, "Eclipse", 0.97f},
}};

// The assault missions' rifle, apart from the shop's guns: a light hit
// that comes ten times a second, a magazine of 30 and eight more in reserve
// for missions fought at close range wave after wave. `delayForShoot` paces
// only its second fire path; the rifle's own states pace the trigger.
inline constexpr GunRow kAssaultRifle = {12, 30, 240, 0.1f, 50, "Assault rifle", 0.5f};

// Clip lengths shared by every gun, seconds.
inline constexpr double kFireClipLength = 0.3;
inline constexpr double kReloadClipLength = 2.0;
inline constexpr double kReadyClipLength = 0.5;

}  // namespace content
