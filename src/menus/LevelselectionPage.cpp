/*
 * Runs the level list from opening to the start of a level's scene. Open reads how many levels the
 * current mode has open into the static unlokedlevelcount, and AssignLocks draws the buttons from
 * it. SelectLevel checks a press against that same count, stores CurrentLevel, sets the mission
 * variant in career mode and moves on to the upgrade page through UIManager. Delay turns
 * CurrentLevel into a scene name for Loadinganim. The count is refreshed in Open, so after a
 * change of mode the page must be opened again before a press is judged.
 */
#include "menus/LevelselectionPage.h"

#include <algorithm>
#include <cmath>

#include "menus/UIManager.h"
#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "platform/device/UrlOpener.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/Loadinganim.h"
#include "state/StoreManager.h"

int LevelselectionPage::CurrentLevel = 1;
int LevelselectionPage::unlokedlevelcount = 1;
engine::Ref<LevelselectionPage> LevelselectionPage::instance;

namespace {
ENGINE_STATIC_FIELD(LevelselectionPage, CurrentLevel);
ENGINE_STATIC_FIELD(LevelselectionPage, unlokedlevelcount);
ENGINE_STATIC_FIELD(LevelselectionPage, instance);

// The games the level list advertises; settings, so a publisher can swap
// them without a new build.
const bool g_promotedGames = [] {
    // The constant is there to run this lambda during static initialisation, which gives both
    // settings their defaults without a page having been created.
    engine::Settings& s = engine::Settings::current();
    s.declare(LevelselectionPage::kPromotedGame1, "market://details?id=com.farwatch.citycommando",
              "store page of the first promoted game (level list and mission pages)");
    s.declare(LevelselectionPage::kPromotedGame2, "market://details?id=com.farwatch.desertstrike",
              "store page of the second promoted game (level list and mission pages)");
    return true;
}();

bool listedIn(const std::vector<int>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}
ENGINE_STATIC_OPERATION(LevelselectionPage, ApplyMissionVariant);

template <size_t N>
bool listed(const std::array<int, N>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}
}  // namespace

ENGINE_CLASS_TABLE(LevelselectionPage, b.field("AllLevels", &LevelselectionPage::AllLevels)
                                           .field("ContentGroup", &LevelselectionPage::ContentGroup)
                                           .field("Harizontalbar", &LevelselectionPage::Harizontalbar)
                                           .field("WarningPopup", &LevelselectionPage::WarningPopup)
                                           .field("Themes", &LevelselectionPage::Themes)
                                           .field("ChallengeLevelForTheme1", &LevelselectionPage::ChallengeLevelForTheme1)
                                           .field("ChallengeLevelForTheme2", &LevelselectionPage::ChallengeLevelForTheme2)
                                           .field("SerialNumberAiKillLevels", &LevelselectionPage::SerialNumberAiKillLevels)
                                           .field("NotToKillAiLevels", &LevelselectionPage::NotToKillAiLevels)
                                           .field("TimerKillAiLevels", &LevelselectionPage::TimerKillAiLevels)
                                           .op("SelectLevel", &LevelselectionPage::SelectLevel)
                                           .op("Open", &LevelselectionPage::Open)
                                           .op("Close", &LevelselectionPage::Close)
                                           .op("Continue", &LevelselectionPage::Continue)
                                           .op("ShowUpgradePage", &LevelselectionPage::ShowUpgradePage)
                                           .op("ShowMenu", &LevelselectionPage::ShowMenu)
                                           .op("Delay", &LevelselectionPage::Delay)
                                           .op("tweenOnUpdateCallBack", &LevelselectionPage::tweenOnUpdateCallBack)
                                           .op("AssignLocks", &LevelselectionPage::AssignLocks)
                                           .op("DownloadGame_1", &LevelselectionPage::DownloadGame_1)
                                           .op("DownloadGame_2", &LevelselectionPage::DownloadGame_2))

void LevelselectionPage::ApplyMissionVariant(int level) {
    // Works from the constexpr tables rather than the page's vector fields, so no page instance is
    // needed. Choosing level 5 and then level 6 clears isSerialAiTarget and sets
    // isKillAiWithinTime, while level 9 leaves all three false.
    UIcontrol::isSerialAiTarget = listed(kSerialNumberAiKillLevels, level);
    UIcontrol::isAiNotToKill = listed(kNotToKillAiLevels, level);
    UIcontrol::isKillAiWithinTime = listed(kTimerKillAiLevels, level);
}

void LevelselectionPage::SelectLevel(int Index) {
    // With three levels open, 1 to 3 pass; 0 and 4 return before CurrentLevel or a flag has
    // changed.
    if (Index < 1 || Index > unlokedlevelcount) return;
    CurrentLevel = Index;
    // A level of another mode sets no flags here, which is why Open clears them beforehand.
    if (UIcontrol::isCareerMode) ApplyMissionVariant(Index);
    Continue();
}

