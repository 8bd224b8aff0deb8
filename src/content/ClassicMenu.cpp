#include <fmt/format.h>

#include <array>
#include <utility>

#include "content/ClassicMenuKit.h"
#include "content/GunTable.h"
#include "content/LoadingKit.h"
#include "content/MenuKit.h"
#include "content/UiKit.h"
#include "enemies/DestroyAfter.h"
#include "menus/Daynightmodeselection.h"
#include "menus/Menupage.h"
#include "menus/Missionselectionpage.h"
#include "menus/Modeselectionpage.h"
#include "menus/Settingspage.h"
#include "menus/UIButtonClickAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Scrollbar.h"
#include "state/StoreManager.h"
#include "state/Upgradepage.h"

// The older menu's fade: each time a page leaves it comes up dark and clears
// while the next page comes in.
class ClassicFade : public engine::Component {
    ENGINE_COMPONENT(ClassicFade, engine::Component)
public:
    float startAlpha = 0.45f;
    float seconds = 1;

    void onEnable() override {
        engine::Ref<engine::Image> image = getComponent<engine::Image>();
        if (!image) return;
        image->setAlpha(startAlpha);
        engine::Tween::stop(gameObject());
        engine::Tween::valueTo(gameObject(), startAlpha, 0,
                               {.time = seconds,
                                .easeType = engine::EaseType::linear,
                                .onUpdate = [image](const engine::Value& v) {
                                    if (image && v.asNumber()) image->setAlpha(float(*v.asNumber()));
                                }});
    }
};

ENGINE_CLASS_TABLE(ClassicFade, b.field("startAlpha", &ClassicFade::startAlpha).field("seconds", &ClassicFade::seconds))

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Above the placeholder canvas of the menu scene, below the loading overlay.
constexpr int kClassicCanvasOrder = 1;
// A page's slide in or out: as long as the page waits before it switches
// itself off.
constexpr double kSlideSeconds = Menupage::kDisableDelay;
constexpr double kGunTurnSeconds = 0.6;

constexpr const char* kPageAnimator = "ClassicPage";
constexpr const char* kBackgroundAnimator = "ClassicBackground";
constexpr const char* kGunAnimator = "ClassicGunTurntable";

// The background tint of each part of the older menu: the main pages warm,
// the mission list cold, the gun page the steel of a gun rack.
constexpr Color kMenuTint{0.55f, 0.3f, 0.12f, 1};
constexpr Color kMissionsTint{0.12f, 0.25f, 0.45f, 1};
constexpr Color kGunsTint{0.3f, 0.32f, 0.35f, 1};

// The pages come in and go out on the triggers the game sets; from any
// state, so a page called back while it is still sliding out comes in again.
void registerAnimators() {
    if (!engine::AnimatorControllers::find(kPageAnimator)) {
        engine::AnimatorController page(kPageAnimator);
        page.addTrigger("Setin").addTrigger("Setout");
        page.addState("Hidden").addState("Setin", kSlideSeconds * 0.5).addState("Setout", kSlideSeconds * 0.5);
        page.addState("Shown");
        page.onTrigger("", "Setin", "Setin").onTrigger("", "Setout", "Setout");
        page.afterExitTime("Setin", kSlideSeconds * 0.5, "Shown").afterExitTime("Setout", kSlideSeconds * 0.5, "Hidden");
        engine::AnimatorControllers::add(std::move(page));
    }
    if (!engine::AnimatorControllers::find(kBackgroundAnimator)) {
        engine::AnimatorController background(kBackgroundAnimator);
        background.addState("Drift", 8, true);
        engine::AnimatorControllers::add(std::move(background));
    }
    if (!engine::AnimatorControllers::find(kGunAnimator)) {
        engine::AnimatorController turntable(kGunAnimator);
        turntable.addTrigger("Rotateonce");
        turntable.addState("Still").addState("Rotateonce", kGunTurnSeconds);
        turntable.onTrigger("", "Rotateonce", "Rotateonce").afterExitTime("Rotateonce", kGunTurnSeconds, "Still");
        engine::AnimatorControllers::add(std::move(turntable));
    }
}

