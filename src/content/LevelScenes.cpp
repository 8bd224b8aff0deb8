#include <fmt/format.h>

#include <utility>

#include "content/CareerMissions.h"
#include "content/ChallengeMissions.h"
#include "content/ChopperKit.h"
#include "content/Content.h"
#include "content/FreeWorldMap.h"
#include "content/LevelTables.h"
#include "content/LoadingKit.h"
#include "content/MissionController.h"
#include "content/PlayerRig.h"
#include "content/PropKit.h"
#include "content/SquadKit.h"
#include "content/TeamArenas.h"
#include "content/UiKit.h"
#include "enemies/DestroyAfter.h"
#include "mission/InGameUIManager.h"
#include "mission/LevelCompletePage.h"
#include "mission/LevelFailPage.h"
#include "mission/Levelshandler.h"
#include "mission/PausePage.h"
#include "mission/Setplayerposition.h"
#include "mission/UIcontrol.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/RenderSettings.h"
#include "platform/squad/SquadController.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRegistry.h"
#include "platform/ui/GraphicRaycaster.h"
#include "services/Internaladvertisement.h"
#include "state/LayersAndTags.h"
#include "state/LoadingPage.h"

// A panel that two sets share: whichever of them is shown takes it in, so
// the texts the controller writes appear in the set the player sees.
class SharedResultPanel : public engine::Component {
    ENGINE_COMPONENT(SharedResultPanel, engine::Component)
public:
    engine::Ref<engine::GameObject> Panel;

    void onEnable() override {
        if (!Panel) return;
        Panel->transform().setParent(&transform(), false);
        // Under the set's own title and badge, which stand over its top.
        Panel->transform().setSiblingIndex(0);
    }
};

ENGINE_CLASS_TABLE(SharedResultPanel, b.field("Panel", &SharedResultPanel::Panel))

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The HUD's sound clips by index; 8 is never played.
const char* const kOtherSounds[] = {"ScopeZoomOut", "ScopeZoomIn", "LevelCompleteJingle", "LevelFailJingle",
                                    "ResumePageAlarm", "Crouch", "StandUp", "CivilianHurt", "Unused", "BonusBoardHit"};
const double kOtherSoundLengths[] = {0.3, 0.3, 3.0, 3.0, 1.0, 0.3, 0.3, 1.0, 0.1, 0.5};

// The yard: 240 units a side is room for a shot of well over a hundred
// units from the start point, and keeps the navigation mesh quick to build.
constexpr float kGroundSide = 240;
// Half-unit cells: soldiers and civilians only need lanes between crates,
// and a quarter-unit mesh of the whole yard cost over a second a load.
constexpr float kNavCellSize = 0.5f;
// How long "Next Wave..." stays up.
constexpr float kWaveBannerSeconds = 2.5f;
// The helicopter's alert warns of what is coming, then gets out of the way
// of the fight with it.
constexpr float kChopperAlertSeconds = 3.0f;
// Ground, crates and walls keep the layer every object starts on.
constexpr int kSceneryLayer = 0;

// Flat ground and a few crates: enough for rays, navigation and a window.
void buildEnvironment(engine::World& w, int theme) {
    GameObject& env = w.createObject("Environment");
    GameObject& ground = w.createObject("Ground", &env);
    ground.addComponent<engine::BoxCollider>()->size = {kGroundSide, 1, kGroundSide};
    ground.transform().setPosition({0, -0.5f, 0});
    for (int i = 0; i < 6; ++i) {
        GameObject& crate = w.createObject(fmt::format("Crate{}", i + 1), &env);
        crate.addComponent<engine::BoxCollider>()->size = {2, 2, 2};
        const Vector3 at{-25.0f + 10.0f * float(i), 1, 30.0f + 5.0f * float((i + theme) % 3)};
        crate.transform().setPosition(at);
        // Behind it, seen from the start point: a soldier who has wandered
        // to the far end of the yard comes back through these.
        buildCoverPoint(env, fmt::format("Crate{}_Cover", i + 1), {at.x, 0, at.z + 1.6f});
    }
}

// Soldiers see, and their guns shoot, through nothing: the ground and the
// scenery stop a sight line or a bullet, and so do the soldiers' bodies and
// the player's (his hit area shares the layer his own rays pass through, so
// that layer is on the mask too, with nothing else of the yard on it but his
// gun and its casings).
void buildSquadController(engine::World& w) {
    auto* squads = w.createObject("SquadController").addComponent<engine::SquadController>();
    squads->targetLayerMask =
        layers::maskOf(kSceneryLayer) | layers::maskOf(layers::kSquadBody) | layers::maskOf(layers::kUnhittable);
}

