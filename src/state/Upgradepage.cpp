/*
 * Runs the gun shop page: the arrows step a static gun index, and CheckGuns redraws price, stats,
 * model and the buy or play button from it. Ownership is a string in preferences with one
 * character per gun, and cash is an integer beside it, so a purchase rewrites both and then
 * refreshes the page. Leaving goes through a fade and a delayed hide, except for play, which hides
 * the page at once and hands a scene name to the loading screen. Initializedata has to run before
 * ownership is read, since it creates these keys.
 */
#include "state/Upgradepage.h"

#include "menus/Daynightmodeselection.h"
#include "menus/Menupage.h"
#include "menus/Missionselectionpage.h"
#include "menus/Modeselectionpage.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/StaticRegistry.h"
#include "platform/prefs/Prefs.h"
#include "state/CoinMath.h"
#include "state/Loadinganim.h"

using engine::Prefs;

std::string Upgradepage::Gunsunlocked = "Gunsunlocked";
std::string Upgradepage::Totalcash = "Totalcash";
std::string Upgradepage::Totalmissionsunlocked = "Totalmissionsunlocked";
std::string Upgradepage::Sensitivityvalue = "Sensitivityvalue";
std::string Upgradepage::Upgradesextended = "Upgradesextended";
// Static, so the chosen gun outlives the page object; it counts from 0 and indexes the ownership
// string, prices, stats and models alike.
int Upgradepage::Gunindexvalue = 0;
engine::Ref<Upgradepage> Upgradepage::Obj;

namespace {
ENGINE_STATIC_FIELD(Upgradepage, Gunsunlocked);
ENGINE_STATIC_FIELD(Upgradepage, Totalcash);
ENGINE_STATIC_FIELD(Upgradepage, Totalmissionsunlocked);
ENGINE_STATIC_FIELD(Upgradepage, Sensitivityvalue);
ENGINE_STATIC_FIELD(Upgradepage, Upgradesextended);
ENGINE_STATIC_FIELD(Upgradepage, Gunindexvalue);
ENGINE_STATIC_FIELD(Upgradepage, Obj);
ENGINE_STATIC_OPERATION(Upgradepage, Initializedata);
ENGINE_STATIC_OPERATION(Upgradepage, CheckCash);
ENGINE_STATIC_OPERATION(Upgradepage, Addcash);
ENGINE_STATIC_OPERATION(Upgradepage, Deductcash);
ENGINE_STATIC_OPERATION(Upgradepage, Unlockbikenow);
}  // namespace

ENGINE_CLASS_TABLE(Upgradepage, b.field("Setanim", &Upgradepage::Setanim)
    .field("Upgradecam", &Upgradepage::Upgradecam)
    .field("Buytbutton", &Upgradepage::Buytbutton)
    .field("Playbutton", &Upgradepage::Playbutton)
    .field("Loadingset", &Upgradepage::Loadingset)
    .field("Bikescosts", &Upgradepage::Bikescosts)
    .field("_Pricetext", &Upgradepage::_Pricetext)
    .field("Availablecahtext", &Upgradepage::Availablecahtext)
    .field("Allweapons", &Upgradepage::Allweapons)
    .field("Assignpower", &Upgradepage::Assignpower)
    .field("Assigndamage", &Upgradepage::Assigndamage)
    .field("Assignbullets", &Upgradepage::Assignbullets)
    .field("Nextbutton", &Upgradepage::Nextbutton)
    .field("Previousbutton", &Upgradepage::Previousbutton)
    .field("UpgradeWeapons", &Upgradepage::UpgradeWeapons)
    .field("Allguns", &Upgradepage::Allguns)
    .field("Colorvalue", &Upgradepage::Colorvalue)
    .field("Gunanim", &Upgradepage::Gunanim)
    .field("Loadingtext", &Upgradepage::Loadingtext)
    .field("Randomloadingtexts", &Upgradepage::Randomloadingtexts)
    .field("col", &Upgradepage::col)
    .field("UpgradeweaponPopuponj", &Upgradepage::UpgradeweaponPopuponj)
    .field("Upgradecamera", &Upgradepage::Upgradecamera)
    .op("Upgradeup", &Upgradepage::Upgradeup)
    .op("CheckGuns", &Upgradepage::CheckGuns)
    .op("CheckCashfunc", &Upgradepage::CheckCashfunc)
    .op("Nextbuttonclicked", &Upgradepage::Nextbuttonclicked)
    .op("Prevbuttonclicked", &Upgradepage::Prevbuttonclicked)
    .op("Purchasegunnow", &Upgradepage::Purchasegunnow)
    .op("Playbuttonclicked", &Upgradepage::Playbuttonclicked)
    .op("UpgradeDown", &Upgradepage::UpgradeDown)
    .op("Closepopup", &Upgradepage::Closepopup)
    .op("Disablenow", &Upgradepage::Disablenow)
    .op("ShowMenunow", &Upgradepage::ShowMenunow)
    .op("Backbuttonclicked", &Upgradepage::Backbuttonclicked)
    .op("CloseUpgradeWeaponPopup", &Upgradepage::CloseUpgradeWeaponPopup))

