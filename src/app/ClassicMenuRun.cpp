#include "app/ClassicMenuRun.h"

#include <fmt/format.h>

#include <ostream>
#include <vector>

#include "app/BootRun.h"
#include "app/BotHand.h"
#include "content/ClassicMenuKit.h"
#include "content/Content.h"
#include "mission/Tutorial.h"
#include "mission/UIcontrol.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace app {
namespace {

constexpr int kBotPointer = 7;
// Simulated seconds the way through the pages may take: each page slides
// out in a second, and the scene load takes a few frames more.
constexpr double kMenuTimeout = 60;
// Steps left along the gun rack to find a gun the player owns.
constexpr int kMaxGunSteps = 40;
// Every pop-up of the ad hub closes by a button of this name.
constexpr const char* kPopupClose = "CloseBtn";

engine::GameObject* child(engine::GameObject* parent, const char* name) {
    engine::Transform* t = parent ? parent->transform().find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

engine::GameObject* pageNamed(engine::World& world, const char* name) {
    for (engine::GameObject* root : world.roots()) {
        engine::Transform* t = root->transform().find(name);
        if (t) return &t->gameObject();
    }
    return nullptr;
}

bool showing(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

// A finger lands on whatever lies on top: a button under the fade of a page
// change, or still behind a pop-up, is not pressed yet.
bool onTop(engine::World& world, engine::GameObject& button) {
    const auto* b = button.getComponent<engine::Button>();
    engine::EventSystem* events = engine::EventSystem::current(world);
    if (!showing(&button) || !b || !b->isInteractable() || !events) return false;
    const auto hits = events->raycastAll(engine::RectTransform::of(button).screenCenter());
    if (hits.empty() || !hits.front().gameObject) return false;
    for (const engine::Transform* t = &hits.front().gameObject->transform(); t; t = t->parent())
        if (&t->gameObject() == &button) return true;
    return false;
}

bool press(engine::World& world, engine::GameObject* button) {
    if (!button || !onTop(world, *button)) return false;
    engine::EventSystem::current(world)->click(engine::RectTransform::of(*button).screenCenter(), kBotPointer);
    return true;
}

void closeButtonsIn(engine::GameObject& o, std::vector<engine::GameObject*>& out) {
    if (!o.activeInHierarchy()) return;
    if (o.name() == kPopupClose && o.getComponent<engine::Button>()) out.push_back(&o);
    for (engine::Transform* c : o.transform().children()) closeButtonsIn(c->gameObject(), out);
}

// A pop-up of the ad hub (a daily reward, a rate-us offer) may come up over
// the menu: the player closes it, once its close button has come in, and
// goes on. True while one is up.
bool closePopup(engine::World& world) {
    std::vector<engine::GameObject*> closes;
    for (engine::GameObject* root : world.roots()) closeButtonsIn(*root, closes);
    for (engine::GameObject* close : closes) press(world, close);
    return !closes.empty();
}

}  // namespace

std::optional<std::string> playThroughClassicMenu(engine::World& world, double frameTime, int mission,
                                                  std::ostream& log) {
    if (mission < 1 || mission > content::kClassicMissions)
        return fmt::format("mission {} is not on the older list (1 to {})", mission, content::kClassicMissions);
    bool loaded = false;
    const int handler = world.scenes().onSceneLoaded(
        [&loaded](const std::string& name, int) { loaded = loaded || name == content::kIngameScene; });
    struct Unhook {
        engine::World& world;
        int handler;
        ~Unhook() { world.scenes().removeSceneLoaded(handler); }
    } unhook{world, handler};

    const std::string missionButton = fmt::format("{}{}", content::kClassicMissionButtonPrefix, mission);
    bool chosen = false;  // the mission was pressed on the list
    int gunSteps = 0;
    const double started = world.unscaledTime();
    while (!loaded && world.unscaledTime() - started < kMenuTimeout) {
        world.frame(frameTime);
        if (loaded) break;
        if (adOnScreen(world)) {
            closeAdPage(world);
            continue;
        }
        if (closePopup(world)) continue;
        engine::GameObject* guns = pageNamed(world, content::kClassicGunPage);
        engine::GameObject* list = pageNamed(world, content::kClassicMissionPage);
        engine::GameObject* modes = pageNamed(world, content::kClassicModePage);
        engine::GameObject* main = pageNamed(world, content::kClassicMainPage);
        if (!main) return std::string("the menu shows no older main page (is menu.style \"classic\"?)");

        if (chosen && showing(guns)) {
            engine::GameObject* play = child(guns, content::kClassicGunPlayButton);
            if (showing(play)) {
                if (press(world, play)) log << "classic menu: gun page, PLAY\n";
                continue;
            }
            // The gun shown is not owned: back along the rack to one that is.
            if (gunSteps >= kMaxGunSteps) return std::string("the gun page shows no gun the player owns");
            if (press(world, child(guns, "PreviousButton"))) ++gunSteps;
        } else if (showing(list)) {
            engine::GameObject* button = child(list, missionButton.c_str());
            if (!button) return fmt::format("the mission list has no {}", missionButton);
            if (!onTop(world, *button)) continue;
            if (showing(child(button, "Lock"))) return fmt::format("mission {} is locked on the older list", mission);
            press(world, button);
            chosen = true;
            log << fmt::format("classic menu: mission list, mission {}\n", mission);
        } else if (showing(modes)) {
            if (press(world, child(modes, content::kClassicMissionsButton))) log << "classic menu: mode page, MISSIONS\n";
        } else if (showing(main)) {
            if (press(world, child(main, content::kClassicPlayButton))) log << "classic menu: main page, PLAY\n";
        } else if (showing(guns)) {
            // Reached without a mission (a way back from an earlier visit): home first.
            press(world, child(guns, "HomeButton"));
        }
    }
    if (!loaded)
        return fmt::format("\"{}\" did not load within {:.0f} s of the older menu", content::kIngameScene, kMenuTimeout);
    return std::nullopt;
}

namespace {

// Simulated seconds the older tutorial may take: its own waits add up to
// five seconds, and each hint is answered within a second.
constexpr double kTutorialTimeout = 60;
// A look drag long enough to count, at the pace of a thumb.
constexpr float kLookDragDegrees = 6;
constexpr float kLookDegreesPerPixel = 0.2f;
// Between two answers: the hint the last one brought must be read first.
constexpr double kAnswerPause = 0.5;
constexpr double kStickHold = 0.3;

// The hint on screen, -1 for none.
int shownHint(const Tutorial& tutorial) {
    for (size_t i = 0; i < tutorial.Alltutorialtexts.size(); ++i)
        if (const engine::GameObject* h = tutorial.Alltutorialtexts[i].get(); h && h->activeInHierarchy()) return int(i);
    return -1;
}

}  // namespace

std::optional<std::string> completeOlderTutorial(engine::World& world, double frameTime, std::ostream& log) {
    Tutorial* tutorial = Tutorial::Obj.get();
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!tutorial || !tutorial->gameObject().activeInHierarchy()) return std::nullopt;
    if (!ui || !ui->Allcontrols) return std::string("the mission has no HUD to learn the controls on");
    auto control = [&](const char* name) { return child(ui->Allcontrols.get(), name); };
    engine::GameObject* stick = control("Joystick");
    engine::GameObject* fire = control("FireButton");
    engine::GameObject* scope = control("ScopeButton");
    engine::GameObject* jump = control("JumpButton");
    engine::GameObject* crouch = control("CrouchButton");
    if (!stick || !fire || !scope || !jump || !crouch) return std::string("the HUD lacks a control the tutorial teaches");

    BotHand hand(world);
    const double started = world.unscaledTime();
    double nextAnswer = started;
    double stickUntil = -1;
    int lastLogged = -2;
    while (world.unscaledTime() - started < kTutorialTimeout) {
        world.frame(frameTime);
        const double now = world.unscaledTime();
        if (hand.firing()) hand.releaseFire();
        if (hand.stickHeld() && now >= stickUntil) hand.releaseStick();
        if (ui->Targetpage && ui->Targetpage->activeInHierarchy()) {
            hand.releaseAll();
            log << "older tutorial: done, the briefing is up\n";
            return std::nullopt;
        }
        const int hint = shownHint(*tutorial);
        if (hint != lastLogged && hint >= 0) {
            log << fmt::format("older tutorial: hint {}\n", hint);
            lastLogged = hint;
        }
        if (hint == 0) {
            hand.drag({kLookDragDegrees, 0}, kLookDegreesPerPixel);
            continue;
        }
        hand.liftLookFinger();
        if (now < nextAnswer) continue;
        // Each hint asks for one control; the jump comes before the crouch.
        bool answered = false;
        switch (hint) {
            case 1:
                answered = hand.pushStick(*stick, 0.5f);
                stickUntil = now + kStickHold;
                break;
            case 2: answered = hand.holdFire(*fire); break;
            case 3:
            case 4: answered = hand.tap(*scope); break;
            case 7: answered = hand.tap(*jump); break;
            case 5:
            case 6: answered = hand.tap(*crouch); break;
            default: break;  // between hints, or the last one: wait
        }
        if (answered) nextAnswer = now + kAnswerPause;
    }
    hand.releaseAll();
    return fmt::format("the older tutorial did not end within {:.0f} s (hint {} on screen)", kTutorialTimeout,
                       shownHint(*tutorial));
}

}  // namespace app
