/*
 * Builds the object tree of the page-style menu and wires its buttons, and defines the small
 * components that keep parts of it current. buildPageMenu registers the sounds first, because the
 * manager and the buttons look their clips up while they are built, then makes the camera, the
 * manager and one page after another, storing each page in the manager. A button reaches its
 * target through an operation name, not a direct call. In the level list the scroll bar's value is
 * the only scroll state: arrows and drags change it, and the late frame places the row and the
 * handle from it.
 */
#include "content/PageMenu.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "content/LoadingKit.h"
#include "content/MenuKit.h"
#include "content/UiKit.h"
#include "menus/ButtonEffect.h"
#include "menus/GameModePage.h"
#include "menus/LevelselectionPage.h"
#include "menus/MenuPage.h"
#include "menus/MoveEffectHandler.h"
#include "menus/SettingPage.h"
#include "menus/UIButtonClickAnimation.h"
#include "menus/UIManager.h"
#include "menus/UpgradePage.h"
#include "mission/UIcontrol.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "state/LayersAndTags.h"
#include "state/LoadingPage.h"
#include "state/Loadinganim.h"
#include "state/UpdateMyCoins.h"

// The strings here are what other code reaches the members by. The arrow buttons are bound to
// "Step" by that text, so renaming an operation means changing its bind calls too.
ENGINE_CLASS_TABLE(LevelListScroller, b.field("Bar", &LevelListScroller::Bar)
                                          .field("Content", &LevelListScroller::Content)
                                          .field("Handle", &LevelListScroller::Handle)
                                          .field("Title", &LevelListScroller::Title)
                                          .field("ViewWidth", &LevelListScroller::ViewWidth)
                                          .field("BarWidth", &LevelListScroller::BarWidth)
                                          .field("StepWidth", &LevelListScroller::StepWidth)
                                          .op("Step", &LevelListScroller::Step))

ENGINE_CLASS_TABLE(PanelCloser, b.op("Close", &PanelCloser::Close))
ENGINE_CLASS_TABLE(CoinsLabel, (void)b)

void CoinsLabel::onLateFrame() {
    // Works only beside an UpdateMyCoins on the same object, which does the writing; without one
    // the frame passes and nothing happens. coinsPanel adds the two together.
    if (auto* coins = gameObject().getComponent<UpdateMyCoins>()) coins->UpdateCoins();
}

// Hides the object this component sits on along with its children. Nothing is destroyed, so the
// panel can be shown again.
void PanelCloser::Close() { gameObject().setActive(false); }

float LevelListScroller::scrollRange() const {
    // The distance the row can travel left before its right end meets the view's. A row narrower
    // than the view gives 0 rather than a negative number, and so does a missing row; callers that
    // divide by the range check for 0 first.
    if (!Content) return 0;
    const float width = engine::RectTransform::of(*Content).size().x;
    return std::max(0.0f, width - ViewWidth);
}

void LevelListScroller::onEnable() {
    // Read again at each enable, as the mode is a static flag that can change while the list is
    // hidden.
    if (Title) Title->text = UIcontrol::isChallengeMode ? content::kChallengeListTitle : content::kCareerListTitle;
}

void LevelListScroller::onLateFrame() {
    // Without a bar the list rests at its start, value 0.
    const float value = Bar ? Bar->value() : 0;
    if (Content) {
        engine::RectTransform& r = engine::RectTransform::of(*Content);
        // Value 0 leaves the row's left end at the view's left edge, and value 1 moves it left by
        // the whole range. Only x is driven; y keeps what the layout gave it.
        r.setAnchoredPosition({-value * scrollRange(), r.anchoredPosition().y});
    }
    if (Handle && Bar) {
        engine::RectTransform& h = engine::RectTransform::of(*Handle);
        // The handle is placed by its centre from the middle of the bar, so it may travel only the
        // bar's width less its own. With a bar of 1000 and a handle of 150 the travel is 850:
        // value 0 gives -425, value 0.5 gives 0 and value 1 gives 425, which keeps both ends on
        // the bar.
        const float travel = BarWidth - h.size().x;
        h.setAnchoredPosition({(value - 0.5f) * travel, 0});
    }
}

void LevelListScroller::Step(int direction) {
    const float range = scrollRange();
    // A list that fits its view has nothing to scroll, and the return also keeps the division
    // below away from a range of 0.
    if (!Bar || range <= 0) return;
    // The bar counts in shares of the range, so list units are divided by it: a step of 720 over a
    // range of 7200 moves the value by 0.1. Any direction above 0 goes on; 0 counts as back.
    Bar->setValue(Bar->value() + StepWidth / range * float(direction > 0 ? 1 : -1));
}

