/*
 * Shows the older menu's mission list and takes the choice of a mission. Missionselectionup draws
 * the markers from the stored count of open missions; Challengeclicked checks a press against that
 * same stored count, records the mission and leaves for the gun page. Background, sound, music and
 * page changes go through Menupage.
 */
#include "menus/Missionselectionpage.h"

#include <algorithm>

#include "menus/Menupage.h"
#include "mission/UIcontrol.h"
#include "platform/core/StaticRegistry.h"
#include "platform/prefs/Prefs.h"
#include "state/Upgradepage.h"

engine::Ref<Missionselectionpage> Missionselectionpage::Obj;

namespace {
ENGINE_STATIC_FIELD(Missionselectionpage, Obj);

// Read from the preferences on each use, so a press is judged by the count stored at that moment,
// not by the one last drawn.
int openMissions() { return engine::Prefs::getInt(Upgradepage::Totalmissionsunlocked); }
}  // namespace

ENGINE_CLASS_TABLE(Missionselectionpage, b.field("Setanim", &Missionselectionpage::Setanim)
                                             .field("Totallocks", &Missionselectionpage::Totallocks)
                                             .field("Totalunlocks", &Missionselectionpage::Totalunlocks)
                                             .field("_scrollrectref", &Missionselectionpage::_scrollrectref)
                                             .field("Colorvalue", &Missionselectionpage::Colorvalue)
                                             .op("Missionselectionup", &Missionselectionpage::Missionselectionup)
                                             .op("Missionselectiondown", &Missionselectionpage::Missionselectiondown)
                                             .op("Disablenow", &Missionselectionpage::Disablenow)
                                             .op("Challengeclicked", &Missionselectionpage::Challengeclicked)
                                             .op("Homeclicked", &Missionselectionpage::Homeclicked)
                                             .op("Modeclicked", &Missionselectionpage::Modeclicked))

void Missionselectionpage::onCreate() {
    Obj = this;
    gameObject().setActive(false);
}

void Missionselectionpage::Missionselectionup() {
    Menupage* menu = Menupage::Obj.get();
    if (menu) menu->ShowBackground(menu->Levelsbg, false, Colorvalue);
    gameObject().setActive(true);
    if (Setanim) Setanim->setTrigger("Setin");

    const int open = openMissions();
    // The two lists may differ in length, so the loop runs to the longer and each list is checked
    // for its own end. With 4 open, indices 0 to 3 show the open marker and the rest the lock.
    const size_t count = std::max(Totallocks.size(), Totalunlocks.size());
    for (size_t i = 0; i < count; ++i) {
        const bool isOpen = int(i) < open;
        if (i < Totallocks.size() && Totallocks[i]) Totallocks[i]->setActive(!isOpen);
        if (i < Totalunlocks.size() && Totalunlocks[i]) Totalunlocks[i]->setActive(isOpen);
    }
    if (menu) menu->UseSelectionMusic(true);
    // Past a screenful the list opens where the newest mission is.
    if (open > kOnScreen && _scrollrectref) _scrollrectref->setValue(float(open) / kListLength);
}

void Missionselectionpage::Missionselectiondown() { Menupage::Leave(*this, Setanim.get()); }

void Missionselectionpage::Disablenow() { gameObject().setActive(false); }

void Missionselectionpage::Challengeclicked(int Number) {
    if (Menupage::Obj) Menupage::Obj->Playbuttonsound();
    // A locked button still makes its sound but goes no further. With 4 open, 0 to 3 pass.
    if (Number < 0 || Number >= openMissions()) return;
    // Levelselected is 1-based, so button 0 becomes mission 1.
    UIcontrol::Levelselected = Number + 1;
    // Lets Menupage::onFirstRun reopen this list after the mission; Modeselectionup clears it.
    Menupage::IsFromChallengespage = true;
    Missionselectiondown();
    Menupage::OpenLater(Upgradepage::Obj.get(), "Upgradeup");
}

void Missionselectionpage::Homeclicked() {
    if (Menupage::Obj) Menupage::Obj->Playbuttonsound();
    Missionselectiondown();
    Menupage::OpenLater(Menupage::Obj.get(), "Menupageup");
}

void Missionselectionpage::Modeclicked() { Homeclicked(); }