namespace {
constexpr float kDimmedArrow = 0.5f;
// Next stays bright through index 18 and dims from 19, which fits a list of twenty prices.
// Nextbuttonclicked stops by the length of Bikescosts instead, so keep the two in step.
constexpr int kLastGunWithNext = 18;

void show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->setActive(on);
}

void click() {
    if (Menupage::Obj) Menupage::Obj->Playbuttonsound();
}

void setText(const engine::Ref<engine::Text>& text, int value) {
    if (text) text->setText(std::to_string(value));
}
}  // namespace

void Upgradepage::onCreate() {
    // Obj is set before the page hides itself, so other pages can still reach it and call
    // Upgradeup.
    Obj = this;
    gameObject().setActive(false);
    show(Upgradecam, false);
}

void Upgradepage::Upgradeup() {
    show(Allweapons, true);
    gameObject().setActive(true);
    if (Setanim) Setanim->setTrigger("Setin");
    show(Upgradecam, true);
    CheckGuns();
    CheckCashfunc();
    // The gun page has its own picture behind the animated background, and
    // the selection music.
    if (Menupage* menu = Menupage::Obj.get()) {
        menu->ShowBackground(menu->Upgradebg, true, Colorvalue);
        if (menu->Bgimage) menu->Bgimage->gameObject().setActive(false);
        menu->UseSelectionMusic(true);
    }
}

void Upgradepage::CheckGuns() {
    show(Buytbutton, false);
    show(Playbutton, false);
    const std::string owned = engine::Prefs::getString(Gunsunlocked);
    const auto index = static_cast<size_t>(Gunindexvalue);
    // With "1000" stored, index 0 shows play and index 3 shows buy with Bikescosts[3]. An index
    // past the end of the string counts as not owned.
    if (Gunindexvalue >= 0 && index < owned.size() && owned[index] == '1') {
        show(Playbutton, true);
    } else {
        show(Buytbutton, true);
        if (Gunindexvalue >= 0 && index < Bikescosts.size()) setText(_Pricetext, Bikescosts[index]);
    }
    if (Gunindexvalue >= 0 && index < UpgradeWeapons.size()) {
        setText(Assigndamage, UpgradeWeapons[index].Damage);
        setText(Assignpower, UpgradeWeapons[index].Powervalue);
        setText(Assignbullets, UpgradeWeapons[index].Bullets);
    }
    if (Previousbutton) Previousbutton->setAlpha(Gunindexvalue <= 0 ? kDimmedArrow : 1);
    if (Nextbutton) Nextbutton->setAlpha(Gunindexvalue > kLastGunWithNext ? kDimmedArrow : 1);
    // Hiding every model first means no earlier gun stays visible, whichever index was shown
    // before.
    for (const auto& gun : Allguns) show(gun, false);
    if (Gunindexvalue >= 0 && index < Allguns.size()) show(Allguns[index], true);
}

void Upgradepage::CheckCashfunc() {
    if (Availablecahtext) Availablecahtext->setText(std::to_string(CheckCash()));
}

void Upgradepage::Nextbuttonclicked() {
    // Stops at the last price without wrapping; with an empty list the bound is -1 and the index
    // does not move.
    if (Gunindexvalue < static_cast<int>(Bikescosts.size()) - 1) Gunindexvalue += 1;
    CheckGuns();
    click();
    if (Gunanim) Gunanim->setTrigger("Rotateonce");
}

void Upgradepage::Prevbuttonclicked() {
    if (Gunindexvalue > 0) Gunindexvalue -= 1;
    CheckGuns();
    click();
    if (Gunanim) Gunanim->setTrigger("Rotateonce");
}

// Too little cash leaves the gun locked and the cash as it was.
void Upgradepage::Purchasegunnow() {
    const auto index = static_cast<size_t>(Gunindexvalue);
    // A balance equal to the price is enough. The bounds check comes first because it guards the
    // price lookup.
    if (Gunindexvalue >= 0 && index < Bikescosts.size() && CheckCash() >= Bikescosts[index]) {
        Unlockbikenow(Gunindexvalue);
        CheckGuns();
        Deductcash(Bikescosts[index]);
    }
    CheckGuns();
    // Runs after the deduction so the page shows the reduced cash.
    CheckCashfunc();
    if (UpgradeweaponPopuponj && UpgradeweaponPopuponj->activeSelf()) CloseUpgradeWeaponPopup();
    click();
}

