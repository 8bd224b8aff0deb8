#include "mission/Levelshandler.h"

#include <charconv>

#include "enemies/SquadSoldierContract.h"
#include "menus/LevelselectionPage.h"
#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderSettings.h"

engine::Ref<Levelshandler> Levelshandler::Obj;

namespace {
ENGINE_STATIC_FIELD(Levelshandler, Obj);

// Characters of a mission name before its number ("Level").
constexpr size_t kNamePrefix = 5;
// The level scene the older menu's gun page loads.
constexpr const char* kMissionListScene = "Ingame";
// How long the soldiers of the switched-on mission get to number themselves
// before the friendly agent is picked among them.
constexpr double kAssignGreenAiDelay = 0.5;

// The soldier's own map marker sits on the soldier or below it; it belongs to
// team mode, which is written later, so it is reached by the name of its
// operation.
bool colourMarker(engine::GameObject& soldier) {
    for (engine::Component* c : soldier.getComponentsInChildren<engine::Component>(true))
        if (c->classInfo().findOperation(squadsoldier::kChangeMapColor)) return c->call(squadsoldier::kChangeMapColor);
    return false;
}

// Entry `index` of the mission controller's `AllAiplayers`.
engine::GameObject* enemyObject(size_t index) {
    UIcontrol* control = UIcontrol::Obj.get();
    if (!control || index >= control->AllAiplayers.size()) return nullptr;
    return control->AllAiplayers[index].get();
}
}  // namespace

ENGINE_CLASS_TABLE(Levelshandler, b.field("Alllevels", &Levelshandler::Alllevels)
                                      .field("ChallengeLevels", &Levelshandler::ChallengeLevels)
                                      .field("FreeWorld", &Levelshandler::FreeWorld)
                                      .op("EnableCareeRLevel", &Levelshandler::EnableCareeRLevel)
                                      .op("EnableChallengeLevel", &Levelshandler::EnableChallengeLevel)
                                      .op("EnableFreeWorld", &Levelshandler::EnableFreeWorld)
                                      .op("AssignGreenAi", &Levelshandler::AssignGreenAi))

void Levelshandler::onCreate() {
    Obj = this;
    UIcontrol::AiNummberIndex = 0;
}

void Levelshandler::onFirstRun() {
    // The older menu's level scene holds the missions of its mission list,
    // picked by the number chosen there; that menu sets no mode.
    if (world().scenes().activeSceneName() == kMissionListScene) {
        enableMatching(Alllevels, UIcontrol::Levelselected);
        invoke("AssignGreenAi", kAssignGreenAiDelay);
        return;
    }
    if (UIcontrol::isFreeWorldMode) return;  // the free-world target page calls EnableFreeWorld
    if (UIcontrol::isChallengeMode) {
        EnableChallengeLevel();
        return;
    }
    if (!UIcontrol::isCareerMode) return;  // team mode: its controller builds the match

    const std::string& scene = world().scenes().activeSceneName();
    if (scene == "Theme_2" || scene == "Theme_3") engine::RenderSettings::of(world()).fog = true;

    int& level = LevelselectionPage::CurrentLevel;
    if (engine::Prefs::getInt("BonusLevel_3") == 1 && level == 3) {
        level = 100;
    } else if (engine::Prefs::getInt("BonusLevel_7") == 1 && level == 7) {
        level = 200;
        engine::RenderSettings::of(world()).fog = true;
    }
    EnableCareeRLevel();
    invoke("AssignGreenAi", kAssignGreenAiDelay);
}

void Levelshandler::EnableCareeRLevel() { enableMatching(Alllevels, LevelselectionPage::CurrentLevel); }

void Levelshandler::EnableChallengeLevel() { enableMatching(ChallengeLevels, LevelselectionPage::CurrentLevel); }

void Levelshandler::EnableFreeWorld() {
    if (FreeWorld) FreeWorld->setActive(true);
    invoke("AssignGreenAi", kAssignGreenAiDelay);
}

void Levelshandler::AssignGreenAi() {
    if (!UIcontrol::isAiNotToKill) return;
    UIcontrol::AiPlayerNotToKill = engine::Random::range(1, UIcontrol::AiNummberIndex + 1);
    engine::GameObject* agent = enemyObject(static_cast<size_t>(UIcontrol::AiPlayerNotToKill - 1));
    if (agent) colourMarker(*agent);
}

std::optional<int> Levelshandler::levelNumberOf(std::string_view name) {
    name = name.substr(0, name.find('_'));
    if (name.size() <= kNamePrefix) return std::nullopt;
    std::string_view digits = name.substr(kNamePrefix);
    int number = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

void Levelshandler::enableMatching(const std::vector<engine::Ref<engine::GameObject>>& missions, int level) {
    // Every match goes on: a mission may be split over several objects
    // (Level5 and Level5_B).
    for (const auto& mission : missions) {
        if (!mission) continue;
        mission->setActive(false);
        std::optional<int> number = levelNumberOf(mission->name());
        if (!number) {
            // One misnamed object must not leave the missions after it untouched.
            engine::Log::warning("{}: mission name carries no level number", mission->name());
            continue;
        }
        if (*number == level) mission->setActive(true);
    }
}