engine::Animator& animatorOn(GameObject& o, const char* controller) {
    auto* a = o.addComponent<engine::Animator>();
    a->controller = controller;
    return *a;
}

// A full-screen image in a plain colour (no sprite: the colour is the look).
engine::Image& plainImage(GameObject& parent, const std::string& name, Vector2 at, Vector2 size, Color colour) {
    auto* i = ui::element(parent, name, at, size).addComponent<engine::Image>();
    i->colour = colour;
    i->raycastTarget = false;
    return *i;
}

// Every button of the older menu dips when pressed.
engine::Button& button(GameObject& parent, engine::Component& target, const char* name, const std::string& caption,
                       Vector2 at, const char* operation, engine::Value argument = {}, Vector2 size = {240, 70}) {
    engine::Button& b = ui::button(parent, name, caption, at, size);
    b.onClick.addPersistent(engine::Ref<engine::Object>(&target), operation, std::move(argument));
    b.gameObject().addComponent<UIButtonClickAnimation>();
    return b;
}

GameObject& pageObject(GameObject& canvas, const char* name, const std::string& title) {
    GameObject& page = ui::page(canvas, name, true);
    ui::text(page, "Title", title, {0, 290}, {800, 80}, 48);
    return page;
}

engine::AudioSource& music(GameObject& parent, const char* name, double length) {
    auto* source = parent.world().createObject(name, &parent).addComponent<engine::AudioSource>();
    source->loop = true;
    source->playOnAwake = false;
    source->setClip(engine::AudioClips::add(name, length));
    return *source;
}

Menupage& buildMainPage(GameObject& canvas, GameObject& audio, engine::Image& background, engine::Animator& backgroundAnim) {
    GameObject& page = pageObject(canvas, kClassicMainPage, "LONGSHOT");
    auto* menu = page.addComponent<Menupage>();
    menu->Setanim = &animatorOn(page, kPageAnimator);
    menu->Bganim = &backgroundAnim;
    menu->Bgimage = &background;
    menu->Normlabg = "ClassicMenu_bg";
    menu->Levelsbg = "ClassicLevels_bg";
    menu->Upgradebg = "ClassicUpgrade_bg";
    menu->Colorvalue = kMenuTint;
    menu->AudiosourceMenu = &music(audio, "ClassicMenuMusic", 90);
    menu->Selectionaudiosource = &music(audio, "ClassicSelectionMusic", 90);
    auto* click = audio.world().createObject("ButtonClick", &audio).addComponent<engine::AudioSource>();
    click->playOnAwake = false;
    click->setClip(engine::AudioClips::add("ButtonClick", 0.2));
    menu->Butttonsound = click;

    button(page, *menu, kClassicPlayButton, "PLAY", {0, 60}, "ShowModeselectionnow");
    button(page, *menu, kClassicUpgradeButton, "UPGRADE", {0, -40}, "ShowUpgradenow");
    button(page, *menu, kClassicSettingsButton, "SETTINGS", {0, -140}, "ShowSettingsnow");
    buildFollowRow(page);
    return *menu;
}

void buildModePage(GameObject& canvas) {
    GameObject& page = pageObject(canvas, kClassicModePage, "SELECT MODE");
    auto* modes = page.addComponent<Modeselectionpage>();
    modes->Setanim = &animatorOn(page, kPageAnimator);
    button(page, *modes, "DaynightButton", "DAY / NIGHT", {-320, 40}, "Daynightclicked", {}, {280, 90});
    button(page, *modes, kClassicMissionsButton, "MISSIONS", {0, 40}, "Missionsclicked", {}, {280, 90});
    button(page, *modes, "MultiplayerButton", "MULTIPLAYER", {320, 40}, "Multiplayerclicked", {}, {280, 90});
    button(page, *modes, "BackButton", "BACK", {-480, -250}, "Backclicked");
}

