/*
 * Reserves one kill of the mission's target for the gunship and spawns gunships from a template at
 * this object's position. Obj is set on creation, and SoldierHealth::Deathcheck uses it to call
 * CreateChopperNow when the kill count stands one below the target.
 */
#include "enemies/SetChoppersetup.h"

#include "enemies/Choppergun.h"
#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"

engine::Ref<SetChoppersetup> SetChoppersetup::Obj;

namespace {
ENGINE_STATIC_FIELD(SetChoppersetup, Obj);

constexpr const char* kTemplate = "Chopper";
// The spawners put their soldiers on the target as the mission opens; the
// gunship's kill comes after them.
constexpr double kTargetDelay = 0.3;
}  // namespace

ENGINE_CLASS_TABLE(SetChoppersetup, b.field("Chopperhealth", &SetChoppersetup::Chopperhealth)
                                        .field("NumberOfCHappers", &SetChoppersetup::NumberOfCHappers)
                                        .field("Chopperobj", &SetChoppersetup::Chopperobj)
                                        .op("CreateChopperNow", &SetChoppersetup::CreateChopperNow)
                                        .op("AddLeveltarget", &SetChoppersetup::AddLeveltarget))

void SetChoppersetup::onCreate() { Obj = this; }

void SetChoppersetup::onFirstRun() {
    if (NumberOfCHappers > 1) CreateChopperNow();
    invoke("AddLeveltarget", kTargetDelay);
}

void SetChoppersetup::CreateChopperNow() {
    engine::GameObject* chopper = world().instantiate(kTemplate, transform().position(), engine::math::identity());
    if (!chopper) {
        engine::Log::error("{}: no \"{}\" template; no gunship comes", gameObject().name(), kTemplate);
        // Leaving before the assignment keeps Chopperobj on the gunship made earlier, if there was
        // one.
        return;
    }
    Chopperobj = chopper;
    // A template without a Choppergun on its top object is still spawned, but Chopperhealth is
    // then not applied.
    if (Choppergun* gun = chopper->getComponent<Choppergun>()) gun->Health = Chopperhealth;
}

void SetChoppersetup::AddLeveltarget() {
    // With ten soldiers already counted the target becomes 11, so the tenth kill meets the "one
    // below" test and brings the gunship.
    ++UIcontrol::Leveltarget;
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->Settarget();
}