// A mission object switched off; the level setup switches on the one that
// was chosen, and only then do its contents number themselves.
GameObject& mission(GameObject& parent, const std::string& name, Vector3 start) {
    GameObject& m = parent.world().createObject(name, &parent);
    GameObject& point = parent.world().createObject("StartPoint", &m);
    point.transform().setPosition(start);
    point.addComponent<Setplayerposition>();
    m.setActive(false);
    return m;
}

engine::Text& labelIn(GameObject& parent, const std::string& name, Vector2 at, Vector2 size = {400, 60}) {
    return ui::text(parent, name, "", at, size);
}

engine::Button& buttonTo(GameObject& parent, UIcontrol& c, const std::string& name, const std::string& caption,
                         Vector2 at, const char* operation) {
    engine::Button& b = ui::button(parent, name, caption, at);
    b.onClick.addPersistent(engine::Ref<engine::Object>(&c), operation);
    return b;
}

// The complete and the fail set show the same result texts and the same
// next / retry button, whose caption the controller sets. They live in one
// panel that each set takes in when it is shown.
// A result page covers the mission behind it, so its texts stand on a
// ground of their own.
void resultBackground(GameObject& page) {
    if (!engine::SpriteRegistry::contains("ResultPage")) engine::SpriteRegistry::add("ResultPage", {1280, 720});
    page.addComponent<engine::Image>()->sprite = "ResultPage";
}

void buildResultSets(GameObject& hud, UIcontrol& c, engine::Text& hudCoins) {
    GameObject& complete = ui::page(hud, "Levelcompleteset");
    c.Levelcompleteset = &complete;
    resultBackground(complete);
    ui::image(complete, "CompleteBadge", "LevelCompleteBadge", {-340, 300}, {90, 90});
    ui::text(complete, "Title", "LEVEL COMPLETE", {0, 300}, {520, 90}, 40);
    buttonTo(complete, c, "HomeButton", "HOME", {-400, -250}, "GotoHome_Levelwin");

    GameObject& fail = ui::page(hud, "Levelfailset");
    c.Levelfailset = &fail;
    resultBackground(fail);
    ui::image(fail, "FailBadge", "LevelFailBadge", {-340, 300}, {90, 90});
    ui::text(fail, "Title", "LEVEL FAILED", {0, 300}, {520, 90}, 40);
    buttonTo(fail, c, "HomeButton", "HOME", {-400, -250}, "GotoHomeFromLevelFail");

    GameObject& results = ui::page(complete, "Resultpanel", true);
    c.Levelstatustitle = &ui::image(results, "Levelstatustitle", "LevelStatusTitle", {0, 300}, {520, 90});
    // Each figure beside what it counts.
    const std::pair<const char*, float> captions[] = {
        {"KILLS", 120}, {"HEAD SHOTS", 60}, {"REWARD", 0}, {"TOTAL REWARD", -60}, {"COINS", -120}};
    for (const auto& [caption, y] : captions)
        ui::text(results, fmt::format("{}Caption", caption), caption, {-160, y}, {300, 60}, 28);
    c.Totalkills = &labelIn(results, "Totalkills", {160, 120});
    c.Totalheadshots = &labelIn(results, "Totalheadshots", {160, 60});
    c.LevelReward = &labelIn(results, "LevelReward", {160, 0});
    c.Totalreward = &labelIn(results, "Totalreward", {160, -60});
    engine::Text& resultCoins = labelIn(results, "CoinsText", {160, -120});
    // The shared button leads back to the menu's level choice: the next
    // level after a win, the same one after a loss.
    engine::Button& next = buttonTo(results, c, "NextButton", "NEXT", {0, -250}, "Gotohomenow");
    c.Nextbuttontext = next.gameObject().transform().find("Text")->gameObject().getComponent<engine::Text>();
    buttonTo(results, c, "FreeCoinsButton", "+1000", {400, -250}, "WatchvideGetReward");
    buttonTo(results, c, "MoreGameButton1", "MORE GAMES", {-450, 100}, "DownloadGame_1");
    buttonTo(results, c, "MoreGameButton2", "MORE GAMES", {450, 100}, "DownloadGame_2");
    c.Totalcoinstext = {engine::Ref<engine::Text>(hudCoins), engine::Ref<engine::Text>(resultCoins)};
    for (GameObject* set : {&complete, &fail}) set->addComponent<SharedResultPanel>()->Panel = &results;

    GameObject& bonusComplete = ui::page(hud, "BonusLevelComplete");
    c.BonusLevelComplete = &bonusComplete;
    resultBackground(bonusComplete);
    c.LcBonusCoins = &labelIn(bonusComplete, "LcBonusCoins", {0, 40});
    c.TotCoinsBonusLc = &labelIn(bonusComplete, "TotCoinsBonusLc", {0, -40});
    buttonTo(bonusComplete, c, "DoubleCoinsButton", "DOUBLE COINS", {0, -150}, "WatchvideDoubleBonusCoins");
    buttonTo(bonusComplete, c, "NextButton", "NEXT", {0, -250}, "GotoUpgrade");
    buttonTo(bonusComplete, c, "HomeButton", "HOME", {-400, -250}, "GotoHome_Levelwin");
}