void LevelListScroller::onDrag(const engine::PointerEventData& data) {
    const float range = scrollRange();
    if (!Bar || range <= 0 || !Content) return;
    // The list stays under the finger: screen pixels back into list units.
    const engine::RectPlacement p = engine::RectTransform::of(*Content).placement();
    // At a scale of 1.5, a drag of 30 pixels is 20 list units. A scale of 0 falls back to one unit
    // per pixel instead of dividing by zero.
    const float unitsPerPixel = p.scale.x != 0 ? 1.0f / p.scale.x : 1.0f;
    // Subtracted because a finger moving right pulls the row right, which is back towards the
    // first level and so a smaller value. The handle and the row follow in the next late frame.
    Bar->setValue(Bar->value() - data.delta.x * unitsPerPixel / range);
}

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

// Sets the number of buttons, the width of the row and the size of the scroll handle together.
constexpr int kLevels = 20;
// The level list: three buttons to a screen, as on a phone held sideways,
// between the two arrows.
constexpr Vector2 kLevelButtonSize{300, 300};
// Used by the layout, the row's width and the arrow step alike; the three must agree or the last
// button ends up in the wrong place.
constexpr float kLevelSpacing = 60;
// Three buttons and the two gaps between them take 3 * 300 + 2 * 60 = 1020, which leaves 45 to
// spare on each side.
constexpr float kListWidth = 1110;
constexpr float kListHeight = 300;
constexpr float kBarWidth = 1000;
// An arrow moves the list two buttons on: the button the player was
// after never jumps past the view.
constexpr float kArrowStep = 2 * (kLevelButtonSize.x + kLevelSpacing);

// Panels come in over half a second, a little after the page shows.
constexpr float kSlideTime = 0.5f;
constexpr float kSlideDelay = 0.05f;
// Far enough to start off a 1280 × 720 screen.
constexpr float kSlideDistance = 900;

const char* const kMenuMusic = "MenuMusic";
const char* const kButtonClick = "ButtonClick";
const char* const kGunPartAttach = "GunPartAttach";

// The operation is plain text that the compiler cannot check, so it has to match a name in the
// target's class table. The argument is handed over with the call and can be left out for
// operations that take none. The button's object comes back for further additions.
GameObject& bind(engine::Button& b, engine::Component& target, const char* operation, engine::Value argument = {}) {
    b.onClick.addPersistent(engine::Ref<engine::Object>(&target), operation, std::move(argument));
    return b.gameObject();
}

// Every menu button dips when pressed and clicks as the finger goes down.
engine::Button& pressable(engine::Button& b) {
    b.gameObject().addComponent<UIButtonClickAnimation>();
    // The clip must be registered before the button is made. If the lookup finds nothing, the
    // button still works but gets no ButtonEffect and stays silent.
    if (auto clip = engine::AudioClips::find(kButtonClick)) b.gameObject().addComponent<ButtonEffect>()->buttonSound = *clip;
    return b;
}

engine::Button& menuButton(GameObject& parent, const std::string& name, const std::string& caption, Vector2 at,
                           Vector2 size = {260, 76}) {
    return pressable(ui::button(parent, name, caption, at, size));
}

// All sliding panels share one timing and distance, and the caller picks only the mode. It goes on
// a panel inside the page, so the backdrop and the title stand still while the controls move.
void slideIn(GameObject& panel, MoveMode from) {
    auto* move = panel.addComponent<MoveEffectHandler>();
    move->_moveMode = from;
    move->moveTime = kSlideTime;
    move->moveDelay = kSlideDelay;
    move->defaultValue = kSlideDistance;
}

// A full-screen ground under a page's own controls.
void backdrop(GameObject& page) { ui::image(page, "Backdrop", "MenuBackdrop", {0, 0}, {1280, 720}); }

void title(GameObject& page, const std::string& caption) { ui::text(page, "Title", caption, {0, 300}, {800, 80}, 52); }

void registerMenuSounds() {
    // Has to run before any other builder: buildManager dereferences the result of its music
    // lookup without a check.
    engine::AudioClips::add(kMenuMusic, 90);
    engine::AudioClips::add(kButtonClick, 0.15);
    engine::AudioClips::add(kGunPartAttach, 0.3);
}

