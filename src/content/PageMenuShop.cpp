// The gun shop of the page manager's menu: the turntable with one model per
// gun, built from the gun table, and the page around it.

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "content/GunTable.h"
#include "content/PageMenu.h"
#include "content/UiKit.h"
#include "menus/ButtonEffect.h"
#include "menus/MoveEffectHandlerGun.h"
#include "menus/UIButtonClickAnimation.h"
#include "menus/UIManager.h"
#include "menus/UpgradePage.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Of all guns, the best of each stat the shop compares against.
template <class Pick>
float best(Pick pick) {
    // Starts from the first row rather than 0, so the table must hold at least one gun.
    float b = pick(kGuns[0]);
    for (const GunRow& row : kGuns) b = std::max(b, pick(row));
    return b;
}
template <class Pick>
float least(Pick pick) {
    // Starting from a real row matters more here: a start of 0 would win against every positive
    // value.
    float l = pick(kGuns[0]);
    for (const GunRow& row : kGuns) l = std::min(l, pick(row));
    return l;
}
// Gives null for a negative or too large number, which the fill functions turn into an empty bar.
// The sign is tested before the cast, as a negative int would become a huge size_t.
const GunRow* rowOf(int gun) { return gun >= 0 && size_t(gun) < kGuns.size() ? &kGuns[size_t(gun)] : nullptr; }

}  // namespace

float gunDamageFill(int gun) {
    const GunRow* r = rowOf(gun);
    // The strongest gun fills the bar. Damage 50 against a best of 200 gives 0.25; the casts keep
    // this from being an integer division, which would give 0.
    return r ? float(r->damage) / best([](const GunRow& g) { return float(g.damage); }) : 0;
}
float gunReloadFill(int gun) {
    const GunRow* r = rowOf(gun);
    // Turned round, because a shorter delay is better: with a quickest gun of 1 second, one of 2
    // seconds gets 0.5. Each row's delay has to be above 0.
    return r ? least([](const GunRow& g) { return g.delayForShoot; }) / r->delayForShoot : 0;
}
float gunMagazineFill(int gun) {
    const GunRow* r = rowOf(gun);
    return r ? float(r->magazine) / best([](const GunRow& g) { return float(g.magazine); }) : 0;
}
float gunStabilityFill(int gun) {
    const GunRow* r = rowOf(gun);
    // Already a share from 0 to 1 in the table, so it is clamped, not compared with the other
    // guns.
    return r ? std::clamp(r->stability, 0.0f, 1.0f) : 0;
}
float gunZoomFill(int gun) {
    const GunRow* r = rowOf(gun);
    // A narrower view means a stronger zoom, so the smallest aimFOV fills the bar and 40 against a
    // least of 10 gives 0.25.
    return r ? least([](const GunRow& g) { return g.aimFOV; }) / r->aimFOV : 0;
}

