#include "app/HelpRun.h"

#include <fmt/format.h>

#include <array>
#include <ostream>

#include "app/BootRun.h"
#include "app/BotHand.h"
#include "app/Escape.h"
#include "app/ResultRun.h"
#include "content/Content.h"
#include "mission/Controlstutorial.h"
#include "mission/UIcontrol.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace app {
namespace {

// The whole yard takes a player well under a minute; past this the bot is
// stuck and says where.
constexpr double kHelpTimeout = 120;
// A hint that no action of the bot has moved on in this long.
constexpr double kStuckAfter = 20;
// A player reads the hint before doing what it asks.
constexpr double kReadingTime = 0.4;
// A tap that left its hint up is tried again after this long.
constexpr double kRetry = 1.5;
// "Hold the fire button": long enough to be a hold, not a tap.
constexpr double kFireHold = 0.5;
// The look swipe, pixels a frame: the tutorial wants a frame's move of more
// than ten units.
constexpr float kSwipePixels = 40;

enum class Act { Look, Walk, Crouch, Stand, Jump, ZoomIn, Fire, ZoomOut, Done };

struct Step {
    Act act;
    const char* does;  // for the transcript
};

// What each hint of the yard asks of the player, in the order they come.
constexpr std::array<Step, 9> kSteps = {{
    {Act::Look, "swipes the view"},
    {Act::Walk, "holds the joystick"},
    {Act::Crouch, "taps crouch"},
    {Act::Stand, "taps crouch again to stand"},
    {Act::Jump, "taps jump"},
    {Act::ZoomIn, "taps the scope"},
    {Act::Fire, "holds fire"},
    {Act::ZoomOut, "taps the scope to zoom out"},
    {Act::Done, "waits for the menu"},
}};

engine::GameObject* objectOf(const engine::Ref<engine::Image>& control) {
    engine::Image* image = control.get();
    return image ? &image->gameObject() : nullptr;
}

class HelpBot {
public:
    HelpBot(engine::World& world, std::ostream& log) : world_(world), hand_(world), log_(log) {}

    // One frame's decision; why the bot cannot go on, when it cannot.
    std::optional<std::string> act(double now);
    void releaseAll() { hand_.releaseAll(); }
    void note(double now, const std::string& text) { log_ << fmt::format("  help: [{:7.2f} s] {}\n", now, text); }

private:
    // The hint on screen, -1 for none.
    int shownHint(const Controlstutorial& tutorial) const;
    std::string hintText(const Controlstutorial& tutorial, int hint) const;
    void perform(const Controlstutorial& tutorial, double now);
    bool tapOnce(engine::GameObject* control, double now);

