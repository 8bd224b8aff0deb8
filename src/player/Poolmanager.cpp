/*
 * Hands out reusable effect objects from one pool per effect type, the type's number being the
 * index into Allbulletobjects. A pool first grows to its maximum, then switches inactive members
 * back on. Nothing here takes an object back: deactivating it is what makes it available again.
 */
#include "player/Poolmanager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"

engine::Ref<Poolmanager> Poolmanager::Obj;

namespace {
ENGINE_STATIC_FIELD(Poolmanager, Obj);
}  // namespace

// The manager created last is the one callers reach.
void Poolmanager::onCreate() { Obj = this; }

int Poolmanager::GetEffectIndex(EffectType type) {
    CurrentEffectType = type;
    return static_cast<int>(type);
}

engine::Ref<engine::GameObject> Poolmanager::GetPoolobject(int index) {
    if (index < 0 || index >= static_cast<int>(Allbulletobjects.size())) {
        engine::Log::error("Poolmanager: no pool for effect type {} (the scene has {})", index, Allbulletobjects.size());
        return {};
    }
    TypeofBullets& entry = Allbulletobjects[index];
    // An effect destroyed by someone else must not hold its place for good.
    std::erase_if(entry.Objectpool, [](const engine::Ref<engine::GameObject>& o) { return !o || o->isDestroying(); });

    // Growth comes before reuse: with a maximum of 3, the first three calls create objects even if
    // an earlier one is already inactive, and the fourth searches for an idle one.
    if (static_cast<int>(entry.Objectpool.size()) < entry.Maximumvalue) {
        engine::GameObject* made = world().instantiate(entry.Objecttoinstantiate);
        if (!made) {
            engine::Log::error("Poolmanager: effect type {} has no template \"{}\"", index, entry.Objecttoinstantiate);
            return {};
        }
        // Callers place the effect and count on it running.
        made->setActive(true);
        entry.Objectpool.emplace_back(made);
        return entry.Objectpool.back();
    }
    // The erase above has dropped null references, so each entry can be dereferenced unchecked.
    for (const auto& o : entry.Objectpool) {
        if (!o->activeSelf()) {
            o->setActive(true);
            return o;
        }
    }
    // With the pool full and every member active, the caller gets an empty reference and must
    // check for it.
    return {};
}

ENGINE_CLASS_TABLE(Poolmanager, b.field("Allbulletobjects", &Poolmanager::Allbulletobjects)
                                    .field("CurrentEffectType", &Poolmanager::CurrentEffectType)
                                    .op("GetEffectIndex", &Poolmanager::GetEffectIndex)
                                    .op("GetPoolobject", &Poolmanager::GetPoolobject))
