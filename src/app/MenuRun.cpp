#include "app/MenuRun.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>
#include <ostream>
#include <vector>

#include "app/BootRun.h"
#include "content/Content.h"
#include "content/PageMenu.h"
#include "menus/GameModePage.h"
#include "menus/LevelselectionPage.h"
#include "menus/MenuPage.h"
#include "menus/SettingPage.h"
#include "menus/UIManager.h"
#include "menus/UpgradePage.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "state/LoadingPage.h"

namespace app {

namespace {

// Simulated seconds the menus may take, shop browsing included.
constexpr double kMenuTimeout = 180;
// A finger waits this long after a press for the screen to answer, and a
// button must have stood still this many frames before it is pressed (the
// panels slide in).
constexpr double kAfterPress = 0.3;
constexpr int kSteadyFrames = 3;
// The gun shop's arrows are blocked while a gun assembles.
constexpr double kAfterArrow = 0.7;
constexpr int kBotPointer = 8;

const char* modeWord(AutoplayMode mode) {
    switch (mode) {
        case AutoplayMode::Career: return "career";
        case AutoplayMode::Challenge: return "challenge";
        case AutoplayMode::FreeWorld: return "free world";
        case AutoplayMode::Team: return "team";
    }
    return "career";
}

int modeIndex(AutoplayMode mode) {
    switch (mode) {
        case AutoplayMode::Career: return 0;
        case AutoplayMode::Challenge: return 1;
        case AutoplayMode::FreeWorld: return 2;
        case AutoplayMode::Team: return 3;
    }
    return 0;
}

bool shown(const engine::Component* page) { return page && page->gameObject().activeInHierarchy(); }
bool shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

bool within(const engine::GameObject& o, const engine::GameObject& root) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// The button under `root` whose click calls `operation` (with `argument`,
// when one is given).
engine::Button* buttonCalling(engine::GameObject& root, const std::string& operation, std::optional<int> argument = {}) {
    for (engine::Button* b : root.getComponentsInChildren<engine::Button>(true)) {
        for (const engine::PersistentCall& call : b->onClick.persistent) {
            if (call.operation != operation) continue;
            if (argument && call.argument.asNumber() != std::optional<double>(double(*argument))) continue;
            return b;
        }
    }
    return nullptr;
}

// The first object named `name` under `root`, however deep.
engine::GameObject* descendant(engine::GameObject& root, const std::string& name) {
    for (engine::Transform* child : root.transform().children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (engine::GameObject* found = descendant(child->gameObject(), name)) return found;
    }
    return nullptr;
}

// What the player would call a pop-up of the hub: the page it belongs to
// on the hub's canvas.
std::string popUpName(engine::GameObject& part) {
    const engine::GameObject* canvas = AdManager::instance && AdManager::instance->Canvasobj
                                           ? AdManager::instance->Canvasobj.get()
                                           : nullptr;
    for (engine::Transform* t = &part.transform(); t; t = t->parent())
        if (t->parent() && &t->parent()->gameObject() == canvas) return t->gameObject().name();
    return part.name();
}

std::string textsUnder(const engine::GameObject& o) {
    std::string out;
    for (const engine::Text* t : const_cast<engine::GameObject&>(o).getComponentsInChildren<engine::Text>()) {
        if (t->text.empty()) continue;
        std::string line = t->text;
        std::replace(line.begin(), line.end(), '\n', ' ');
        out += (out.empty() ? "" : " ") + line;
    }
    return out;
}

class MenuWalk {
public:
    MenuWalk(engine::World& world, double frameTime, const MenuChoice& choice, std::ostream& log)
        : world_(world), frameTime_(frameTime), choice_(choice), log_(log) {}

    std::optional<std::string> run(bool* helpOpened);

private:
    // One look at the screen and at most one press; an error ends the walk.
    std::optional<std::string> act();
    std::optional<std::string> onMainPage(UIManager& ui);
    std::optional<std::string> onGameModes(GameModePage& page);
    std::optional<std::string> onLevelList(LevelselectionPage& page);
    std::optional<std::string> onShop(UpgradePage& shop);

    // Presses `o` as a finger would, once it is on screen, at rest and not
    // under a pop-up (which is closed first). False while it is not ready.
    bool press(engine::GameObject& o, double wait = kAfterPress);
    bool onScreen(const engine::GameObject& o) const;
    bool steady(const engine::GameObject& o);
    // A pop-up of the ad hub over `point`, closed if it can be; true when
    // something covers the point.
    bool clearCover(engine::GameObject& target, engine::Vector2 point);
    void wait(double seconds) { readyAt_ = world_.unscaledTime() + seconds; }
    void say(const std::string& line) { log_ << "  menu: " << line << "\n"; }