    engine::World& world_;
    BotHand hand_;
    std::ostream& log_;
    int hint_ = -2;          // the hint last seen; -2 before the first look
    int step_ = -1;          // the step the hints last asked for
    double hintSince_ = 0;   // when the screen last changed
    double lastTap_ = -1e9;
    double fireSince_ = -1;
    bool fireDone_ = false;
};

int HelpBot::shownHint(const Controlstutorial& tutorial) const {
    for (size_t i = 0; i < tutorial.Alltexts.size(); ++i)
        if (const engine::GameObject* hint = tutorial.Alltexts[i].get(); hint && hint->activeInHierarchy()) return int(i);
    return -1;
}

std::string HelpBot::hintText(const Controlstutorial& tutorial, int hint) const {
    const engine::GameObject* o = tutorial.Alltexts[size_t(hint)].get();
    const engine::Text* text = o ? o->getComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string();
}

bool HelpBot::tapOnce(engine::GameObject* control, double now) {
    if (!control || now - hintSince_ < kReadingTime || now - lastTap_ < kRetry) return false;
    if (!hand_.tap(*control)) return false;
    lastTap_ = now;
    return true;
}

void HelpBot::perform(const Controlstutorial& t, double now) {
    const Act act = kSteps[size_t(step_)].act;
    if (act != Act::Walk) hand_.releaseStick();
    if (act != Act::Look) hand_.liftLookFinger();
    if (act != Act::Fire) hand_.releaseFire();
    switch (act) {
        case Act::Look:
            if (now - hintSince_ >= kReadingTime) hand_.drag({kSwipePixels, 0}, 1.0f);
            break;
        case Act::Walk:
            // Held until the next hint comes; the tutorial counts from the press.
            if (engine::GameObject* pad = objectOf(t.Joystick); pad && now - hintSince_ >= kReadingTime)
                hand_.pushStick(*pad, 0.8f);
            break;
        case Act::Crouch:
        case Act::Stand: tapOnce(objectOf(t.Crouch), now); break;
        case Act::Jump: tapOnce(objectOf(t.Jumpbtn), now); break;
        case Act::ZoomIn:
        case Act::ZoomOut: tapOnce(objectOf(t.Zoombtn), now); break;
        case Act::Fire: {
            // The press hides the hints; the next one comes a while after.
            engine::GameObject* fire = objectOf(t.Shootbtn);
            if (fireDone_ || !fire || now - hintSince_ < kReadingTime) break;
            if (fireSince_ < 0 && hand_.holdFire(*fire)) fireSince_ = now;
            if (fireSince_ >= 0 && now - fireSince_ >= kFireHold) {
                hand_.releaseFire();
                fireDone_ = true;
            }
            break;
        }
        case Act::Done: hand_.releaseAll(); break;
    }
}

std::optional<std::string> HelpBot::act(double now) {
    // An ad covers the yard: nothing else can be pressed until it is closed.
    if (adOnScreen(world_)) {
        hand_.releaseAll();
        closeAdPage(world_);
        return std::nullopt;
    }
    if (closePopUp(world_)) return std::nullopt;
    const Controlstutorial* tutorial = Controlstutorial::Obj.get();
    if (!tutorial) return std::string("the Help scene shows no tutorial");
    if (UIcontrol* ui = UIcontrol::Obj.get(); ui && ui->Targetpage && ui->Targetpage->activeInHierarchy()) {
        if (ui->TargetContinueBtn) tapOnce(ui->TargetContinueBtn.get(), now);
        return std::nullopt;
    }

    const int hint = shownHint(*tutorial);
    if (hint != hint_) {
        hint_ = hint;
        hintSince_ = now;
        lastTap_ = -1e9;
        if (hint >= 0 && size_t(hint) < kSteps.size() && hint != step_) {
            step_ = hint;
            fireSince_ = -1;
            fireDone_ = false;
            note(now, fmt::format("step {} {}: {}", hint, quoted(hintText(*tutorial, hint)), kSteps[size_t(hint)].does));
        }
    }
    if (step_ < 0) return std::nullopt;  // the first hint is not up yet
    if (kSteps[size_t(step_)].act != Act::Done && now - hintSince_ > kStuckAfter)
        return fmt::format("the tutorial stayed at step {} ({}) for {:.0f} s", step_, quoted(hintText(*tutorial, step_)),
                           kStuckAfter);
    perform(*tutorial, now);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> completeHelp(engine::World& world, double frameTime, std::ostream& log) {
    bool menuUp = false;
    const int handler = world.scenes().onSceneLoaded(
        [&menuUp](const std::string& name, int) { menuUp = menuUp || name == content::kMenuScene; });
    HelpBot bot(world, log);
    const double started = world.unscaledTime();
    std::optional<std::string> failed;
    while (!menuUp) {
        const double now = world.unscaledTime() - started;
        if (now >= kHelpTimeout) {
            failed = fmt::format("the tutorial did not bring the menu back within {:.0f} s", kHelpTimeout);
            break;
        }
        if ((failed = bot.act(now))) break;
        world.frame(frameTime);
    }
    bot.releaseAll();
    world.scenes().removeSceneLoaded(handler);
    if (!failed) bot.note(world.unscaledTime() - started, "back in the menu");
    return failed;
}

}  // namespace app