void buildDayNightPopup(GameObject& canvas) {
    GameObject& page = pageObject(canvas, kClassicDayNightPage, "DAY OR NIGHT");
    auto* popup = page.addComponent<Daynightmodeselection>();
    popup->Setanim = &animatorOn(page, kPageAnimator);
    struct Option {
        const char* name;
        const char* caption;
        Vector2 at;
        const char* operation;
        engine::Ref<GameObject> Daynightmodeselection::*field;
    };
    const Option options[] = {
        {"Daymodeoneway", "DAY - ONE WAY", {-200, 90}, "Daymodeonewayclicked", &Daynightmodeselection::Daymodeoneway},
        {"Daymodetwoway", "DAY - TWO WAYS", {200, 90}, "Daymodetwowayclicked", &Daynightmodeselection::Daymodetwoway},
        {"Nightmodeoneway", "NIGHT - ONE WAY", {-200, -30}, "Nightmodeonewayclicked",
         &Daynightmodeselection::Nightmodeoneway},
        {"Nightmodetwoway", "NIGHT - TWO WAYS", {200, -30}, "Nightmodetwowayclicked",
         &Daynightmodeselection::Nightmodetwoway},
    };
    for (const Option& o : options)
        popup->*o.field = &button(page, *popup, o.name, o.caption, o.at, o.operation, {}, {340, 90}).gameObject();
    button(page, *popup, "BackButton", "BACK", {-480, -250}, "Backclicked");
}

// The list of missions: the lock over a mission not yet open and the star on
// an open one take no touch of their own, so a locked mission's button still
// clicks (and does nothing more).
void buildMissionList(GameObject& canvas) {
    GameObject& page = pageObject(canvas, kClassicMissionPage, "MISSIONS");
    auto* list = page.addComponent<Missionselectionpage>();
    list->Setanim = &animatorOn(page, kPageAnimator);
    list->Colorvalue = kMissionsTint;
    constexpr int kColumns = 5;
    constexpr Vector2 kPitch{210, 110};
    for (int i = 0; i < kClassicMissions; ++i) {
        const Vector2 at{kPitch.x * float(i % kColumns - kColumns / 2), 170 - kPitch.y * float(i / kColumns)};
        engine::Button& b = button(page, *list, fmt::format("{}{}", kClassicMissionButtonPrefix, i + 1).c_str(),
                                   fmt::format("MISSION {}", i + 1), at, "Challengeclicked", i, {190, 90});
        engine::Image& lock = plainImage(b.gameObject(), "Lock", {80, 30}, {24, 24}, {0.8f, 0.2f, 0.15f, 1});
        engine::Image& open = plainImage(b.gameObject(), "Open", {80, 30}, {24, 24}, {0.95f, 0.8f, 0.2f, 1});
        list->Totallocks.emplace_back(&lock.gameObject());
        list->Totalunlocks.emplace_back(&open.gameObject());
    }
    // The whole list fits on the screen; the bar beside it tells how far
    // through the missions the player has come.
    engine::Image& track = ui::image(page, "Scrollbar", "MissionScroll_bg", {610, 30}, {20, 400});
    list->_scrollrectref = track.gameObject().addComponent<engine::Scrollbar>();
    button(page, *list, "HomeButton", "HOME", {-480, -250}, "Homeclicked");
    button(page, *list, "ModeButton", "MODES", {480, -250}, "Modeclicked");
}

