/*
 * Offers the ways to play and hands over to the page of the one chosen. Each button queues the
 * next page with Menupage::OpenLater and then leaves through Modeselectiondown. Opening the page
 * clears the route flags, which the later choices set again.
 */
#include "menus/Modeselectionpage.h"

#include "menus/Daynightmodeselection.h"
#include "menus/Menupage.h"
#include "menus/Missionselectionpage.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticRegistry.h"
#include "state/Upgradepage.h"

engine::Ref<Modeselectionpage> Modeselectionpage::Obj;

namespace {
ENGINE_STATIC_FIELD(Modeselectionpage, Obj);
}  // namespace

ENGINE_CLASS_TABLE(Modeselectionpage, b.field("Setanim", &Modeselectionpage::Setanim)
                                          .op("Modeselectionup", &Modeselectionpage::Modeselectionup)
                                          .op("Modeselectiondown", &Modeselectionpage::Modeselectiondown)
                                          .op("Disablenow", &Modeselectionpage::Disablenow)
                                          .op("Daynightclicked", &Modeselectionpage::Daynightclicked)
                                          .op("Missionsclicked", &Modeselectionpage::Missionsclicked)
                                          .op("Multiplayerclicked", &Modeselectionpage::Multiplayerclicked)
                                          .op("Backclicked", &Modeselectionpage::Backclicked))

void Modeselectionpage::onCreate() {
    // Obj keeps the page reachable while it is inactive: the main page opens it through this
    // reference.
    Obj = this;
    // Waits off screen until the main page sends the player here.
    gameObject().setActive(false);
}

void Modeselectionpage::Modeselectionup() {
    gameObject().setActive(true);
    if (Setanim) Setanim->setTrigger("Setin");
    // Choosing here starts a new way to the gun page.
    Menupage::IsFromChallengespage = false;
    // A flag left from an earlier visit would otherwise misstate the route, for instance
    // IsMultiplayer after the player came back and chose the missions.
    Menupage::IsFromDayNightmodepage = false;
    Menupage::IsMultiplayer = false;
}

void Modeselectionpage::Modeselectiondown() { Menupage::Leave(*this, Setanim.get()); }

void Modeselectionpage::Disablenow() { gameObject().setActive(false); }

void Modeselectionpage::Daynightclicked() {
    Menupage::OpenLater(Daynightmodeselection::Obj.get(), "Daynightpopup");
    Modeselectiondown();
}

void Modeselectionpage::Missionsclicked() {
    // IsFromChallengespage stays false here; Challengeclicked sets it once a mission is chosen.
    Menupage::OpenLater(Missionselectionpage::Obj.get(), "Missionselectionup");
    Modeselectiondown();
}

void Modeselectionpage::Multiplayerclicked() {
    // Set after Modeselectionup cleared it, and before the gun page opens half a second later.
    Menupage::IsMultiplayer = true;
    Menupage::OpenLater(Upgradepage::Obj.get(), "Upgradeup");
    Modeselectiondown();
}

void Modeselectionpage::Backclicked() {
    Menupage::OpenLater(Menupage::Obj.get(), "Menupageup");
    Modeselectiondown();
}