void buildHud(engine::World& w, UIcontrol& c, engine::EventSystem& events) {
    GameObject& hud = ui::canvas(w, "HUD", 0);
    c._Graphicraycasterref = hud.getComponent<engine::GraphicRaycaster>();
    c._Eventersystemref = &events;

    GameObject& controls = ui::page(hud, "Allcontrols", true);
    c.Allcontrols = &controls;
    GameObject& targetSet = ui::element(controls, "TargetSet", {520, 320}, {200, 60}, false);
    c.TargetSet = &targetSet;
    c.Targettext = &labelIn(targetSet, "Targettext", {0, 0}, {200, 60});
    GameObject& timerSet = ui::element(controls, "TimerSet", {0, 320}, {200, 60}, false);
    c.TimerSet = &timerSet;
    engine::Text& timer = labelIn(timerSet, "TimerTxt", {0, 0}, {200, 60});
    timer.gameObject().setActive(false);
    timer.gameObject().addComponent<engine::Animator>()->setEnabled(false);
    c.TimerTxt = &timer;
    GameObject& coinSet = ui::element(controls, "BonusCoinSet", {-520, 320}, {200, 60}, false);
    c.BonusCoinSet = &coinSet;
    c.BonusCoinText = &labelIn(coinSet, "BonusCoinText", {0, 0}, {200, 60});
    c.BonusCoinEarned = &labelIn(coinSet, "BonusCoinEarned", {0, -40}, {200, 40});
    GameObject& teamSet = ui::element(controls, "Teammodetargetset", {520, 320}, {240, 60}, false);
    c.Teammodetargetset = &teamSet;
    c.Crosshair = &ui::image(controls, "Crosshair", "Crosshair", {0, 0}, {48, 48});
    c.Crosshair->raycastTarget = false;
    engine::Image& scope = ui::image(hud, "Sniperscope", "Scope_0", {0, 0}, {1280, 720});
    scope.raycastTarget = false;
    c.Sniperscope = &scope;
    for (int i = 0; i < 20; ++i) c.Allsniperscopes.push_back(fmt::format("Scope_{}", i));
    c.AmmoCount = &labelIn(controls, "AmmoCount", {540, -320}, {160, 50});
    // Wide enough for "Not To Kill" on one line.
    c.AiRandomIndex = &labelIn(controls, "AiRandomIndex", {0, 60}, {320, 40});
    c.Healthvalue = &ui::image(controls, "Healthvalue", "HealthBar", {-480, -320}, {260, 24});
    engine::Image& hit = ui::image(hud, "Hiteffect", "Blood_1", {0, 0}, {1280, 720});
    hit.raycastTarget = false;
    hit.gameObject().setActive(false);
    c.Hiteffect = &hit;
    c.Bloodlevel1 = "Blood_1";
    c.Bloodlevel2 = "Blood_2";
    c.Bloodlevel3 = "Blood_3";
    c.Mapset = &ui::element(controls, "Mapset", {-520, 200}, {220, 220});
    engine::Text& hudCoins = labelIn(controls, "CoinsText", {-520, 270}, {200, 40});

    // The briefing, shown with the game paused.
    GameObject& target = ui::page(hud, "Targetpage");
    c.Targetpage = &target;
    c.TargetText = &labelIn(target, "TargetText", {0, 60}, {900, 300});
    c.Target_Title = &ui::image(target, "Target_Title", "MissionTitle", {0, 250}, {500, 80}).gameObject();
    c.BonusTarget_badge = &ui::image(target, "BonusTarget_badge", "BonusBadge", {-300, 250}, {120, 120}).gameObject();
    c.BonusTarget_coin = &ui::image(target, "BonusTarget_coin", "BonusCoin", {300, 250}, {120, 120}).gameObject();
    c.BonusTarget_badge->setActive(false);
    c.BonusTarget_coin->setActive(false);
    engine::Button& go = ui::button(target, "TargetContinueBtn", "CONTINUE", {0, -250});
    go.onClick.addPersistent(engine::Ref<engine::Object>(&c), "CloseTargetPage");
    c.TargetContinueBtn = &go.gameObject();

    buildResultSets(hud, c, hudCoins);

    GameObject& banner = ui::element(hud, "LevelFailMessage", {0, 200}, {900, 90}, false);
    c.LevelFailMessage = &banner;
    c.LevelFailMessagetext = &labelIn(banner, "LevelFailMessagetext", {0, 0}, {900, 90});
    GameObject& wave = ui::element(hud, "WaveMessageBar", {0, 200}, {700, 80}, false);
    c.WaveMessageBar = &wave;
    c.waveMsgText = &labelIn(wave, "waveMsgText", {0, 0}, {700, 80});
    // The next wave's banner says its piece and clears the view again.
    wave.addComponent<Disableit>()->Timedelay = kWaveBannerSeconds;
    c.FreeWorldTargetPage = &ui::page(hud, "FreeWorldTargetPage");
    GameObject& chopperAlert = ui::element(hud, "Chopperalertmessageobj", {0, 150}, {700, 80}, false);
    c.Chopperalertmessageobj = &chopperAlert;
    labelIn(chopperAlert, "Alerttext", {0, 0}, {700, 80}).setText("ENEMY HELICOPTER INCOMING");
    chopperAlert.addComponent<Disableit>()->Timedelay = kChopperAlertSeconds;
    c.Headshotobj = &ui::element(hud, "Headshotobj", {0, 150}, {400, 80}, false);
    c.Pauseset = &ui::page(hud, "Pauseset");
}

