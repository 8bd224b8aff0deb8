/*
 * Runs the main page of the older menu and lends the other pages what they share: background,
 * music, leaving and opening the next page. A change of page is two delayed calls by operation
 * name: OpenLater queues the next page's opening at 0.5 seconds and Leave queues Disablenow on the
 * old one at 1.0, so the two overlap for half a second. The static flags outlive the component,
 * which is how onFirstRun can tell a return from a first start.
 */
#include "menus/Menupage.h"

#include "menus/Missionselectionpage.h"
#include "menus/Modeselectionpage.h"
#include "menus/Settingspage.h"
#include "platform/core/StaticRegistry.h"
#include "state/Upgradepage.h"

engine::Ref<Menupage> Menupage::Obj;
bool Menupage::IsSolomode = true;
bool Menupage::Isstarted = false;
bool Menupage::IsFromChallengespage = false;
bool Menupage::IsFromDayNightmodepage = false;
bool Menupage::IsMultiplayer = false;

namespace {
ENGINE_STATIC_FIELD(Menupage, Obj);
ENGINE_STATIC_FIELD(Menupage, IsSolomode);
ENGINE_STATIC_FIELD(Menupage, Isstarted);
ENGINE_STATIC_FIELD(Menupage, IsFromChallengespage);
ENGINE_STATIC_FIELD(Menupage, IsFromDayNightmodepage);
ENGINE_STATIC_FIELD(Menupage, IsMultiplayer);

constexpr const char* kSetin = "Setin";
constexpr const char* kSetout = "Setout";
}  // namespace

ENGINE_CLASS_TABLE(Menupage, b.field("Setanim", &Menupage::Setanim)
                                 .field("Bganim", &Menupage::Bganim)
                                 .field("Fadeobj", &Menupage::Fadeobj)
                                 .field("AudiosourceMenu", &Menupage::AudiosourceMenu)
                                 .field("Selectionaudiosource", &Menupage::Selectionaudiosource)
                                 .field("Bgimage", &Menupage::Bgimage)
                                 .field("Normlabg", &Menupage::Normlabg)
                                 .field("Levelsbg", &Menupage::Levelsbg)
                                 .field("Upgradebg", &Menupage::Upgradebg)
                                 .field("Loadingset", &Menupage::Loadingset)
                                 .field("Butttonsound", &Menupage::Butttonsound)
                                 .field("Colorvalue", &Menupage::Colorvalue)
                                 .op("Menupageup", &Menupage::Menupageup)
                                 .op("Menupagedown", &Menupage::Menupagedown)
                                 .op("Disablenow", &Menupage::Disablenow)
                                 .op("ShowModeselectionnow", &Menupage::ShowModeselectionnow)
                                 .op("ShowUpgradenow", &Menupage::ShowUpgradenow)
                                 .op("ShowSettingsnow", &Menupage::ShowSettingsnow)
                                 .op("Playbuttonsound", &Menupage::Playbuttonsound))

void Menupage::onCreate() {
    Obj = this;
    Upgradepage::Initializedata();
}

void Menupage::onFirstRun() {
    if (Bgimage) Bgimage->setSprite(Normlabg);
    // The first start in a process merely marks itself; on a later one, IsFromChallengespage sends
    // the player on to the mission list.
    if (!Isstarted) {
        Isstarted = true;
    } else if (IsFromChallengespage) {
        // Back from a mission of the list: the list again, not the main page.
        OpenLater(Missionselectionpage::Obj.get(), "Missionselectionup");
        Menupagedown();
    }
    // Both tracks start together and UseSelectionMusic picks the audible one by muting, so a
    // change of page does not restart either.
    if (AudiosourceMenu) AudiosourceMenu->play();
    if (Selectionaudiosource) Selectionaudiosource->play();
    if (Loadingset) Loadingset->setActive(false);
    // Menu music is chosen even on the way to the list; Missionselectionup switches it when it
    // runs half a second later.
    UseSelectionMusic(false);
}

void Menupage::Menupageup() {
    gameObject().setActive(true);
    if (Setanim) Setanim->setTrigger(kSetin);
    ShowBackground(Normlabg, true, Colorvalue);
    UseSelectionMusic(false);
}

void Menupage::Menupagedown() { Leave(*this, Setanim.get()); }

// Leave calls this by the name "Disablenow", so a rename must be made in both places.
void Menupage::Disablenow() { gameObject().setActive(false); }

void Menupage::ShowModeselectionnow() {
    OpenLater(Modeselectionpage::Obj.get(), "Modeselectionup");
    Menupagedown();
}

void Menupage::ShowUpgradenow() {
    OpenLater(Upgradepage::Obj.get(), "Upgradeup");
    Menupagedown();
}

void Menupage::ShowSettingsnow() {
    // The settings pop up over the main page, which stays.
    if (Settingspage::Obj) Settingspage::Obj->Settingsup();
    Playbuttonsound();
}

void Menupage::Playbuttonsound() {
    if (Butttonsound) Butttonsound->play();
}

void Menupage::ShowBackground(const std::string& sprite, bool animate, const engine::Color& colour) {
    if (Bgimage) {
        Bgimage->gameObject().setActive(true);
        Bgimage->setSprite(sprite);
    }
    // Without an animator the sprite is still changed but nothing is tinted. The tint goes to the
    // image on the animator's own object, which is looked up there and not taken from Bgimage.
    if (!Bganim) return;
    Bganim->setEnabled(animate);
    if (auto* image = Bganim->gameObject().getComponent<engine::Image>()) image->colour = colour;
}

void Menupage::UseSelectionMusic(bool selection) {
    if (AudiosourceMenu) AudiosourceMenu->mute = selection;
    if (Selectionaudiosource) Selectionaudiosource->mute = !selection;
}

void Menupage::Leave(engine::Component& page, engine::Animator* setanim) {
    if (setanim) setanim->setTrigger(kSetout);
    if (Obj && Obj->Fadeobj) Obj->Fadeobj->setActive(true);
    // The page stays active until this delayed call, since switching it off at once would cut the
    // slide short. A page passed in needs its own Disablenow operation.
    page.invoke("Disablenow", kDisableDelay);
}

void Menupage::OpenLater(engine::Component* page, std::string_view operation) {
    // The name must be one of the target's own operations, such as "Upgradeup"; a null page queues
    // nothing.
    if (page) page->invoke(operation, kNextPageDelay);
}
