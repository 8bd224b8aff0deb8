/*
 * Shows the day/night pop-up and leads on from it. The page registers itself in Obj and hides at
 * creation, and Daynightpopup brings it back with its options. Each way out first takes the page
 * down through Daynightpopdown and then asks Menupage to open the next one: the gun page after an
 * option, the mode selection page after Back.
 */
#include "menus/Daynightmodeselection.h"

#include "menus/Menupage.h"
#include "menus/Modeselectionpage.h"
#include "platform/core/StaticRegistry.h"
#include "state/Upgradepage.h"

engine::Ref<Daynightmodeselection> Daynightmodeselection::Obj;

namespace {
ENGINE_STATIC_FIELD(Daynightmodeselection, Obj);
}  // namespace

ENGINE_CLASS_TABLE(Daynightmodeselection, b.field("Setanim", &Daynightmodeselection::Setanim)
                                              .field("Daymodeoneway", &Daynightmodeselection::Daymodeoneway)
                                              .field("Daymodetwoway", &Daynightmodeselection::Daymodetwoway)
                                              .field("Nightmodeoneway", &Daynightmodeselection::Nightmodeoneway)
                                              .field("Nightmodetwoway", &Daynightmodeselection::Nightmodetwoway)
                                              .op("Daynightpopup", &Daynightmodeselection::Daynightpopup)
                                              .op("Daynightpopdown", &Daynightmodeselection::Daynightpopdown)
                                              .op("Disablenow", &Daynightmodeselection::Disablenow)
                                              .op("Daymodeonewayclicked", &Daynightmodeselection::Daymodeonewayclicked)
                                              .op("Daymodetwowayclicked", &Daynightmodeselection::Daymodetwowayclicked)
                                              .op("Nightmodeonewayclicked", &Daynightmodeselection::Nightmodeonewayclicked)
                                              .op("Nightmodetwowayclicked", &Daynightmodeselection::Nightmodetwowayclicked)
                                              .op("Backclicked", &Daynightmodeselection::Backclicked))

void Daynightmodeselection::onCreate() {
    // Obj is set before the object goes off, so other pages can still reach the hidden pop-up and
    // open it.
    Obj = this;
    gameObject().setActive(false);
}

void Daynightmodeselection::Daynightpopup() {
    // The object has been off since onCreate, so it is turned on before its animator gets the
    // trigger.
    gameObject().setActive(true);
    if (Setanim) Setanim->setTrigger("Setin");
    for (auto* option : {&Daymodeoneway, &Daymodetwoway, &Nightmodeoneway, &Nightmodetwoway})
        if (*option) (*option)->setActive(true);
}

void Daynightmodeselection::Daynightpopdown() { Menupage::Leave(*this, Setanim.get()); }

void Daynightmodeselection::Disablenow() { gameObject().setActive(false); }

// Takes no argument: which of the four options was pressed is not passed on, and all of them lead
// to the same page.
void Daynightmodeselection::optionChosen() {
    // Set before the gun page is asked for, so the flag is already in place when that page opens.
    Menupage::IsFromDayNightmodepage = true;
    Daynightpopdown();
    Menupage::OpenLater(Upgradepage::Obj.get(), "Upgradeup");
}

void Daynightmodeselection::Daymodeonewayclicked() { optionChosen(); }
void Daynightmodeselection::Daymodetwowayclicked() { optionChosen(); }
void Daynightmodeselection::Nightmodeonewayclicked() { optionChosen(); }
void Daynightmodeselection::Nightmodetwowayclicked() { optionChosen(); }

// Unlike an option, Back leaves IsFromDayNightmodepage as it is.
void Daynightmodeselection::Backclicked() {
    Daynightpopdown();
    Menupage::OpenLater(Modeselectionpage::Obj.get(), "Modeselectionup");
}
