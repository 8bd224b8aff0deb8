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
};

// Damage climbs with the price of the gun; later guns carry a larger
// magazine and cycle faster, and zoom deeper. Gun 11 is the bonus levels'
// gun (its magazine shrinks to 2 there).
inline constexpr std::array<GunRow, 20> kGuns = {{
    {20, 5, 40, 1.20f, 45}, {25, 5, 40, 1.17f, 44}, {30, 5, 40, 1.14f, 43}, {35, 5, 40, 1.11f, 42},
    {40, 6, 45, 1.08f, 41}, {45, 6, 45, 1.05f, 40}, {50, 6, 45, 1.02f, 39}, {55, 6, 45, 0.99f, 38},
    {60, 7, 50, 0.96f, 37}, {65, 7, 50, 0.93f, 36}, {70, 7, 50, 0.90f, 35}, {75, 7, 50, 0.87f, 34},
    {80, 8, 55, 0.84f, 33}, {85, 8, 55, 0.81f, 32}, {90, 8, 55, 0.78f, 31}, {95, 8, 55, 0.75f, 30},
    {100, 9, 60, 0.72f, 29}, {105, 9, 60, 0.69f, 28}, {110, 9, 60, 0.66f, 27}, {115, 10, 60, 0.63f, 26},
}};

// The assault missions' rifle, apart from the shop's guns: a light hit
// that comes ten times a second, a magazine of 30 and eight more in reserve
// for missions fought at close range wave after wave. `delayForShoot` paces
// only its second fire path; the rifle's own states pace the trigger.
inline constexpr GunRow kAssaultRifle = {12, 30, 240, 0.1f, 50};

// Clip lengths shared by every gun, seconds.
inline constexpr double kFireClipLength = 0.3;
inline constexpr double kReloadClipLength = 2.0;
inline constexpr double kReadyClipLength = 0.5;

}  // namespace content