namespace {

const char* const kTurntableAnimator = "GunTurntable";
const char* const kButtonClick = "ButtonClick";
// In front of the menu camera, a little above the middle of the screen.
constexpr Vector3 kTurntableAt{0, 0.15f, 4};
// The parts start this far off and click in over this long, one after another.
constexpr float kPartFlight = 2.5f;
constexpr float kPartTime = 0.35f;
// With five parts the last one sets off 0.16 seconds after the first and lands at about 0.51.
constexpr float kPartStagger = 0.04f;

void registerTurntable() {
    // The controller is registered by name, so when the menu is built again the one already there
    // is kept.
    if (engine::AnimatorControllers::find(kTurntableAnimator)) return;
    engine::AnimatorController c(kTurntableAnimator);
    c.addTrigger("Rotateonce");
    c.addState("Idle", 0, true).addState("Rotate", 1.0);
    // One trigger gives one turn: it leads from Idle to Rotate, and the exit time leads back to
    // Idle, ready for the next.
    c.onTrigger("Idle", "Rotateonce", "Rotate");
    c.afterExitTime("Rotate", 1.0, "Idle");
    engine::AnimatorControllers::add(std::move(c));
}

// One box of a gun: its centre and size in the model's own space, and the mode its flight uses.
struct Part {
    const char* name;
    Vector3 at;
    Vector3 size;
    eMOVE_MODE from;
};

// Later guns are longer and heavier in the barrel, with a bigger scope.
GameObject& gunModel(GameObject& turntable, int gun) {
    engine::World& w = turntable.world();
    GameObject& model = w.createObject(fmt::format("Gun{}", gun + 1), &turntable);
    // Runs from 0 for the first gun to 1 for the last, so the table needs at least two guns or
    // this divides by zero. The barrel then grows from 0.8 to 1.25.
    const float g = float(gun) / float(kGuns.size() - 1);
    const float barrel = 0.8f + 0.45f * g;
    // Length follows the rounds it holds: 5 rounds give 0.28 and 10 give 0.38.
    const float magazine = 0.18f + 0.02f * float(kGuns[size_t(gun)].magazine);
    // Positions are centres, so a part that grows is shifted by half its length to stay attached.
    // The body ends at 0.35, where the barrel begins, and the magazine hangs from -0.08, the
    // body's underside.
    const std::array<Part, 5> parts = {{
        {"GunBody", {0, 0, 0}, {0.7f, 0.16f, 0.12f}, eMOVE_MODE::Up},
        {"GunStock", {-0.6f, -0.05f, 0}, {0.5f, 0.2f, 0.1f}, eMOVE_MODE::Left},
        {"GunBarrel", {0.35f + barrel / 2, 0.03f, 0}, {barrel, 0.05f + 0.02f * g, 0.05f + 0.02f * g}, eMOVE_MODE::Right},
        {"GunScope", {0.05f, 0.16f, 0}, {0.4f + 0.2f * g, 0.08f + 0.03f * g, 0.08f + 0.03f * g}, eMOVE_MODE::Up},
        {"GunMagazine", {0.12f, -0.08f - magazine / 2, 0}, {0.12f, magazine, 0.08f}, eMOVE_MODE::Down},
    }};
    for (size_t i = 0; i < parts.size(); ++i) {
        GameObject& part = w.createObject(parts[i].name, &model);
        part.transform().setLocalPosition(parts[i].at);
        part.transform().setLocalScale(parts[i].size);
        part.addComponent<engine::MeshRenderer>()->mesh = "Box";
        auto* fly = part.addComponent<MoveEffectHandlerGun>();
        fly->_moveMode = parts[i].from;
        fly->defaultValue = kPartFlight;
        fly->moveTime = kPartTime;
        fly->moveDelay = kPartStagger * float(i);
    }
    GameObject& flash = w.createObject("MuzzleFlash", &model);
    // Just past the muzzle, at the barrel's height; for the first gun x is 0.35 + 0.8 + 0.05 =
    // 1.2.
    flash.transform().setLocalPosition({0.35f + barrel + 0.05f, 0.03f, 0});
    auto* particles = flash.addComponent<engine::ParticleSystem>();
    particles->playOnAwake = false;
    particles->loop = false;
    particles->duration = 0.1;
    particles->startLifetime = 0.1f;
    particles->startSize = 0.2f;
    particles->startColor = {1, 0.8f, 0.3f, 1};
    // All models share one spot on the turntable, so each starts hidden.
    model.setActive(false);
    return model;
}

GameObject& buildTurntable(engine::World& w, UpgradePage& shop) {
    registerTurntable();
    GameObject& turntable = w.createObject("GunParent");
    turntable.transform().setPosition(kTurntableAt);
    // A quarter turn off square, so the gun shows its length and its depth.
    turntable.transform().setLocalEulerAngles({0, -20, 0});
    auto* anim = turntable.addComponent<engine::Animator>();
    anim->controller = kTurntableAnimator;
    shop.Gunanim = anim;
    // Added in table order, so an index into AllUpgrades is also the gun's row, as it is for the
    // names and the stat values.
    for (int gun = 0; gun < int(kGuns.size()); ++gun) shop.AllUpgrades.emplace_back(&gunModel(turntable, gun));
    turntable.setActive(false);
    return turntable;
}

engine::Button& shopButton(GameObject& parent, const std::string& name, const std::string& caption, Vector2 at, Vector2 size) {
    engine::Button& b = ui::button(parent, name, caption, at, size);
    b.gameObject().addComponent<UIButtonClickAnimation>();
    if (auto clip = engine::AudioClips::find(kButtonClick)) b.gameObject().addComponent<ButtonEffect>()->buttonSound = *clip;
    return b;
}

void bind(engine::Button& b, engine::Object& target, const char* operation) {
    b.onClick.addPersistent(engine::Ref<engine::Object>(&target), operation);
}

// Ties a caption to the page's bar, the function that rates a gun and the list for the results.
// The member pointers let one loop fill all five stats.
struct StatRow {
    const char* caption;
    engine::Ref<engine::Image> UpgradePage::*bar;
    float (*fill)(int);
    std::vector<float> UpgradePage::*values;
};

const std::array<StatRow, 5> kStats = {{
    {"DAMAGE", &UpgradePage::im_DamageBar, gunDamageFill, &UpgradePage::_fDamageVal},
    {"RELOAD", &UpgradePage::im_ReloadBar, gunReloadFill, &UpgradePage::_fReloadVal},
    {"MAGAZINE", &UpgradePage::im_MagazineBar, gunMagazineFill, &UpgradePage::_fMagazineVal},
    {"STABILITY", &UpgradePage::im_StabilityBar, gunStabilityFill, &UpgradePage::_fStabilityVal},
    {"ZOOM", &UpgradePage::im_ZoomBar, gunZoomFill, &UpgradePage::_fZoomVal},
}};

void buildStats(GameObject& set, UpgradePage& shop) {
    GameObject& panel = ui::image(set, "StatsPanel", "StatsPanel", {-260, -215}, {620, 200}).gameObject();
    for (size_t i = 0; i < kStats.size(); ++i) {
        const StatRow& stat = kStats[i];
        // Rows run from 72 down to -72 in steps of 36.
        const float y = 72 - 36 * float(i);
        ui::text(panel, fmt::format("{}Caption", stat.caption), stat.caption, {-200, y}, {180, 34}, 22);
        ui::image(panel, fmt::format("{}Track", stat.caption), "StatTrack", {90, y}, {380, 16}).raycastTarget = false;
        engine::Image& bar = ui::image(panel, fmt::format("{}Bar", stat.caption), "StatFill", {90, y}, {380, 16});
        bar.raycastTarget = false;
        shop.*stat.bar = &bar;
        // Appends one value per gun, in table order. The lists are not cleared first, so this must
        // run once per shop.
        for (int gun = 0; gun < int(kGuns.size()); ++gun) (shop.*stat.values).push_back(stat.fill(gun));
    }
}

}  // namespace

