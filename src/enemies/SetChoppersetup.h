#pragma once
// The level's gunship: it keeps one kill of the mission's target for the
// gunship and makes it from the template "Chopper" when the soldiers are
// down to their last (the squad death check asks for it), or at once as a
// second one where the level wants two in the air.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class SetChoppersetup : public engine::Component {
    ENGINE_COMPONENT(SetChoppersetup, engine::Component)
public:
    static engine::Ref<SetChoppersetup> Obj;

    // Given to every gunship this setup makes.
    int Chopperhealth = 100;
    // Above 1, one gunship is made as soon as the setup runs.
    int NumberOfCHappers = 0;
    // The gunship made last.
    engine::Ref<engine::GameObject> Chopperobj;

    void onCreate() override;
    void onFirstRun() override;

    // A gunship here, level, facing the scene's forward.
    void CreateChopperNow();
    // One more kill on the target: however many gunships come, the setup
    // counts them as one.
    void AddLeveltarget();
};