void buildSounds(engine::World& w, UIcontrol& c, int theme) {
    GameObject& audio = w.createObject("Audio");
    auto* ambience = audio.addComponent<engine::AudioSource>();
    ambience->loop = true;
    ambience->playOnAwake = false;
    ambience->setClip(engine::AudioClips::add(fmt::format("Ambience_Theme_{}", theme), 60));
    c.Ambiencesource = ambience;
    auto* other = w.createObject("OtherSounds", &audio).addComponent<engine::AudioSource>();
    other->playOnAwake = false;
    c.Othersoundsource = other;
    for (size_t i = 0; i < std::size(kOtherSounds); ++i)
        c.Othersoundclips.push_back(engine::AudioClips::add(kOtherSounds[i], kOtherSoundLengths[i]));
}

void buildInGamePages(engine::World& w) {
    GameObject& canvas = ui::canvas(w, "InGamePages", 10);
    auto* manager = canvas.addComponent<InGameUIManager>();
    GameObject& complete = ui::page(canvas, "LevelCompletePage");
    manager->_levelcompletepage = complete.addComponent<LevelCompletePage>();
    ui::button(complete, "NextButton", "NEXT", {0, -250}).onClick.addPersistent(
        engine::Ref<engine::Object>(manager->_levelcompletepage.get()), "Next");
    // One of the maker's other games, in the corner across from the more-games panel.
    GameObject& promo = ui::element(complete, "Internaladvertisement", {-440, -160}, {280, 180});
    auto* advert = promo.addComponent<Internaladvertisement>();
    advert->Gameimage = ui::button(promo, "Gameimage", "", {0, 0}, {280, 180}).gameObject().getComponent<engine::Image>();
    GameObject& fail = ui::page(canvas, "LevelFailPage");
    manager->_levelfailpage = fail.addComponent<LevelFailPage>();
    ui::button(fail, "NextButton", "RETRY", {0, -250}).onClick.addPersistent(
        engine::Ref<engine::Object>(manager->_levelfailpage.get()), "Next");
    manager->_loadingpage = &buildLoadingPage(canvas);
    GameObject& pause = ui::page(canvas, "PausePage");
    manager->_pausepage = pause.addComponent<PausePage>();
    ui::button(pause, "ContinueButton", "CONTINUE", {0, 0}).onClick.addPersistent(
        engine::Ref<engine::Object>(manager->_pausepage.get()), "ContinueTheGame");
    ui::button(pause, "RetryButton", "RETRY", {0, -100}).onClick.addPersistent(
        engine::Ref<engine::Object>(manager->_pausepage.get()), "Retry");
}

