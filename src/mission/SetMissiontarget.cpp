#include "mission/SetMissiontarget.h"

#include "mission/UIcontrol.h"

ENGINE_CLASS_TABLE(SetMissiontarget, b.field("Noofenemies", &SetMissiontarget::Noofenemies))

void SetMissiontarget::onFirstRun() {
    UIcontrol::Leveltarget += Noofenemies;
    // The HUD's counter reads "killed / target"; the target page refreshes it
    // too, but a mission without one would go on showing the old target.
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->Settarget();
}