UIManager& buildManager(engine::World& w) {
    GameObject& holder = w.createObject("UIManager");
    auto* manager = holder.addComponent<UIManager>();
    auto* music = w.createObject("MenuMusic", &holder).addComponent<engine::AudioSource>();
    music->loop = true;
    // The source does not start on its own; the manager holds it as MenuSource and decides when it
    // plays.
    music->playOnAwake = false;
    music->setClip(*engine::AudioClips::find(kMenuMusic));
    manager->MenuSource = music;
    // This source gets no clip of its own. The manager is given the sounds by name in ButtonSound
    // and Gunparts.
    auto* buttons = w.createObject("ButtonSounds", &holder).addComponent<engine::AudioSource>();
    buttons->playOnAwake = false;
    manager->ButtonSource = buttons;
    manager->ButtonSound = kButtonClick;
    manager->Gunparts = {kGunPartAttach};
    return *manager;
}

// Where the turntable is looked at from; behind every page's backdrop.
void buildCamera(engine::World& w) {
    GameObject& cam = w.createObject(kMenuCamera);
    // The camera keeps the position a new object has, and the shop sets its turntable at a fixed
    // point in front of that, so moving one calls for moving the other.
    cam.setTag(tags::kMainCamera);
    auto* camera = cam.addComponent<engine::Camera>();
    camera->fieldOfView = 40;
    camera->backgroundColor = {0.07f, 0.09f, 0.12f, 1};
}

MenuPage& buildMainPage(GameObject& canvas, UIManager& manager) {
    GameObject& page = ui::page(canvas, "MainPage");
    auto* main = page.addComponent<MenuPage>();
    backdrop(page);
    ui::text(page, "Title", "LONGSHOT", {0, 210}, {900, 120}, 96);
    ui::text(page, "Subtitle", "SNIPER CONTRACTS", {0, 130}, {700, 50}, 30);
    coinsPanel(page, {500, 310});
    // Both buttons are children of this panel and slide in as one, while the titles, the balance
    // and the follow row belong to the page and stay put.
    GameObject& panel = ui::element(page, "MainPanel", {0, -30}, {360, 220});
    slideIn(panel, MoveMode::Down);
    bind(menuButton(panel, "PlayButton", "PLAY", {0, 50}, {320, 96}), manager, "ShowGameMode");
    bind(menuButton(panel, "SettingsButton", "SETTINGS", {0, -60}, {320, 76}), manager, "ShowSettingPage");
    buildFollowRow(page);
    return *main;
}

// One card of the mode page. A null lock means the mode is open from the start, and its opens text
// is then never read.
struct ModeCard {
    const char* name;
    const char* caption;
    const char* line;
    const char* lock;      // the lock overlay's name; none for career
    const char* opens;     // what opens it, on the lock
};

// The order matters: a card's index is the number passed to SelectGameMode, and it also decides
// which lock field of the page receives the overlay.
const std::array<ModeCard, 4> kModeCards = {{
    {"CareerButton", "CAREER", "20 contracts, one target list each", nullptr, nullptr},
    {"ChallengeButton", "CHALLENGE", "Hold out against waves", "ChallengeLock", "Win career level 3"},
    {"FreeWorldButton", "FREE WORLD", "Your map, your odds", "FreeWorldLock", "Win career level 6\nor challenge level 3"},
    {"TeamModeButton", "TEAM MODE", "Your squad against theirs", "TeamModeLock", "Locked"},
}};