void buildLevelScene(engine::World& w, int theme) {
    // Fog belongs to a scene; the level setup switches it on where it wants it.
    engine::RenderSettings::of(w).fog = false;
    engine::NavMeshSettings nav = engine::NavMesh::of(w).settings();
    nav.cellSize = kNavCellSize;
    engine::NavMesh::of(w).setSettings(nav);
    auto* events = w.createObject("EventSystem").addComponent<engine::EventSystem>();
    buildEnvironment(w, theme);
    buildSquadController(w);

    GameObject& missions = w.createObject("Missions");
    auto* handler = w.createObject("Levelshandler").addComponent<Levelshandler>();
    for (int level : careerLevelsOfTheme(theme)) {
        GameObject& m = mission(missions, fmt::format("Level{}", level), {0, 0, -40});
        buildCareerMission(m, level);
        handler->Alllevels.push_back(&m);
    }
    if (theme == 3) {
        for (const char* name : {"Level100", "Level200"}) {
            GameObject& m = mission(missions, name, {0, 0, -45});
            buildBonusRange(m, {0, 0, 10});
            handler->Alllevels.push_back(&m);
        }
    }
    for (int level : challengeLevelsOfTheme(theme)) {
        GameObject& m = mission(missions, fmt::format("Chall{}", level), challengeStart(level));
        buildChallengeMission(m, level);
        if (playedWithAssaultRifle(level)) armWithAssaultRifle(m);
        handler->ChallengeLevels.push_back(&m);
    }
    if (theme == 1) handler->FreeWorld = &buildFreeWorldMap(missions);

    UIcontrol& controller = buildMissionController(w, *events, theme);
    // Team mode plays in the first theme only; its controller reports to the mission controller.
    if (theme == 1) buildTeamMatch(w, controller);
}

}  // namespace

UIcontrol& buildMissionController(engine::World& w, engine::EventSystem& events, int theme) {
    auto* controller = w.createObject("UIcontrol").addComponent<UIcontrol>();
    controller->LevelRewardvalues.assign(kLevelRewardvalues.begin(), kLevelRewardvalues.end());
    controller->LevelHealthvalues.assign(kLevelHealthvalues.begin(), kLevelHealthvalues.end());
    controller->ChallengeLevelHealthvalues.assign(kChallengeLevelHealthvalues.begin(), kChallengeLevelHealthvalues.end());
    buildSounds(w, *controller, theme);
    buildHud(w, *controller, events);
    buildFreeWorldPage(*controller);
    buildPlayerRig(w, *controller);
    buildInGamePages(w);
    LoadingOverlay loading = buildLoadingOverlay(w);
    controller->Loadingset = &loading.set;
    controller->Loadingtext = &loading.tip;
    controller->RandomLoadingtexts = levelLoadingTips();
    return *controller;
}

engine::Image* hudControl(UIcontrol& c, const char* name) {
    engine::Transform* t = c.Allcontrols ? c.Allcontrols->transform().find(name) : nullptr;
    if (!t) {
        engine::Log::error("a tutorial points at {}, which the HUD does not have", name);
        return nullptr;
    }
    return t->gameObject().getComponent<engine::Image>();
}

std::vector<engine::Ref<engine::GameObject>> buildHints(UIcontrol& c, std::span<const char* const> texts, float y) {
    GameObject& hud = c.Allcontrols->transform().parent()->gameObject();
    GameObject& set = ui::element(hud, "Tutorialtexts", {0, y}, {900, 80});
    std::vector<engine::Ref<engine::GameObject>> hints;
    for (size_t i = 0; i < texts.size(); ++i) {
        engine::Text& hint = ui::text(set, fmt::format("Hint{}", i), texts[i], {0, 0}, {900, 80}, 36);
        hint.raycastTarget = false;
        hint.gameObject().setActive(false);
        hints.emplace_back(&hint.gameObject());
    }
    return hints;
}

void registerLevelScenes() {
    registerPlayerTemplates();
    registerSquadTemplates();
    registerChopperTemplates();
    // Build index 2 is the first level scene, the one the boot overlay waits for.
    for (int theme = 1; theme <= 3; ++theme)
        engine::SceneManager::registerScene(fmt::format("Theme_{}", theme), 1 + theme,
                                            [theme](engine::World& w) { buildLevelScene(w, theme); });
}

}  // namespace content