void LevelselectionPage::Open() {
    gameObject().setActive(true);
    if (WarningPopup) WarningPopup->setActive(false);
    instance = this;
    UIcontrol::isSerialAiTarget = false;
    UIcontrol::isKillAiWithinTime = false;
    UIcontrol::isAiNotToKill = false;

    // The list slides in from the right by its left padding.
    engine::TweenArgs slide{.time = kSlideTime, .easeType = engine::EaseType::easeOutQuad};
    // The tween calls this on later frames, so the reference is tested each time before use. The
    // padding is a whole number, hence the rounding; a value that is not a number counts as
    // kSlideTo, 60.
    slide.onUpdate = [self = engine::Ref<LevelselectionPage>(this)](const engine::Value& v) {
        if (self) self->tweenOnUpdateCallBack(int(std::lround(v.asNumber().value_or(kSlideTo))));
    };
    engine::Tween::valueTo(gameObject(), float(kSlideFrom), float(kSlideTo), slide);

    // Career and challenge keep separate counts, each 1 when nothing is stored. Outside both modes
    // the count keeps its previous value. This has to come before AssignLocks, which draws from
    // it.
    if (UIcontrol::isCareerMode)
        unlokedlevelcount = engine::Prefs::getInt(StoreManager::LEVELS_UNLOCK, 1);
    else if (UIcontrol::isChallengeMode)
        unlokedlevelcount = engine::Prefs::getInt(StoreManager::LEVELS_CHALLENGING, 1);
    AssignLocks();
}

void LevelselectionPage::Close() {
    gameObject().setActive(false);
    if (WarningPopup) WarningPopup->setActive(false);
}

void LevelselectionPage::AssignLocks() {
    for (size_t i = 0; i < AllLevels.size(); ++i) {
        if (!AllLevels[i]) continue;
        // The index is 0-based: with 3 levels open, indices 0 to 2 are open, which are levels 1 to
        // 3.
        const bool open = int(i) < unlokedlevelcount;
        for (engine::Transform* child : AllLevels[i]->transform().children()) {
            engine::GameObject& c = child->gameObject();
            // The button's parts are told apart by child name, so a child renamed in the scene is
            // passed over and keeps its look.
            const std::string& name = c.name();
            if (name == "LevelNo") {
                if (auto* text = c.getComponent<engine::Text>()) text->text = std::to_string(i + 1);
            } else if (name == "Lock") {
                c.setActive(!open);
            } else if (name == "IMG") {
                if (auto* image = c.getComponent<engine::Image>()) image->setAlpha(open ? 1 : kLockedAlpha);
            } else if (name == "Select") {
                c.setActive(open);
            }
        }
    }
    if (Harizontalbar) Harizontalbar->setValue(ScrollValueFor(unlokedlevelcount));
}

float LevelselectionPage::ScrollValueFor(int openLevels) {
    // Three buttons fill a screen; each further screenful moves the bar on
    // so the newest open level is in view.
    if (openLevels <= 3) return 0;
    // Each limit is inclusive: 6 open levels give 0.19, 7 give 0.38, and 19 or more give 1. The
    // stops are fixed and do not follow the length of AllLevels, so a longer list needs new ones.
    if (openLevels <= 6) return 0.19f;
    if (openLevels <= 9) return 0.38f;
    if (openLevels <= 12) return 0.56f;
    if (openLevels <= 15) return 0.755f;
    if (openLevels <= 18) return 0.94f;
    return 1;
}

void LevelselectionPage::tweenOnUpdateCallBack(int newValue) {
    if (ContentGroup) ContentGroup->setPaddingLeft(newValue);
}

void LevelselectionPage::Continue() { ShowUpgradePage(); }

void LevelselectionPage::ShowUpgradePage() {
    if (UIManager::Obj) UIManager::Obj->ShowUpgradePage();
}

void LevelselectionPage::ShowMenu() {
    if (UIManager::Obj) UIManager::Obj->ShowMenuPage();
}

std::optional<std::string> LevelselectionPage::SceneForLevel(int level) const {
    return SceneForLevel(level, Themes, ChallengeLevelForTheme1, ChallengeLevelForTheme2);
}

std::optional<std::string> LevelselectionPage::SceneForLevel(int level, const std::vector<int>& themes,
                                                             const std::vector<int>& challengeTheme1,
                                                             const std::vector<int>& challengeTheme2) {
    if (UIcontrol::isCareerMode) {
        // The range is tested before the subtraction, so 0 cannot wrap to a huge index. With the
        // default Themes, level 3 reads entry 2 and gives Theme_3, while bonus level 100 is past
        // the 20 entries and gives nothing.
        if (level < 1 || size_t(level) > themes.size()) return std::nullopt;
        return "Theme_" + std::to_string(themes[size_t(level - 1)]);
    }
    if (UIcontrol::isChallengeMode) {
        // The first table wins for a number in both. With the default tables level 5 gives Theme_1
        // and level 4 gives Theme_2.
        if (listedIn(challengeTheme1, level)) return std::string("Theme_1");
        if (listedIn(challengeTheme2, level)) return std::string("Theme_2");
    }
    return std::nullopt;
}

void LevelselectionPage::Delay() {
    auto scene = SceneForLevel(CurrentLevel);
    if (!scene) {
        engine::Log::warning("LevelselectionPage: level {} has no scene in this mode", CurrentLevel);
        return;
    }
    // The name is stored before StarLoading is called, and also when there is no Loadinganim to
    // start.
    Loadinganim::Levelname = *scene;
    if (Loadinganim::Obj) Loadinganim::Obj->StarLoading();
}

void LevelselectionPage::DownloadGame_1() {
    world().service<engine::UrlOpener>().open(engine::Settings::current().getString(kPromotedGame1));
}

void LevelselectionPage::DownloadGame_2() {
    world().service<engine::UrlOpener>().open(engine::Settings::current().getString(kPromotedGame2));
}
