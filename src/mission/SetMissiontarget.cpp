#include "mission/SetMissiontarget.h"

#include <limits>

#include "mission/UIcontrol.h"
#include "platform/core/Log.h"

ENGINE_CLASS_TABLE(SetMissiontarget,
                   b.field("Noofenemies", &SetMissiontarget::Noofenemies).field("Enemies", &SetMissiontarget::Enemies))

void SetMissiontarget::onFirstRun() {
    // The target may already stand anywhere (it is a shared counter others
    // set too); a sum past the int range would wrap into a target no kill
    // count ever meets, so it stops at the end of the range.
    int sum = 0;
    if (__builtin_add_overflow(UIcontrol::Leveltarget, Noofenemies, &sum)) {
        sum = Noofenemies > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
        engine::Log::warning("SetMissiontarget: target {} + {} enemies is out of range; the target is {}",
                             UIcontrol::Leveltarget, Noofenemies, sum);
    }
    UIcontrol::Leveltarget = sum;
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui) return;
    for (const auto& enemy : Enemies)
        if (enemy) ui->AllAiplayers.push_back(enemy);
    // The HUD's counter reads "killed / target"; the target page refreshes it
    // too, but a mission without one would go on showing the old target.
    ui->Settarget();
}
