#include "app/FreeWorldBot.h"

#include <string>

#include "content/FreeWorldMap.h"
#include "enemies/FreeWorldTargetPage.h"
#include "mission/Levelshandler.h"
#include "mission/UIcontrol.h"
#include "platform/core/FieldTraits.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace app {

namespace {

// A player reads the page a moment, then presses a control at a time.
constexpr double kReadingTime = 0.5;
constexpr double kTapGap = 0.15;
// From 3 to 20 and a difficulty is 18 presses; far more means the page
// does not answer them.
constexpr int kMostTaps = 40;

FreeWorldTargetPage* openPage() {
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui || !ui->FreeWorldTargetPage || !ui->FreeWorldTargetPage->activeInHierarchy()) return nullptr;
    return ui->FreeWorldTargetPage->getComponent<FreeWorldTargetPage>();
}

engine::GameObject* control(FreeWorldTargetPage& page, const std::string& name) {
    engine::Transform* t = page.transform().find(name);
    return t ? &t->gameObject() : nullptr;
}

// The number the page shows, as the player reads it.
std::optional<int> shownCount(const FreeWorldTargetPage& page) {
    long long n;
    if (!page.TargetAICount || !engine::text::parseInt(page.TargetAICount->text, n)) return std::nullopt;
    return int(n);
}

// The difficulty button that shows itself selected.
bool selectedLook(const FreeWorldTargetPage& page, int difficulty) {
    if (difficulty < 0 || size_t(difficulty) >= page.AllButtons.size() || page.ButtonSprite.size() < 2) return false;
    const engine::Image* button = page.AllButtons[size_t(difficulty)].get();
    return button && button->sprite == page.ButtonSprite[1];
}

}  // namespace

FreeWorldBot::FreeWorldBot(MissionBot& bot, int enemies, int difficulty)
    : bot_(&bot), enemies_(enemies), difficulty_(difficulty), pickups_(bot, true) {}

bool FreeWorldBot::setUp(double now) {
    FreeWorldTargetPage* page = openPage();
    if (!page) {
        pageSeenAt_ = -1;
        return false;
    }
    BotHand& hand = bot_->hand();
    hand.releaseAll();
    if (pageSeenAt_ < 0) pageSeenAt_ = now;
    if (now - pageSeenAt_ < kReadingTime || now - lastTap_ < kTapGap) return true;

    const std::optional<int> count = shownCount(*page);
    std::string next;
    // A page that will not show what was asked for is left as it is.
    if (taps_ >= kMostTaps) next = content::kFreeWorldContinueButton;
    else if (count && *count < enemies_) next = content::kFreeWorldPlusButton;
    else if (count && *count > enemies_) next = content::kFreeWorldMinusButton;
    else if (!selectedLook(*page, difficulty_))
        next = std::string(content::kFreeWorldDifficultyButton) + std::to_string(difficulty_ + 1);
    else next = content::kFreeWorldContinueButton;
    if (engine::GameObject* c = control(*page, next); c && hand.tap(*c)) {
        lastTap_ = now;
        ++taps_;
    }
    return true;
}

bool FreeWorldBot::errand(double now) {
    const Levelshandler* levels = Levelshandler::Obj.get();
    return pickups_.run(levels ? levels->FreeWorld.get() : nullptr, now);
}

}  // namespace app