GameModePage& buildGameModePage(GameObject& canvas, UIManager& manager) {
    GameObject& page = ui::page(canvas, "GameModePage");
    auto* modes = page.addComponent<GameModePage>();
    backdrop(page);
    title(page, "SELECT MODE");
    GameObject& panel = ui::element(page, "ModePanel", {0, 10}, {1240, 340});
    slideIn(panel, MoveMode::Right);
    constexpr Vector2 kCard{280, 320};
    for (size_t i = 0; i < kModeCards.size(); ++i) {
        const ModeCard& card = kModeCards[i];
        // Centres fall at -465, -155, 155 and 465. Cards 280 wide at steps of 310 leave gaps of 30
        // and span 1210 of the panel's 1240.
        const Vector2 at{-465.0f + 310.0f * float(i), 0};
        engine::Button& b = menuButton(panel, card.name, "", at, kCard);
        // The button is made with an empty caption because its own "Text" child is moved and
        // resized below to serve as the card's heading. That child is used unchecked, so
        // ui::button has to go on creating it under this name.
        GameObject& button = b.gameObject();
        // The caption stands near the top of the card, the line under it.
        engine::GameObject& caption = button.transform().find("Text")->gameObject();
        engine::RectTransform::of(caption).setAnchoredPosition({0, 110});
        engine::RectTransform::of(caption).setSize({260, 50});
        caption.getComponent<engine::Text>()->text = card.caption;
        caption.getComponent<engine::Text>()->fontSize = 30;
        ui::text(button, "Line", card.line, {0, 45}, {250, 70}, 22);
        bind(b, *modes, "SelectGameMode", engine::Value(int(i)));
        if (!card.lock) continue;
        // Over the card and its captions, but a touch still reaches the card:
        // the page itself refuses a locked mode.
        engine::Image& lock = ui::image(button, card.lock, "ModeLock", {0, 0}, kCard);
        lock.raycastTarget = false;
        ui::image(lock.gameObject(), "Padlock", "Padlock", {0, -30}, {50, 60}).raycastTarget = false;
        ui::text(lock.gameObject(), "Opens", card.opens, {0, -105}, {260, 70}, 22);
        // The page keeps a reference to each overlay. Index 0 never gets here, having no lock, so
        // the last branch stands for index 3; a fifth locked card would need a branch and a field
        // of its own.
        GameObject* overlay = &lock.gameObject();
        if (i == 1) modes->ChallengeLock = overlay;
        else if (i == 2) modes->FreeWorldLock = overlay;
        else modes->TeamModeLock = overlay;
    }
    bind(menuButton(page, kBackButton, "BACK", {-500, -300}, {200, 70}), manager, "ShowMenuPage");
    return *modes;
}

// One level button: its image, its number, a lock over it and the play
// strip that only an open level shows.
GameObject& levelButton(GameObject& content, LevelselectionPage& levels, int level) {
    // All buttons are made at {0, 0}, since the row's layout group sets their places.
    GameObject& root = ui::element(content, fmt::format("Level{}", level), {0, 0}, kLevelButtonSize);
    engine::Image& img = ui::image(root, "IMG", "LevelTile", {0, 0}, kLevelButtonSize);
    auto* button = root.addComponent<engine::Button>();
    // The button component sits on the root while the picture is a child, so the graphic it acts
    // on has to be named.
    button->targetGraphic = &img;
    pressable(*button);
    ui::text(root, "LevelNo", std::to_string(level), {0, 30}, {kLevelButtonSize.x, 140}, 110);
    // Made after the number, so the overlay lies over it. It takes no touches, which lets a press
    // on a locked level still reach the button and its SelectLevel call.
    engine::Image& lock = ui::image(root, "Lock", "LevelLock", {0, 0}, kLevelButtonSize);
    lock.raycastTarget = false;
    ui::image(lock.gameObject(), "Padlock", "Padlock", {0, 20}, {90, 100}).raycastTarget = false;
    ui::text(lock.gameObject(), "Locked", "LOCKED", {0, -100}, {kLevelButtonSize.x, 50}, 28);
    constexpr Vector2 kStrip{kLevelButtonSize.x, 70};
    GameObject& select = ui::element(root, "Select", {0, -115}, kStrip);
    ui::image(select, "Strip", "LevelSelectStrip", {0, 0}, kStrip).raycastTarget = false;
    ui::text(select, "Caption", "PLAY", {0, 0}, kStrip, 30);
    // Levels are passed counting from 1, unlike the modes, which count from 0.
    bind(*button, levels, "SelectLevel", engine::Value(level));
    return root;
}

