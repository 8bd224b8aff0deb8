// The player body's start of the kill camera. It lives beside the kill
// camera rather than with the body's walking and health, because it is the
// sequence's entry: everything it touches is hidden for the rest of the
// mission.

#include "mission/UIcontrol.h"
#include "player/CameraControllesAssaults.h"
#include "player/playercontroller.h"

void playercontroller::Enablefinalbulletnow() {
    // The last kill may be reported twice (the rifle's hit and the soldier's death).
    if (Finalbulletnow) return;

    if (mycamera)
        if (auto* look = mycamera->getComponent<CameraControllesAssaults>()) look->setEnabled(false);
    CameraControllesAssaults::Ignorenow = true;

    if (UIcontrol* ui = UIcontrol::Obj.get()) {
        // The kill camera is not seen through the scope: the rifle lowers
        // it (and takes its sight off the screen) as it does when the
        // squad's last soldier falls, whichever kind of soldier died last.
        UIcontrol::Enablezoom = false;
        if (ui->Allcontrols) ui->Allcontrols->transform().setLocalScale(engine::Vector3{0});
        if (ui->Mapset) ui->Mapset->setActive(false);
    }

    // Set before the rig wakes: from here on shots resolve nothing and the body takes no damage.
    Finalbulletnow = true;
    if (Finalset) Finalset->setActive(true);
}