    engine::World& world_;
    double frameTime_;
    MenuChoice choice_;
    std::ostream& log_;
    double readyAt_ = 0;
    std::map<const engine::GameObject*, std::pair<engine::Vector2, int>> still_;

    // The gun shop: what the bot has seen of its guns, by steps from the gun
    // it was first shown.
    struct GunSeen {
        std::string name;
        std::string label;
    };
    std::vector<GunSeen> guns_;
    int at_ = 0;
    bool scanned_ = false;
    std::optional<int> target_;
    bool said_ = false;
    bool inShop_ = false;
};

bool MenuWalk::onScreen(const engine::GameObject& o) const {
    if (!o.activeInHierarchy()) return false;
    const engine::Rect r = engine::RectTransform::of(const_cast<engine::GameObject&>(o)).screenRect();
    const engine::Vector2 c = r.center();
    return c.x >= 0 && c.y >= 0 && c.x <= float(engine::Screen::width) && c.y <= float(engine::Screen::height);
}

bool MenuWalk::steady(const engine::GameObject& o) {
    const engine::Vector2 c = engine::RectTransform::of(const_cast<engine::GameObject&>(o)).screenCenter();
    auto [it, fresh] = still_.try_emplace(&o, c, 0);
    if (!fresh) {
        if (glm::distance(it->second.first, c) < 0.5f) ++it->second.second;
        else it->second = {c, 0};
    }
    return it->second.second >= kSteadyFrames;
}

bool MenuWalk::clearCover(engine::GameObject& target, engine::Vector2 point) {
    engine::EventSystem* events = engine::EventSystem::current(world_);
    if (!events) return false;
    const auto hits = events->raycastAll(point);
    if (hits.empty() || !hits.front().gameObject || within(*hits.front().gameObject, target)) return false;
    if (closeAdPage(world_)) return true;
    // A pop-up of the hub: its close button, or failing that its claim
    // button (the daily reward has no other way out).
    engine::GameObject* cover = hits.front().gameObject.get();
    for (engine::Transform* t = &cover->transform(); t; t = t->parent()) {
        engine::GameObject& up = t->gameObject();
        for (const char* name : {"CloseBtn", "CloseButton", "ClaimButton"}) {
            for (engine::Button* b : up.getComponentsInChildren<engine::Button>()) {
                engine::GameObject& bo = b->gameObject();
                if (bo.name() != name || !b->isInteractable() || !onScreen(bo)) continue;
                // Not while it springs in.
                if (std::abs(bo.transform().localScale().x - 1) > 0.05f) continue;
                say(fmt::format("closing {} over the menu", popUpName(up)));
                events->click(engine::RectTransform::of(bo).screenCenter(), kBotPointer);
                wait(kAfterPress);
                return true;
            }
        }
        if (AdManager::instance && &up == &AdManager::instance->gameObject()) break;
    }
    return true;
}

bool MenuWalk::press(engine::GameObject& o, double after) {
    if (!onScreen(o) || !steady(o)) return false;
    const auto* b = o.getComponent<engine::Button>();
    if (b && !b->isInteractable()) return false;
    const engine::Vector2 point = engine::RectTransform::of(o).screenCenter();
    if (clearCover(o, point)) return false;
    engine::EventSystem* events = engine::EventSystem::current(world_);
    if (!events) return false;
    events->click(point, kBotPointer);
    wait(after);
    still_.clear();
    return true;
}

std::optional<std::string> MenuWalk::onMainPage(UIManager& ui) {
    engine::Button* play = buttonCalling(ui._menupage->gameObject(), "ShowGameMode");
    if (!play) return std::string("the main page has no button to the game modes");
    // Read before the press: the page it is on closes with it.
    const std::string caption = textsUnder(play->gameObject());
    if (press(play->gameObject())) say("main page: " + caption);
    return std::nullopt;
}

std::optional<std::string> MenuWalk::onGameModes(GameModePage& page) {
    const int index = modeIndex(choice_.mode);
    const std::array<engine::GameObject*, 4> locks = {nullptr, page.ChallengeLock.get(), page.FreeWorldLock.get(),
                                                      page.TeamModeLock.get()};
    if (engine::GameObject* lock = locks[size_t(index)]; lock && lock->activeInHierarchy()) {
        const std::string says = textsUnder(*lock);
        return fmt::format("{} mode is locked: the game-mode page shows {}{}", modeWord(choice_.mode), lock->name(),
                           says.empty() ? "" : " (\"" + says + "\")");
    }
    engine::Button* mode = buttonCalling(page.gameObject(), "SelectGameMode", index);
    if (!mode) return fmt::format("the game-mode page has no button for {} mode", modeWord(choice_.mode));
    const std::string caption = textsUnder(mode->gameObject());
    if (press(mode->gameObject())) say("game modes: " + caption);
    return std::nullopt;
}

std::optional<std::string> MenuWalk::onLevelList(LevelselectionPage& page) {
    // The list names its mode; the list of another mode is left for the modes.
    const engine::Transform* titleAt = page.gameObject().transform().find(content::kLevelListTitle);
    const engine::Text* title = titleAt ? titleAt->gameObject().getComponent<engine::Text>() : nullptr;
    const bool withLevels = choice_.mode == AutoplayMode::Career || choice_.mode == AutoplayMode::Challenge;
    const char* wanted = choice_.mode == AutoplayMode::Challenge ? content::kChallengeListTitle : content::kCareerListTitle;
    if (!withLevels || (title && title->text != wanted)) {
        engine::Button* back = buttonCalling(page.gameObject(), "ShowGameMode");
        if (!back) return std::string("the level list has no way back to the game modes");
        if (press(back->gameObject()))
            say(fmt::format("level list of {}: back to the game modes", title ? title->text : "another mode"));
        return std::nullopt;
    }
    const size_t i = size_t(choice_.level - 1);
    if (choice_.level < 1 || i >= page.AllLevels.size() || !page.AllLevels[i])
        return fmt::format("the level list has no button for level {}", choice_.level);
    engine::GameObject& button = *page.AllLevels[i];
    const engine::Transform* lock = button.transform().find("Lock");
    if (lock && lock->gameObject().activeSelf())
        return fmt::format("{} level {} is locked: its button in the level list shows \"{}\"", modeWord(choice_.mode),
                           choice_.level, lock->gameObject().name());
    // A button partly out of the list's view is brought in with the
    // arrows, which move the list less than a view at a time.
    const engine::Rect view = page.ContentGroup && page.ContentGroup->transform().parent()
                                  ? engine::RectTransform::of(page.ContentGroup->transform().parent()->gameObject()).screenRect()
                                  : engine::Rect{{0, 0}, {float(engine::Screen::width), float(engine::Screen::height)}};
    const engine::Rect r = engine::RectTransform::of(button).screenRect();
    const bool inView = r.min.x >= view.min.x - 0.5f && r.max().x <= view.max().x + 0.5f;
    if (!inView) {
        const char* arrow = r.center().x < view.center().x ? content::kScrollLeftButton : content::kScrollRightButton;
        engine::Transform* at = page.gameObject().transform().find(arrow);
        if (!at) return fmt::format("level {} is off the screen and the list has no {}", choice_.level, arrow);
        press(at->gameObject(), 0.1);
        return std::nullopt;
    }
    if (press(button)) say(fmt::format("level list: level {}", choice_.level));
    return std::nullopt;
}

// The bot keeps to what the shop shows: the gun's name, the main button's
// label ("Select" or "$ price") and the balance.
std::optional<std::string> MenuWalk::onShop(UpgradePage& shop) {
    if (!shop.PlayButton || !shop.PlayText || !shop.Text_GunName || !shop.NextBtn || !shop.PrevBtn)
        return std::string("the gun shop lacks its main button, its labels or its arrows");
    if (!inShop_) {
        // The first gun assembles as the shop opens, and the arrows wait for it.
        inShop_ = true;
        wait(kAfterArrow);
        return std::nullopt;
    }
    const std::string name = shop.Text_GunName->text;
    const std::string label = shop.PlayText->text;
    if (guns_.empty()) guns_.push_back({name, label});
    guns_[size_t(at_)] = {name, label};
    const bool owned = label == "Select";

    auto balance = [&]() -> long long {
        const engine::GameObject* t = descendant(shop.gameObject(), content::kCoinsText);
        const engine::Text* coins = t ? t->getComponent<engine::Text>() : nullptr;
        long long n = 0;
        if (!coins || !engine::text::parseInt(coins->text, n)) return 0;
        return n;
    };
    auto price = [](const std::string& l) -> long long {
        long long n = -1;
        if (l.rfind("$ ", 0) == 0 && engine::text::parseInt(l.substr(2), n)) return n;
        return -1;
    };
    auto step = [&](int direction) {
        engine::GameObject& arrow = direction > 0 ? *shop.NextBtn : *shop.PrevBtn;
        if (!shown(&arrow)) return false;
        if (!press(arrow, kAfterArrow)) return true;
        at_ += direction;
        if (at_ < 0) {
            guns_.insert(guns_.begin(), GunSeen{});
            at_ = 0;
            if (target_) ++*target_;
        }
        if (size_t(at_) >= guns_.size()) guns_.push_back({});
        return true;
    };

    // The shop's own offer: the pointing hand over the main button and the
    // balance made up to the price. Any player takes it, asked to buy or not.
    if (!owned && shown(shop.AnimImg.get()) && price(label) >= 0 && price(label) <= balance()) {
        if (press(*shop.PlayButton)) say(fmt::format("shop: the shop's offer, {} for {}", name, label));
        return std::nullopt;
    }
    if (choice_.buy && !scanned_) {
        // Look along the better guns first, to the last one.
        if (step(+1)) return std::nullopt;
        scanned_ = true;
        const long long coins = balance();
        for (int i = int(guns_.size()) - 1; i >= 0; --i) {
            const long long p = price(guns_[size_t(i)].label);
            if (p >= 0 && p <= coins) {
                target_ = i;
                break;
            }
        }
        if (target_) say(fmt::format("shop: {} coins buy {} ({})", coins, guns_[size_t(*target_)].name,
                                     guns_[size_t(*target_)].label));
        else {
            target_ = 0;
            say(fmt::format("shop: {} coins buy none of the guns", coins));
        }
    }
    if (target_ && at_ != *target_) {
        step(*target_ < at_ ? -1 : +1);
        return std::nullopt;
    }
    if (owned) {
        target_.reset();
        if (press(*shop.PlayButton)) say(fmt::format("shop: {} ({})", name, label));
        return std::nullopt;
    }
    if (choice_.buy && target_ && price(label) >= 0 && price(label) <= balance()) {
        if (press(*shop.PlayButton)) say(fmt::format("shop: bought {} for {}", name, label));
        return std::nullopt;
    }
    // A gun the bot does not own or cannot pay for: back to one it owns
    // (the first gun always is).
    target_.reset();
    if (!shown(shop.PrevBtn.get())) return fmt::format("the gun shop shows no owned gun (\"{}\" reads \"{}\")", name, label);
    if (!said_) {
        say(fmt::format("shop: {} is not ours ({}): to an owned gun", name, label));
        said_ = true;
    }
    step(-1);
    return std::nullopt;
}

std::optional<std::string> MenuWalk::act() {
    if (world_.unscaledTime() < readyAt_) return std::nullopt;
    // An ad over the menu goes first, whatever page is under it.
    if (adOnScreen(world_)) {
        closeAdPage(world_);
        return std::nullopt;
    }
    UIManager* ui = UIManager::Obj.get();
    if (!ui) return std::string("the menu scene has no page manager");
    if (shown(ui->_loadingpage.get())) return std::nullopt;
    if (shown(ui->_upgradepage.get())) return onShop(*ui->_upgradepage);
    if (shown(ui->_levelselectionpage.get())) return onLevelList(*ui->_levelselectionpage);
    if (shown(ui->_gamemodepage.get())) return onGameModes(*ui->_gamemodepage);
    if (shown(ui->_settingpage.get())) {
        if (engine::Button* back = buttonCalling(ui->_settingpage->gameObject(), "ShowMenu")) press(back->gameObject());
        return std::nullopt;
    }
    if (shown(ui->_menupage.get())) return onMainPage(*ui);
    return std::nullopt;
}

std::optional<std::string> MenuWalk::run(bool* helpOpened) {
    if (helpOpened) *helpOpened = false;
    if (world_.scenes().activeSceneName() != content::kMenuScene)
        return fmt::format("the menu is not up (the scene is \"{}\")", world_.scenes().activeSceneName());
    std::string loaded;
    const int handler =
        world_.scenes().onSceneLoaded([&loaded](const std::string& name, int) { loaded = name; });
    const double started = world_.unscaledTime();
    std::optional<std::string> failure;
    while (loaded.empty() && world_.unscaledTime() - started < kMenuTimeout) {
        world_.frame(frameTime_);
        if (!loaded.empty()) break;
        if ((failure = act())) break;
    }
    world_.scenes().removeSceneLoaded(handler);
    if (failure) return failure;
    if (loaded.empty()) return fmt::format("the menus did not start a scene within {:.0f} s", kMenuTimeout);
    if (loaded == content::kHelpScene) {
        say("the game-mode button opened the controls tutorial");
        if (helpOpened) *helpOpened = true;
        return helpOpened ? std::nullopt : std::optional<std::string>("the game-mode button opened the controls tutorial");
    }
    say(fmt::format("scene \"{}\" loaded", loaded));
    return std::nullopt;
}

}  // namespace

std::optional<std::string> playThroughMenu(engine::World& world, double frameTime, const MenuChoice& choice,
                                           std::ostream& log, bool* helpOpened) {
    return MenuWalk(world, frameTime, choice, log).run(helpOpened);
}

}  // namespace app