LevelselectionPage& buildLevelSelection(GameObject& canvas, UIManager& manager) {
    GameObject& page = ui::page(canvas, "LevelSelectionPage");
    auto* levels = page.addComponent<LevelselectionPage>();
    backdrop(page);
    title(page, "SELECT LEVEL");
    engine::Text& mode = ui::text(page, kLevelListTitle, kCareerListTitle, {0, 240}, {600, 50}, 30);

    GameObject& list = ui::element(page, "LevelList", {0, 20}, {kListWidth, kListHeight});
    // Starts with no width; the real one is worked out below from the number of levels.
    GameObject& content = ui::element(list, "Content", {0, 0}, {0, kListHeight});
    engine::RectTransform& row = engine::RectTransform::of(content);
    // Anchor and pivot are both the top left corner, so x = 0 shows the first level and the
    // scroller needs only negative offsets to move on.
    row.anchorMin = row.anchorMax = {0, 1};
    row.pivot = {0, 1};
    // Room for the padding on both sides of the row.
    const float width =
        2 * float(LevelselectionPage::kSlideTo) + float(kLevels) * kLevelButtonSize.x + float(kLevels - 1) * kLevelSpacing;
    // The buttons and gaps take 20 * 300 + 19 * 60 = 7140, plus the padding twice. The layout is
    // given only the left padding; the right one exists purely as extra width here, and without it
    // the last button would stop hard against the end.
    row.sizeDelta = {width, kListHeight};
    row.setAnchoredPosition({0, 0});
    auto* layout = content.addComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = kLevelSpacing;
    layout->padding.left = LevelselectionPage::kSlideTo;
    levels->ContentGroup = layout;
    // Filled in level order, so level n is found at index n - 1.
    for (int level = 1; level <= kLevels; ++level) levels->AllLevels.emplace_back(&levelButton(content, *levels, level));

    engine::Image& track = ui::image(page, "Harizontalbar", "ScrollTrack", {0, -170}, {kBarWidth, 14});
    auto* bar = track.gameObject().addComponent<engine::Scrollbar>();
    bar->targetGraphic = &track;
    // Three of the 20 levels are in view, so the size is 0.15, and the handle below is 150 wide on
    // a bar of 1000 to match.
    bar->setSize(3.0f / float(kLevels));
    levels->Harizontalbar = bar;
    engine::Image& handle = ui::image(track.gameObject(), "Handle", "ScrollHandle", {0, 0}, {kBarWidth * 3 / kLevels, 14});
    // Touches pass through to the track, which carries the scroll bar.
    handle.raycastTarget = false;

    auto* scroller = list.addComponent<LevelListScroller>();
    scroller->Bar = bar;
    scroller->Content = &content;
    scroller->Handle = &handle.gameObject();
    scroller->Title = &mode;
    scroller->BarWidth = kBarWidth;
    // Replaces the default of 1280: the view is the list's width, not the screen's, and with the
    // wrong value the scroll would end short of the last level.
    scroller->ViewWidth = kListWidth;
    scroller->StepWidth = kArrowStep;
    // The list itself takes a finger anywhere between the buttons.
    GameObject& drag = ui::element(list, "DragArea", {0, 0}, {kListWidth, kListHeight});
    // Fully transparent; it is there to be hit by touches, not to be seen.
    drag.addComponent<engine::Image>()->colour = {0, 0, 0, 0};
    // Moved behind the row so the level buttons get a touch first and this area takes only what
    // falls between them.
    drag.transform().setSiblingIndex(0);
    // The row runs on past the view: the page's own ground covers it there,
    // under the arrows.
    const float side = (1280 - kListWidth) / 2;
    // With side at 85 the strips are centred on -597.5 and 597.5 and cover 555 to 640 on each
    // side. They are made after the list and before the arrows, which puts them between the two.
    for (float x : {-(kListWidth + side) / 2, (kListWidth + side) / 2})
        ui::image(page, x < 0 ? "ListEdgeLeft" : "ListEdgeRight", "MenuBackdrop", {x, 20}, {side, kListHeight + 20});
    bind(menuButton(page, kScrollLeftButton, "<", {-595, 20}, {70, 140}), *scroller, "Step", engine::Value(-1));
    bind(menuButton(page, kScrollRightButton, ">", {595, 20}, {70, 140}), *scroller, "Step", engine::Value(1));

    bind(menuButton(page, kBackButton, "BACK", {-500, -300}, {200, 70}), manager, "ShowGameMode");
    bind(menuButton(page, "HomeButton", "HOME", {-280, -300}, {200, 70}), *levels, "ShowMenu");
    bind(menuButton(page, "MoreGameButton1", "MORE GAMES", {250, -300}, {240, 70}), *levels, "DownloadGame_1");
    bind(menuButton(page, "MoreGameButton2", "MORE GAMES", {510, -300}, {240, 70}), *levels, "DownloadGame_2");

    GameObject& popup = ui::page(page, "WarningPopup");
    ui::image(popup, "Dimmer", "PopupDimmer", {0, 0}, {1280, 720});
    GameObject& box = ui::image(popup, "PopUp", "WarningPopup_panel", {0, 0}, {620, 320}).gameObject();
    ui::text(box, "Message", "Win the level before it to open this one", {0, 50}, {560, 120}, 30);
    // The closer sits on the popup rather than the box, so OK takes away the dimmer as well.
    bind(menuButton(box, "OkButton", "OK", {0, -90}, {200, 70}), *popup.addComponent<PanelCloser>(), "Close");
    levels->WarningPopup = &popup;
    return *levels;
}