UpgradePage& buildGunShop(engine::World& w, GameObject& canvas, UIManager& manager) {
    GameObject& page = ui::page(canvas, "UpgradePage");
    auto* shop = page.addComponent<UpgradePage>();
    // The turntable stands in the world, not under the canvas, so hiding the page does not hide
    // it; the shop keeps this reference for that. The call also fills Gunanim and AllUpgrades.
    shop->GunParent = &buildTurntable(w, *shop);
    for (const GunRow& row : kGuns) shop->str_GunNames.emplace_back(row.name);

    // No backdrop: the turntable shows through the middle of the page.
    GameObject& set = ui::page(page, "MenuSet", true);
    shop->MenuSet = &set;
    ui::image(set, "TopBar", "ShopTopBar", {0, 310}, {1280, 100});
    ui::text(set, "Title", "GUN SHOP", {0, 310}, {500, 70}, 46);
    coinsPanel(set, {500, 310});
    shop->Text_GunName = &ui::text(set, "Text_GunName", "", {0, 200}, {600, 70}, 44);

    engine::Button& prev = shopButton(set, "PrevBtn", "<", {-330, 20}, {80, 150});
    bind(prev, *shop, "Prev");
    shop->PrevBtn = &prev.gameObject();
    engine::Button& next = shopButton(set, "NextBtn", ">", {330, 20}, {80, 150});
    bind(next, *shop, "Next");
    shop->NextBtn = &next.gameObject();

    buildStats(set, *shop);

    engine::Button& play = shopButton(set, "PlayButton", "", {430, -215}, {300, 96});
    shop->PlayButton = &play.gameObject();
    // The caption starts empty and is kept by reference so the page can change it. The lookup is
    // unchecked and relies on ui::button naming its caption "Text".
    shop->PlayText = play.gameObject().transform().find("Text")->gameObject().getComponent<engine::Text>();
    shop->PlayText->fontSize = 36;
    bind(play, *shop, "ShowLevelSelection");
    bind(shopButton(set, "ShootButton", "TEST FIRE", {430, -100}, {220, 56}), *shop, "Shoot");
    engine::Button& video = shopButton(set, "WatchVideoBtn", "WATCH VIDEO", {430, -310}, {260, 50});
    bind(video, *shop, "WatchVideoToUnlock");
    shop->WatchVideoBtn = &video.gameObject();
    // Hidden until the page has an offer to make; the reference is stored first so it can be
    // brought back.
    video.gameObject().setActive(false);
    // Points the player at the main button when the level-5 offer is made.
    engine::Image& pointer = ui::image(set, "AnimImg", "HandPointer", {250, -215}, {64, 64});
    pointer.raycastTarget = false;
    shop->AnimImg = &pointer.gameObject();
    pointer.gameObject().setActive(false);

    // Goes straight to the manager, while the play button asks the shop itself.
    bind(shopButton(set, kBackButton, "BACK", {-530, 310}, {180, 60}), manager, "ShowLevelSelectionPage");
    return *shop;
}

}  // namespace content