// A gun in the rack: stock, body, barrel and scope, longer and darker the
// further along the rack (and the dearer) it is.
GameObject& gunModel(GameObject& rack, int index) {
    GameObject& gun = ui::element(rack, fmt::format("Gun{}", index + 1), {0, 0}, {600, 200}, false);
    const float t = float(index) / float(kGuns.size() - 1);
    const Color steel{0.55f - 0.3f * t, 0.55f - 0.3f * t, 0.6f - 0.25f * t, 1};
    const Color wood{0.45f, 0.28f - 0.1f * t, 0.12f, 1};
    const float barrel = 120 + 140 * t;
    plainImage(gun, "Stock", {-200, -10}, {140, 50}, wood);
    plainImage(gun, "Body", {-40, 0}, {200, 44}, steel);
    plainImage(gun, "Barrel", {60 + barrel / 2, 8}, {barrel, 12}, steel);
    plainImage(gun, "Scope", {-30, 42}, {150 + 40 * t, 22}, {0.1f, 0.1f, 0.12f, 1});
    plainImage(gun, "Grip", {-60, -45}, {30, 50}, wood);
    return gun;
}

void buildGunPage(engine::World& w, GameObject& canvas, const LoadingOverlay& loading) {
    // The rack of guns stands apart from the page: the page brings it in and
    // sends it away.
    GameObject& rack = ui::element(canvas, "Allweapons", {0, 60}, {640, 240}, false);
    GameObject& page = pageObject(canvas, kClassicGunPage, "UPGRADE");
    auto* guns = page.addComponent<Upgradepage>();
    guns->Allweapons = &rack;
    guns->Gunanim = &animatorOn(rack, kGunAnimator);
    for (int i = 0; i < int(kGuns.size()); ++i) guns->Allguns.emplace_back(&gunModel(rack, i));
    guns->Setanim = &animatorOn(page, kPageAnimator);
    guns->Colorvalue = kGunsTint;
    guns->col = kGunsTint;

    // Prices are the store's, and what the page shows of a gun is what the
    // gun does in a mission.
    guns->Bikescosts.assign(StoreManager::GunCost.begin(), StoreManager::GunCost.end());
    for (const GunRow& row : kGuns) {
        // Power: the rounds the gun gets off in a minute.
        const int roundsAMinute = int(60.0f / row.delayForShoot + 0.5f);
        guns->UpgradeWeapons.push_back({roundsAMinute, row.damage, row.magazine});
    }

    GameObject& camera = w.createObject("Upgradecam");
    camera.addComponent<engine::Camera>()->depth = 1;
    camera.transform().setPosition({0, 1, -4});
    guns->Upgradecam = &camera;

    ui::text(page, "CashCaption", "CASH", {380, 290}, {160, 50}, 26);
    guns->Availablecahtext = &ui::text(page, "Availablecahtext", "0", {520, 290}, {160, 50}, 30);
    const std::array<std::pair<const char*, engine::Ref<engine::Text> Upgradepage::*>, 3> stats = {{
        {"POWER", &Upgradepage::Assignpower},
        {"DAMAGE", &Upgradepage::Assigndamage},
        {"BULLETS", &Upgradepage::Assignbullets},
    }};
    for (size_t i = 0; i < stats.size(); ++i) {
        const float y = -110 - 45 * float(i);
        ui::text(page, fmt::format("{}Caption", stats[i].first), stats[i].first, {-120, y}, {200, 44}, 26);
        (*guns).*stats[i].second = &ui::text(page, fmt::format("{}Value", stats[i].first), "0", {60, y}, {140, 44}, 28);
    }

    guns->Previousbutton = button(page, *guns, "PreviousButton", "<", {-440, 60}, "Prevbuttonclicked", {}, {90, 90})
                               .gameObject()
                               .getComponent<engine::Image>();
    guns->Nextbutton = button(page, *guns, "NextButton", ">", {440, 60}, "Nextbuttonclicked", {}, {90, 90})
                           .gameObject()
                           .getComponent<engine::Image>();
    engine::Button& buy = button(page, *guns, kClassicBuyButton, "BUY", {380, -160}, "Purchasegunnow");
    guns->Buytbutton = &buy.gameObject();
    guns->_Pricetext = &ui::text(buy.gameObject(), "_Pricetext", "", {0, 65}, {240, 44}, 28);
    guns->Playbutton = &button(page, *guns, kClassicGunPlayButton, "PLAY", {380, -160}, "Playbuttonclicked").gameObject();
    button(page, *guns, "BackButton", "BACK", {-480, -250}, "Backbuttonclicked");
    button(page, *guns, "HomeButton", "HOME", {480, -250}, "ShowMenunow");

    // The gun pop-up that a purchase closes, if it was up.
    GameObject& popup = ui::element(page, "UpgradeweaponPopuponj", {0, 40}, {600, 300}, false);
    plainImage(popup, "Panel", {0, 0}, {600, 300}, {0.08f, 0.09f, 0.12f, 0.95f}).raycastTarget = true;
    ui::text(popup, "Title", "NEW GUN", {0, 90}, {500, 60}, 36);
    guns->Upgradecamera = &ui::element(popup, "Upgradecamera", {0, 0}, {400, 120});
    button(popup, *guns, "CloseButton", "CLOSE", {0, -100}, "CloseUpgradeWeaponPopup");
    guns->UpgradeweaponPopuponj = &popup;

    guns->Loadingset = &loading.set;
    guns->Loadingtext = &loading.tip;
    guns->Randomloadingtexts = levelLoadingTips();
}

