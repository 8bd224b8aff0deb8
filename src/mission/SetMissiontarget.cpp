#include "mission/SetMissiontarget.h"

#include "mission/UIcontrol.h"

ENGINE_CLASS_TABLE(SetMissiontarget,
                   b.field("Noofenemies", &SetMissiontarget::Noofenemies).field("Enemies", &SetMissiontarget::Enemies))

void SetMissiontarget::onFirstRun() {
    UIcontrol::Leveltarget += Noofenemies;
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui) return;
    for (const auto& enemy : Enemies)
        if (enemy) ui->AllAiplayers.push_back(enemy);
    // The HUD's counter reads "killed / target"; the target page refreshes it
    // too, but a mission without one would go on showing the old target.
    ui->Settarget();
}
