#pragma once
// The shared pool of short-lived effects (muzzle flashes, impacts,
// explosions …). Each effect type keeps at most `Maximumvalue` objects, made
// from its template the first times they are asked for; an effect hands its
// object back simply by deactivating itself.

#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

// The index into `Poolmanager::Allbulletobjects`.
enum class EffectType : int {
    Riflebullets = 0,
    shotgn = 1,
    smg = 2,
    sniper = 3,
    dualbullet = 4,
    dulabullet2 = 5,
    Laserbullet = 6,
    sixbullet = 7,
    Machinebullet = 8,
    granade1 = 9,
    granade2 = 10,
    Missile = 11,
    muzzleeffect = 12,
    hiteffect = 13,
    bothiteffect = 14,
    Explosion1 = 15,
    Explosion2 = 16,
    MissileMissefect = 17,
    Grenade_mobile = 18,
    Rocket_mobile = 19,
};
inline constexpr int kEffectTypeCount = 20;

// One effect type's pool.
struct TypeofBullets {
    // Name of the template the effect is made from.
    std::string Objecttoinstantiate;
    // Objects this type may ever hold.
    int Maximumvalue = 10;
    std::vector<engine::Ref<engine::GameObject>> Objectpool;
};

namespace engine {
// Pool entries are scene data wired by content, shown to the driver but not typed in.
template <>
struct FieldTraits<TypeofBullets> {
    static constexpr const char* typeName = "pool";
    static std::string toText(const TypeofBullets& t) {
        return fmt::format("({}, {}, {} made)", t.Objecttoinstantiate.empty() ? "none" : t.Objecttoinstantiate,
                           t.Maximumvalue, t.Objectpool.size());
    }
    static bool fromText(std::string_view, TypeofBullets&) { return false; }
    static void remap(TypeofBullets& t, const RefRemap& map) { FieldTraits<decltype(t.Objectpool)>::remap(t.Objectpool, map); }
    static constexpr auto members() {
        return std::tuple{recordMember("Objecttoinstantiate", &TypeofBullets::Objecttoinstantiate),
                          recordMember("Maximumvalue", &TypeofBullets::Maximumvalue),
                          recordMember("Objectpool", &TypeofBullets::Objectpool)};
    }
};
}  // namespace engine

class Poolmanager : public engine::Component {
    ENGINE_COMPONENT(Poolmanager, engine::Component)
public:
    // The effect pool of the loaded level.
    static engine::Ref<Poolmanager> Obj;

    // Indexed by effect type.
    std::vector<TypeofBullets> Allbulletobjects;
    // The type last asked for.
    EffectType CurrentEffectType = EffectType::Riflebullets;

    void onCreate() override;

    // Returns `type` as the index into the pools and remembers it.
    int GetEffectIndex(EffectType type);
    // An active effect object of that type, or none when the type has all its
    // objects in use (or no usable template).
    engine::Ref<engine::GameObject> GetPoolobject(int index);
};
