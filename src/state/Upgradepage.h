/*
 * Declares a page component in two halves, along with the plain gun record it stores. The instance
 * half holds references to scene objects, texts, images and animators, plus lists of guns and
 * prices, and its void methods take no arguments. The static half belongs to the class, so its
 * strings, gun index and cash functions can be used with no page in existence and are shared by
 * all pages. Cash amounts pass through those functions as plain ints.
 */
#pragma once
// The older menu's gun page. Its static half owns the mission-mode keys: the
// mission cash, the owned-gun string, the missions unlocked and the look
// sensitivity.

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// What the older gun page shows of one gun, as plain numbers.
struct Weapons {
    int Powervalue = 0;
    int Damage = 0;
    int Bullets = 0;
};

// Ties each field's text name to its member pointer by hand, so renaming a field of the struct
// leaves the quoted name as it was. It has to come after the struct, whose members it points to.
template <>
struct engine::FieldTraits<Weapons> : engine::RecordTraits<Weapons, engine::FieldTraits<Weapons>> {
    static constexpr const char* typeName = "weapons";
    // A field added to the struct stays out of this list until it gets a line of its own here.
    static constexpr auto members() {
        return std::tuple{engine::recordMember("Powervalue", &Weapons::Powervalue),
                          engine::recordMember("Damage", &Weapons::Damage),
                          engine::recordMember("Bullets", &Weapons::Bullets)};
    }
};

class Upgradepage : public engine::Component {
    ENGINE_COMPONENT(Upgradepage, engine::Component)
public:
    static std::string Gunsunlocked;
    static std::string Totalcash;
    static std::string Totalmissionsunlocked;
    static std::string Sensitivityvalue;
    static std::string Upgradesextended;
    // Gun shown by the older gun page.
    static int Gunindexvalue;
    static engine::Ref<Upgradepage> Obj;

    engine::Ref<engine::Animator> Setanim;
    engine::Ref<engine::GameObject> Upgradecam;
    engine::Ref<engine::GameObject> Buytbutton;
    engine::Ref<engine::GameObject> Playbutton;
    engine::Ref<engine::GameObject> Loadingset;
    std::vector<int> Bikescosts;  // price by gun index
    engine::Ref<engine::Text> _Pricetext;
    engine::Ref<engine::Text> Availablecahtext;
    engine::Ref<engine::GameObject> Allweapons;
    engine::Ref<engine::Text> Assignpower;
    engine::Ref<engine::Text> Assigndamage;
    engine::Ref<engine::Text> Assignbullets;
    engine::Ref<engine::Image> Nextbutton;
    engine::Ref<engine::Image> Previousbutton;
    std::vector<Weapons> UpgradeWeapons;
    std::vector<engine::Ref<engine::GameObject>> Allguns;
    engine::Color Colorvalue{1, 1, 1, 1};  // for the menu's background animation
    engine::Ref<engine::Animator> Gunanim;
    engine::Ref<engine::Text> Loadingtext;
    std::vector<std::string> Randomloadingtexts;
    engine::Color col{1, 1, 1, 1};
    engine::Ref<engine::GameObject> UpgradeweaponPopuponj;
    engine::Ref<engine::GameObject> Upgradecamera;

    void onCreate() override;

    void Upgradeup();
    void CheckGuns();
    void CheckCashfunc();
    void Nextbuttonclicked();
    void Prevbuttonclicked();
    void Purchasegunnow();
    void Playbuttonclicked();
    void UpgradeDown();
    void Closepopup();
    void Disablenow();
    void ShowMenunow();
    void Backbuttonclicked();
    void CloseUpgradeWeaponPopup();

    static void Initializedata();
    // Static and returns a number, unlike the similarly named CheckCashfunc, which needs a page
    // and returns nothing.
    static int CheckCash();
    static void Addcash(int amount);
    static void Deductcash(int amount);
    static void Unlockbikenow(int index);
};