void Upgradepage::Playbuttonclicked() {
    show(Upgradecam, false);
    gameObject().setActive(false);
    if (Loadingtext && !Randomloadingtexts.empty())
        Loadingtext->setText(Randomloadingtexts[static_cast<size_t>(
            engine::Random::range(0, static_cast<int>(Randomloadingtexts.size())))]);
    // Must come before Loadingset is shown: a Loadinganim reads the name as it is enabled and
    // starts no load if it is empty.
    Loadinganim::Levelname = "Ingame";
    show(Loadingset, true);
    click();
}

// The page object stays active here so the Setout trigger has time to play; Disablenow hides it
// after the delay.
void Upgradepage::UpgradeDown() {
    show(Allweapons, false);
    if (Setanim) Setanim->setTrigger("Setout");
    Closepopup();
}

void Upgradepage::Closepopup() {
    if (Menupage::Obj && Menupage::Obj->Fadeobj) Menupage::Obj->Fadeobj->setActive(true);
    // Called by name, so a rename must also change this string and the table entry above.
    invoke("Disablenow", Menupage::kDisableDelay);
}

void Upgradepage::Disablenow() {
    show(Upgradecam, false);
    gameObject().setActive(false);
    // Undoes the hiding of this image in Upgradeup.
    if (Menupage::Obj && Menupage::Obj->Bgimage) Menupage::Obj->Bgimage->gameObject().setActive(true);
}

void Upgradepage::ShowMenunow() {
    UpgradeDown();
    Menupage::OpenLater(Menupage::Obj.get(), "Menupageup");
}

void Upgradepage::Backbuttonclicked() {
    // The first flag that is set decides where Back leads, so the order matters if two are set.
    // With none set the page stays open and just clicks.
    if (Menupage::IsFromChallengespage) {
        UpgradeDown();
        Menupage::OpenLater(Missionselectionpage::Obj.get(), "Missionselectionup");
    } else if (Menupage::IsFromDayNightmodepage) {
        UpgradeDown();
        Menupage::OpenLater(Daynightmodeselection::Obj.get(), "Daynightpopup");
    } else if (Menupage::IsMultiplayer) {
        UpgradeDown();
        Menupage::OpenLater(Modeselectionpage::Obj.get(), "Modeselectionup");
    }
    click();
}

void Upgradepage::CloseUpgradeWeaponPopup() {
    show(UpgradeweaponPopuponj, false);
    // Upgradecamera is a separate field from Upgradecam, which the page itself switches on opening
    // and closing.
    show(Upgradecamera, false);
}

void Upgradepage::Initializedata() {
    // Each default is written just for a missing key, so running this on every start keeps earlier
    // progress. Only the first character is 1, so gun 0 starts owned.
    if (!Prefs::hasKey(Gunsunlocked)) Prefs::setString(Gunsunlocked, "10000000000000000000000");
    if (!Prefs::hasKey(Totalcash)) Prefs::setInt(Totalcash, 0);
    if (!Prefs::hasKey(Totalmissionsunlocked)) Prefs::setInt(Totalmissionsunlocked, 1);
    if (!Prefs::hasKey(Sensitivityvalue)) Prefs::setInt(Sensitivityvalue, 0);
    // Ten more gun slots came with an update; older saves get them once.
    if (!Prefs::hasKey(Upgradesextended)) {
        // New saves pass through here too, right after getting the default list. Running this
        // first would create Gunsunlocked without that default, which would then be skipped, and
        // gun 0 would start locked. Appending at the end leaves the positions of guns already
        // owned unchanged.
        Prefs::setString(Upgradesextended, "true");
        Prefs::setString(Gunsunlocked, Prefs::getString(Gunsunlocked) + "0000000000");
    }
}

int Upgradepage::CheckCash() { return Prefs::getInt(Totalcash); }

void Upgradepage::Addcash(int amount) { Prefs::setInt(Totalcash, coinmath::add(CheckCash(), amount)); }

// No check here: the caller looks at the balance first.
void Upgradepage::Deductcash(int amount) { Prefs::setInt(Totalcash, coinmath::subtract(CheckCash(), amount)); }

void Upgradepage::Unlockbikenow(int index) {
    std::string owned = Prefs::getString(Gunsunlocked);
    // The list is not grown here: an index past its end is logged and nothing is stored.
    if (index < 0 || static_cast<size_t>(index) >= owned.size()) {
        engine::Log::error("gun {} cannot be unlocked: the owned-gun list has {} entries", index, owned.size());
        return;
    }
    // With "1000" stored, index 2 gives "1010"; unlocking an owned gun leaves the string as it
    // was.
    owned[static_cast<size_t>(index)] = '1';
    Prefs::setString(Gunsunlocked, owned);
}