SettingPage& buildSettings(GameObject& canvas) {
    GameObject& page = ui::page(canvas, "SettingPage");
    auto* settings = page.addComponent<SettingPage>();
    backdrop(page);
    title(page, "SETTINGS");
    GameObject& panel = ui::image(page, "SettingsPanel", "SettingsPanel", {0, 0}, {760, 380}).gameObject();
    slideIn(panel, MoveMode::Up);
    ui::text(panel, "SoundLabel", "SOUND", {-200, 100}, {240, 60}, 34);
    engine::Button& sound = menuButton(panel, "SoundButton", "", {150, 100}, {160, 80});
    // The page gets the button's own image, to switch it between the two sprites listed next, on
    // before off.
    settings->SoundButton = sound.gameObject().getComponent<engine::Image>();
    settings->SoundSprite = {"SoundOn", "SoundOff"};
    settings->SoundButton->sprite = "SoundOn";
    ui::image(sound.gameObject(), "Speaker", "Speaker", {0, 0}, {50, 50}).raycastTarget = false;
    bind(sound, *settings, "OnSoundClick");

    ui::text(panel, "QualityLabel", "QUALITY", {0, 10}, {300, 60}, 34);
    settings->QalitySpites = {"QualityNormal", "QualitySelected"};
    // Each pair is a caption and the SettingPage operation its button calls. The index also picks
    // the QualityImg slot, so the order must stay low, medium, high.
    const std::array<std::pair<const char*, const char*>, 3> qualities = {
        {{"LOW", "Low_Quality"}, {"MEDIUM", "Medium_Quality"}, {"HIGH", "High_Quality"}}};
    for (size_t i = 0; i < qualities.size(); ++i) {
        engine::Button& q = menuButton(panel, fmt::format("{}Quality", qualities[i].first), qualities[i].first,
                                       {-230.0f + 230.0f * float(i), -80}, {200, 76});
        engine::Image* img = q.gameObject().getComponent<engine::Image>();
        // All three start unselected; nothing here marks the current quality.
        img->sprite = "QualityNormal";
        settings->QualityImg[i] = img;
        bind(q, *settings, qualities[i].second);
    }
    bind(menuButton(page, kBackButton, "BACK", {-500, -300}, {200, 70}), *settings, "ShowMenu");
    return *settings;
}

// The menu's loading page: the timed bar, a fact, and what a team match
// asks, started by the loading component it carries.
LoadingPage& buildMenuLoadingPage(GameObject& canvas) {
    LoadingPage& page = buildLoadingPage(canvas);
    GameObject& screen = page.gameObject();
    auto* loading = screen.addComponent<Loadinganim>();
    // Left empty here and handed to the loading component as its place for the fact.
    loading->FactText = &ui::text(screen, "FactText", "", {0, -300}, {1100, 60}, 26);
    ui::text(screen, "Title", "LOADING", {0, 280}, {600, 80}, 48);
    buildTeamLoadingDetails(screen, *loading);
    return page;
}

}  // namespace

engine::Text& coinsPanel(GameObject& parent, Vector2 at) {
    engine::Image& panel = ui::image(parent, "CoinsPanel", "CoinsPanel", at, {240, 56});
    ui::image(panel.gameObject(), "CoinIcon", "CoinIcon", {-90, 0}, {40, 40});
    engine::Text& text = ui::text(panel.gameObject(), kCoinsText, "0", {20, 0}, {180, 56}, 30);
    // Both components go on the panel itself: UpdateMyCoins knows the text, and CoinsLabel looks
    // for it on its own object each late frame. The "0" only stands until the first update.
    panel.gameObject().addComponent<UpdateMyCoins>()->CoinsTxt = &text;
    panel.gameObject().addComponent<CoinsLabel>();
    return text;
}

void buildPageMenu(engine::World& world) {
    registerMenuSounds();
    buildCamera(world);
    // Made before the pages, because most of them bind buttons to it. Its page fields are filled
    // as each builder returns, and no page is opened here.
    UIManager& manager = buildManager(world);
    GameObject& canvas = ui::canvas(world, kPageMenuCanvas);
    manager._menupage = &buildMainPage(canvas, manager);
    manager._gamemodepage = &buildGameModePage(canvas, manager);
    manager._levelselectionpage = &buildLevelSelection(canvas, manager);
    manager._upgradepage = &buildGunShop(world, canvas, manager);
    manager._settingpage = &buildSettings(canvas);
    manager._loadingpage = &buildMenuLoadingPage(canvas);
}

}  // namespace content