void buildSettingsPopup(GameObject& canvas) {
    GameObject& page = ui::element(canvas, kClassicSettingsPage, {0, 0}, {640, 420});
    plainImage(page, "Panel", {0, 0}, {640, 420}, {0.06f, 0.07f, 0.1f, 1}).raycastTarget = true;
    ui::text(page, "Title", "SETTINGS", {0, 150}, {500, 70}, 40);
    auto* settings = page.addComponent<Settingspage>();
    settings->Setanim = &animatorOn(page, kPageAnimator);
    // One place, two buttons: the one that offers what the sound is not.
    settings->Soundon = &button(page, *settings, "Soundon", "TURN SOUND ON", {0, 20}, "Soundonfunc", {}, {320, 80})
                             .gameObject();
    settings->Soundoff = &button(page, *settings, "Soundoff", "TURN SOUND OFF", {0, 20}, "Soundofffunc", {}, {320, 80})
                              .gameObject();
    button(page, *settings, "CloseButton", "CLOSE", {0, -130}, "SettingsDown");
}

}  // namespace

void buildClassicMenu(engine::World& w) {
    registerAnimators();
    GameObject& canvas = ui::canvas(w, "ClassicMenuCanvas", kClassicCanvasOrder);
    GameObject& audio = w.createObject("ClassicMenuAudio");
    const LoadingOverlay loading = buildLoadingOverlay(w);

    // The animated tint behind everything, and the page's picture over it;
    // together they take every touch the pages leave, so nothing under the
    // older menu can be pressed unseen.
    engine::Image& tint = plainImage(canvas, "Bganim", {0, 0}, {1280, 720}, kMenuTint);
    tint.raycastTarget = true;
    engine::Animator& tintAnim = animatorOn(tint.gameObject(), kBackgroundAnimator);
    engine::Image& picture = ui::image(canvas, "Bgimage", "ClassicMenu_bg", {0, 0}, {1280, 720});
    picture.raycastTarget = false;

    Menupage& menu = buildMainPage(canvas, audio, picture, tintAnim);
    menu.Loadingset = &loading.set;
    buildModePage(canvas);
    buildDayNightPopup(canvas);
    buildMissionList(canvas);
    buildGunPage(w, canvas, loading);
    buildSettingsPopup(canvas);

    // Over every page while one slides out and the next comes in: no press
    // lands on a page that is on its way.
    engine::Image& fade = plainImage(canvas, "Fadeobj", {0, 0}, {1280, 720}, {0, 0, 0, 0.45f});
    fade.raycastTarget = true;
    fade.gameObject().addComponent<ClassicFade>()->seconds = float(Menupage::kDisableDelay);
    fade.gameObject().addComponent<Disableit>()->Timedelay = float(Menupage::kDisableDelay);
    fade.gameObject().setActive(false);
    menu.Fadeobj = &fade.gameObject();
}

}  // namespace content
