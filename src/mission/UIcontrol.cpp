/*
 * Runs a level scene's HUD, briefing and endings. onCreate publishes the controller in Obj and
 * clears the mission counters; onFirstRun sets up the HUD by mode and schedules the briefing,
 * which stops the clock until it is closed. ending_ then guards the result: a completion pays and
 * unlocks only if nothing has ended the mission before, and a failure cannot follow a completion.
 * onFrame drives the bonus clock and onPhysicsStep the resume countdown, and either may end the
 * mission. The ways home meet in leaveForMenu, which brings up the loading screen.
 */
#include "mission/UIcontrol.h"

#include <cmath>

#include <fmt/format.h>

#include "menus/LevelselectionPage.h"
#include "menus/Menupage.h"
#include "mission/Controlstutorial.h"
#include "mission/InGameUIManager.h"
#include "mission/SceneRefs.h"
#include "mission/Tutorial.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/Time.h"
#include "platform/device/UrlOpener.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Finalbullet.h"
#include "player/playercontroller.h"
#include "services/AdManager.h"
#include "services/FlurryHandler.h"
#include "state/CoinMath.h"
#include "state/LevelProgress.h"
#include "state/Loadinganim.h"
#include "state/StoreManager.h"
#include "enemies/Teammodehandler.h"
#include "state/Upgradepage.h"

using engine::Prefs;
using scenerefs::isActive;
using scenerefs::setActive;
using scenerefs::setText;

engine::Ref<UIcontrol> UIcontrol::Obj;
// The mode flags are static so that the menu's choice survives the scene load, and onCreate leaves
// them alone. With none of the three set, Levelshandler treats a theme scene as a team match.
bool UIcontrol::isCareerMode = false;
bool UIcontrol::isChallengeMode = false;
bool UIcontrol::isFreeWorldMode = false;
// The older mission list's number, counted from 1. It is separate from
// LevelselectionPage::CurrentLevel; completeLevel uses CurrentLevel for the level reward and this
// one for the mission cash.
int UIcontrol::Levelselected = 1;
// The three mission rules are not reset by onCreate either. Levelshandler::AssignGreenAi reads
// isAiNotToKill and picks an agent only when it is set.
bool UIcontrol::isSerialAiTarget = false;
bool UIcontrol::isAiNotToKill = false;
bool UIcontrol::isKillAiWithinTime = false;
// The counters from here to AiPlayerNotToKill belong to one mission and are zeroed in onCreate.
// Content that adds to them has to wait for its first run, as SetMissiontarget does with this
// target.
int UIcontrol::Leveltarget = 0;
int UIcontrol::Noofenemieskilled = 0;
int UIcontrol::Noofheadshots = 0;
int UIcontrol::Nooftimesplayeredead = 0;
int UIcontrol::NoofAIplayerkilledbyplayer = 0;
// The upper end of the draw in Levelshandler::AssignGreenAi: at 3 it picks 1, 2 or 3 and looks up
// entry 0, 1 or 2 of AllAiplayers. Numbers start at 1, so 0 in AiPlayerNotToKill matches no
// soldier.
int UIcontrol::AiNummberIndex = 0;
int UIcontrol::AiPlayerNotToKill = 0;
// Index of the resume background to show next. It is kept between missions, so the variants go on
// rotating from one level to the next.
int UIcontrol::ResumePageCount = 0;
// Coins of the current bonus level. onCreate does not clear them; leaveForMenu does, after they
// have been shown and paid.
int UIcontrol::TotalBonusCoins = 0;
int UIcontrol::BonusGunIndex = 0;
// True while the fire button is held: Shootnow sets it and Stopshootnow clears it. Enablezoom and
// CheckCrouch instead flip on each press of their buttons.
bool UIcontrol::Enableshoot = false;
bool UIcontrol::Enablezoom = false;
bool UIcontrol::CheckCrouch = false;
bool UIcontrol::CheckJump = false;

namespace {
// A registered static can be reached by its class and field name, in the form "Tutorial.Obj" used
// by the tutorial's contract, so renaming one means changing the strings that name it too.
ENGINE_STATIC_FIELD(UIcontrol, Obj);
ENGINE_STATIC_FIELD(UIcontrol, isCareerMode);
ENGINE_STATIC_FIELD(UIcontrol, isChallengeMode);
ENGINE_STATIC_FIELD(UIcontrol, isFreeWorldMode);
ENGINE_STATIC_FIELD(UIcontrol, Levelselected);
ENGINE_STATIC_FIELD(UIcontrol, isSerialAiTarget);
ENGINE_STATIC_FIELD(UIcontrol, isAiNotToKill);
ENGINE_STATIC_FIELD(UIcontrol, isKillAiWithinTime);
ENGINE_STATIC_FIELD(UIcontrol, Leveltarget);
ENGINE_STATIC_FIELD(UIcontrol, Noofenemieskilled);
ENGINE_STATIC_FIELD(UIcontrol, Noofheadshots);
ENGINE_STATIC_FIELD(UIcontrol, Nooftimesplayeredead);
ENGINE_STATIC_FIELD(UIcontrol, NoofAIplayerkilledbyplayer);
ENGINE_STATIC_FIELD(UIcontrol, AiNummberIndex);
ENGINE_STATIC_FIELD(UIcontrol, AiPlayerNotToKill);
ENGINE_STATIC_FIELD(UIcontrol, ResumePageCount);
ENGINE_STATIC_FIELD(UIcontrol, TotalBonusCoins);
ENGINE_STATIC_FIELD(UIcontrol, BonusGunIndex);
ENGINE_STATIC_FIELD(UIcontrol, Enableshoot);
ENGINE_STATIC_FIELD(UIcontrol, Enablezoom);
ENGINE_STATIC_FIELD(UIcontrol, CheckCrouch);
ENGINE_STATIC_FIELD(UIcontrol, CheckJump);
ENGINE_STATIC_OPERATION(UIcontrol, IsBonusLevel);

// Career briefings by level; the other modes draw one of the first four.
const std::vector<std::string> kCareerBriefings = {
    "The terrorists have taken over the cargo yard, \n \n Clear them out soldier",
    "You have invaded the enemy base soldier, \n \n Hunt them all down.",
    "Soldier, Eliminate all the enemies",
    "Soldier you finally found out the enemy's hideout, \n \n Clear them all.",
    "Eliminate all the enemies \n \n in the sequence given in the map",
    "After your first shot on an enemy \n \n you'll have 10 seconds to kill them \n\n before they sound the alarm, \n \n get the job done soldier",
    "Kill all enemies soldier, \n \n the green dots on the map are secret agents \n \n  do not fire at them",
    "Eliminate all the enemies \n \n in the sequence given in the map",
    "Soldier, the terrorists are trying to escape \n \n stop them at any cost",
    "After your first shot on an enemy \n \n you'll have 10 seconds to kill them \n\n before they sound the alarm, \n \n get the job done soldier.",
    "You are surrounded soldier,\n \n fight your way out.",
    "Eliminate all the enemies \n \n in the sequence given in the map",
    "Kill all enemies soldier,\n \n the green dots on the map are secret agents \n \n do not fire at them.",
    "After your first shot on an enemy \n \n you'll have 10 seconds to kill them \n\n before they sound the alarm,\n \n  get the job done soldier",
    "Eliminate all the enemies \n \n in the sequence given in the map",
    "You have found your way inside \n \n the enemy base soldier, clear them out.",
    "all enemies soldier, \n \n the green dots on the map are secret agents \n \n do not fire at them.",
    "After your first shot on an enemy \n \n you'll have 10 seconds to kill them \n\n before they sound the alarm,\n \n get the job done soldier ",
    "The enemies have ambushed you soldier,\n \n  fight your way out",
    "This is the final showdown \n \n soldier, eliminate them all.",
};

// ShowLevelFailMessage picks a reason by position, so the order is part of the interface:
// runResumeCountdown passes 3 for "Out of Health!". New reasons belong at the end.
const std::vector<std::string> kFailReasons = {
    "You miss the target!",
    "You killed Wrong Enemie!",
    "Time up!,You miss the target!",
    "Out of Health!",
    "You killed civilian!",
};

constexpr const char* kBonusBriefing = "Bonus Level! \n \n Get Free coins";
constexpr int kCareerLevels = 20;

// The boot scene's ad hub is missing only when a level is played alone.
void showInterstitial() {
    if (!AdManager::instance) {
        engine::Log::info("UIcontrol: no ad scheduler; no interstitial");
        return;
    }
    AdManager::instance->ShowAd();
}

// The older menu's level scene, whose missions go by that menu's own number.
constexpr const char* kOlderMissionScene = "Ingame";

// The mission's start, completion and failure as analytics page events (the
// handler is missing only when a level is played without the boot scene).
// Only a numbered level reports: the tutorial's yard, a free-world mission
// and a team match have no level of their own, and the level list's number
// would be a stale one.
void reportPage(const UIcontrol& control, PageType page) {
    FlurryHandler* analytics = FlurryHandler::Instance.get();
    if (!analytics) return;
    int level = 0;
    // The scene name is tested before the mode flags, because those are static and may still hold
    // a choice made for another level.
    if (control.world().scenes().activeSceneName() == kOlderMissionScene) level = UIcontrol::Levelselected;
    else if (UIcontrol::isCareerMode || UIcontrol::isChallengeMode) level = LevelselectionPage::CurrentLevel;
    else return;
    analytics->SetGameAnalyticsEvent(page, level, 0);
}

// Used as the cap when health is added, as the value after a revival and as the divisor of the
// health bar, so the three stay in step.
constexpr float kFullHealth = 100;
// Both the start value of the resume countdown and the divisor of its fill share, which therefore
// starts at exactly 1.
constexpr float kResumeSeconds = 5;

}  // namespace

// Operation names are also used as strings elsewhere in the code, such as the delayed
// "ShowLevelFail" and "GoHome" or the tutorial's "ShowTargetPage". Renaming a method means
// changing its entry here and those strings together.
ENGINE_CLASS_TABLE(UIcontrol,
                   b.field("Allcontrols", &UIcontrol::Allcontrols)
                       .field("Targetpage", &UIcontrol::Targetpage)
                       .field("TargetText", &UIcontrol::TargetText)
                       .field("Target_Title", &UIcontrol::Target_Title)
                       .field("BonusTarget_badge", &UIcontrol::BonusTarget_badge)
                       .field("BonusTarget_coin", &UIcontrol::BonusTarget_coin)
                       .field("TargetContinueBtn", &UIcontrol::TargetContinueBtn)
                       .field("TargetSet", &UIcontrol::TargetSet)
                       .field("Targettext", &UIcontrol::Targettext)
                       .field("TimerSet", &UIcontrol::TimerSet)
                       .field("TimerTxt", &UIcontrol::TimerTxt)
                       .field("BonusCoinSet", &UIcontrol::BonusCoinSet)
                       .field("BonusCoinText", &UIcontrol::BonusCoinText)
                       .field("BonusCoinEarned", &UIcontrol::BonusCoinEarned)
                       .field("Levelcompleteset", &UIcontrol::Levelcompleteset)
                       .field("BonusLevelComplete", &UIcontrol::BonusLevelComplete)
                       .field("LcBonusCoins", &UIcontrol::LcBonusCoins)
                       .field("TotCoinsBonusLc", &UIcontrol::TotCoinsBonusLc)
                       .field("Levelfailset", &UIcontrol::Levelfailset)
                       .field("LevelFailMessage", &UIcontrol::LevelFailMessage)
                       .field("LevelFailMessagetext", &UIcontrol::LevelFailMessagetext)
                       .field("Totalkills", &UIcontrol::Totalkills)
                       .field("Totalheadshots", &UIcontrol::Totalheadshots)
                       .field("LevelReward", &UIcontrol::LevelReward)
                       .field("Totalreward", &UIcontrol::Totalreward)
                       .field("Nextbuttontext", &UIcontrol::Nextbuttontext)
                       .field("Levelstatustitle", &UIcontrol::Levelstatustitle)
                       .field("Totalcoinstext", &UIcontrol::Totalcoinstext)
                       .field("WaveMessageBar", &UIcontrol::WaveMessageBar)
                       .field("waveMsgText", &UIcontrol::waveMsgText)
                       .field("HelpPage", &UIcontrol::HelpPage)
                       .field("FreeWorldTargetPage", &UIcontrol::FreeWorldTargetPage)
                       .field("Chopperalertmessageobj", &UIcontrol::Chopperalertmessageobj)
                       .field("Headshotobj", &UIcontrol::Headshotobj)
                       .field("Teammodetargetset", &UIcontrol::Teammodetargetset)
                       .field("Pauseset", &UIcontrol::Pauseset)
                       .field("Crosshair", &UIcontrol::Crosshair)
                       .field("Sniperscope", &UIcontrol::Sniperscope)
                       .field("Allsniperscopes", &UIcontrol::Allsniperscopes)
                       .field("AmmoCount", &UIcontrol::AmmoCount)
                       .field("AiRandomIndex", &UIcontrol::AiRandomIndex)
                       .field("Healthvalue", &UIcontrol::Healthvalue)
                       .field("Hiteffect", &UIcontrol::Hiteffect)
                       .field("Bloodlevel1", &UIcontrol::Bloodlevel1)
                       .field("Bloodlevel2", &UIcontrol::Bloodlevel2)
                       .field("Bloodlevel3", &UIcontrol::Bloodlevel3)
                       .field("Mapset", &UIcontrol::Mapset)
                       .field("_Graphicraycasterref", &UIcontrol::_Graphicraycasterref)
                       .field("_Eventersystemref", &UIcontrol::_Eventersystemref)
                       .field("Ambiencesource", &UIcontrol::Ambiencesource)
                       .field("Othersoundsource", &UIcontrol::Othersoundsource)
                       .field("Othersoundclips", &UIcontrol::Othersoundclips)
                       .field("AllAIagents", &UIcontrol::AllAIagents)
                       .field("AllAiplayers", &UIcontrol::AllAiplayers)
                       .field("Controlstutorialref", &UIcontrol::Controlstutorialref)
                       .field("Tutorialref", &UIcontrol::Tutorialref)
                       .field("LevelRewardvalues", &UIcontrol::LevelRewardvalues)
                       .field("LevelHealthvalues", &UIcontrol::LevelHealthvalues)
                       .field("ChallengeLevelHealthvalues", &UIcontrol::ChallengeLevelHealthvalues)
                       .field("targetText", &UIcontrol::targetText)
                       .field("LevelfailMessages", &UIcontrol::LevelfailMessages)
                       .field("GameTimer", &UIcontrol::GameTimer)
                       .field("min", &UIcontrol::min)
                       .field("sec", &UIcontrol::sec)
                       .field("Crouch_Img", &UIcontrol::Crouch_Img)
                       .field("Standing_Sprite", &UIcontrol::Standing_Sprite)
                       .field("Crouch_Sprite", &UIcontrol::Crouch_Sprite)
                       .field("Maincontrols", &UIcontrol::Maincontrols)
                       .field("Resumepageset", &UIcontrol::Resumepageset)
                       .field("ResumeBg", &UIcontrol::ResumeBg)
                       .field("ResumeCountDown", &UIcontrol::ResumeCountDown)
                       .field("Resumefillimg", &UIcontrol::Resumefillimg)
                       .field("Resumefillimg2", &UIcontrol::Resumefillimg2)
                       .field("Loadingset", &UIcontrol::Loadingset)
                       .field("Loadingtext", &UIcontrol::Loadingtext)
                       .field("RandomLoadingtexts", &UIcontrol::RandomLoadingtexts)
                       .field("Teamtargetpopup", &UIcontrol::Teamtargetpopup)
                       .field("TeamTargettext", &UIcontrol::TeamTargettext)
                       .field("TeamUnlimitedtargettext", &UIcontrol::TeamUnlimitedtargettext)
                       .field("Teamcapacity", &UIcontrol::Teamcapacity)
                       .field("Totaltimervalue", &UIcontrol::Totaltimervalue)
                       .field("TeamAkillscounttext", &UIcontrol::TeamAkillscounttext)
                       .field("TeamBkillscountext", &UIcontrol::TeamBkillscountext)
                       .field("Teamprelevelstatsset", &UIcontrol::Teamprelevelstatsset)
                       .field("Prelevelvictorypage", &UIcontrol::Prelevelvictorypage)
                       .field("Preleveldefeatpage", &UIcontrol::Preleveldefeatpage)
                       .field("Teammodepage", &UIcontrol::Teammodepage)
                       .field("Teammodestatsimg", &UIcontrol::Teammodestatsimg)
                       .field("Statsimgs", &UIcontrol::Statsimgs)
                       .field("Buttontext", &UIcontrol::Buttontext)
                       .field("AIteameliminatedimg", &UIcontrol::AIteameliminatedimg)
                       .field("Playerteameliminatedimg", &UIcontrol::Playerteameliminatedimg)
                       .field("Playerteammemberstext", &UIcontrol::Playerteammemberstext)
                       .field("Playerkillcountext", &UIcontrol::Playerkillcountext)
                       .field("Playerdeathcountext", &UIcontrol::Playerdeathcountext)
                       .field("AIPlayerteammemberstext", &UIcontrol::AIPlayerteammemberstext)
                       .field("AIPlayerkillcountext", &UIcontrol::AIPlayerkillcountext)
                       .field("AIPlayerdeathcountext", &UIcontrol::AIPlayerdeathcountext)
                       .field("Totalplayerkillstext", &UIcontrol::Totalplayerkillstext)
                       .field("TotalAIplayerkillstext", &UIcontrol::TotalAIplayerkillstext)
                       .field("Playerteammembers", &UIcontrol::Playerteammembers)
                       .field("AIteammembers", &UIcontrol::AIteammembers)
                       .field("Playerrespawntimerset", &UIcontrol::Playerrespawntimerset)
                       .field("Playerrespawntext", &UIcontrol::Playerrespawntext)
                       .field("Playerrespawnimg", &UIcontrol::Playerrespawnimg)
                       .field("timervalue", &UIcontrol::timervalue)
                       .field("Resumecount", &UIcontrol::Resumecount)
                       .field("Isresumepageopened", &UIcontrol::Isresumepageopened)
                       .field("Isshown", &UIcontrol::Isshown)
                       .op("Settarget", &UIcontrol::Settarget)
                       .op("SetBonusTarget", &UIcontrol::SetBonusTarget)
                       .op("ShowTargetPage", &UIcontrol::ShowTargetPage)
                       .op("CloseTargetPage", &UIcontrol::CloseTargetPage)
                       .op("ShowHelpPage", &UIcontrol::ShowHelpPage)
                       .op("HideHelpPage", &UIcontrol::HideHelpPage)
                       .op("ShowLevelComplete", &UIcontrol::ShowLevelComplete)
                       .op("ShowLevelFailMessage", &UIcontrol::ShowLevelFailMessage)
                       .op("ShowLevelFail", &UIcontrol::ShowLevelFail)
                       .op("ShowLevelFailPage", &UIcontrol::ShowLevelFailPage)
                       .op("ShowWaveCompleteMessage", &UIcontrol::ShowWaveCompleteMessage)
                       .op("ShowAiRandomIndex", &UIcontrol::ShowAiRandomIndex)
                       .op("ShowBonusCoins", &UIcontrol::ShowBonusCoins)
                       .op("ShowBonusCoinsEarned", &UIcontrol::ShowBonusCoinsEarned)
                       .op("CheckCash", &UIcontrol::CheckCash)
                       .op("Playothersoundsource", &UIcontrol::Playothersoundsource)
                       .op("CivilianHurtSound", &UIcontrol::CivilianHurtSound)
                       .op("BonusBoardSound", &UIcontrol::BonusBoardSound)
                       .op("Showpauseset", &UIcontrol::Showpauseset)
                       .op("Hidepauseset", &UIcontrol::Hidepauseset)
                       .op("DisEngageallAgents", &UIcontrol::DisEngageallAgents)
                       .op("EnableEngageallAgents", &UIcontrol::EnableEngageallAgents)
                       .op("Shootnow", &UIcontrol::Shootnow)
                       .op("Stopshootnow", &UIcontrol::Stopshootnow)
                       .op("CheckZoomstatus", &UIcontrol::CheckZoomstatus)
                       .op("CheckCrouchStatus", &UIcontrol::CheckCrouchStatus)
                       .op("CheckJumpfunc", &UIcontrol::CheckJumpfunc)
                       .op("DisableJumpe", &UIcontrol::DisableJumpe)
                       .op("UpdateHealth", &UIcontrol::UpdateHealth)
                       .op("ResumePlayer", &UIcontrol::ResumePlayer)
                       .op("Resumegame", &UIcontrol::Resumegame)
                       .op("ShowResuemPage", &UIcontrol::ShowResuemPage)
                       .op("Watchvideobuttonclicked", &UIcontrol::Watchvideobuttonclicked)
                       .op("WatchvideGetReward", &UIcontrol::WatchvideGetReward)
                       .op("WatchvideDoubleBonusCoins", &UIcontrol::WatchvideDoubleBonusCoins)
                       .op("Resumevideoresult", &UIcontrol::Resumevideoresult)
                       .op("Rewardvideoresult", &UIcontrol::Rewardvideoresult)
                       .op("Doublebonusvideoresult", &UIcontrol::Doublebonusvideoresult)
                       .op("Gotohomenow", &UIcontrol::Gotohomenow)
                       .op("GotoHomeFromLevelFail", &UIcontrol::GotoHomeFromLevelFail)
                       .op("GoHome", &UIcontrol::GoHome)
                       .op("GotoUpgrade", &UIcontrol::GotoUpgrade)
                       .op("GotoHome_Levelwin", &UIcontrol::GotoHome_Levelwin)
                       .op("HelpComplete", &UIcontrol::HelpComplete)
                       .op("Clickedonvictorynextpage", &UIcontrol::Clickedonvictorynextpage)
                       .op("DownloadGame_1", &UIcontrol::DownloadGame_1)
                       .op("DownloadGame_2", &UIcontrol::DownloadGame_2)
                       .op("Showteammodetargetpopup", &UIcontrol::Showteammodetargetpopup)
                       .op("Closeteamtargetpopup", &UIcontrol::Closeteamtargetpopup)
                       .op("Maincontrolstats", &UIcontrol::Maincontrolstats)
                       .op("Playerrespawn", &UIcontrol::Playerrespawn)
                       .op("Showteamvictorypage", &UIcontrol::Showteamvictorypage)
                       .op("Showteamdefeatpage", &UIcontrol::Showteamdefeatpage)
                       .op("Showteamvictorypagenow", &UIcontrol::Showteamvictorypagenow)
                       .op("Showteamdefeatpagenow", &UIcontrol::Showteamdefeatpagenow)
                       .op("Assigndetails", &UIcontrol::Assigndetails))

UIcontrol::UIcontrol() : targetText(kCareerBriefings), LevelfailMessages(kFailReasons) {}

// Needs both the bonus number and its saved key at 1. Levelshandler turns level 3 into 100 and
// level 7 into 200 while the matching key is 1; completeBonusLevel then writes 2, and from that
// moment the same level number no longer counts as a bonus level.
bool UIcontrol::IsBonusLevel() {
    int level = LevelselectionPage::CurrentLevel;
    return (level == 100 && Prefs::getInt("BonusLevel_3") == 1) || (level == 200 && Prefs::getInt("BonusLevel_7") == 1);
}

// ---- mission start ---------------------------------------------------------------

void UIcontrol::onCreate() {
    Obj = this;
    // Statics keep the last mission's values across the scene load, so they are cleared here and
    // not in onFirstRun. By then SetMissiontarget may already have added its soldiers, and a late
    // reset would wipe them out of the target.
    Leveltarget = 0;
    Noofenemieskilled = 0;
    AiNummberIndex = 0;
    AiPlayerNotToKill = 0;
    Noofheadshots = 0;
    Nooftimesplayeredead = 0;
    NoofAIplayerkilledbyplayer = 0;
    CheckCrouch = false;
    Enablezoom = false;
    Enableshoot = false;
    // This flag belongs to another class but is static as well; cleared here, a stop left over
    // from one match does not reach the next.
    Teammodehandler::Stopchecking = false;
    // Set here as well as in InGameUIManager, so a level scene without that page manager still
    // counts as a level when the menu asks.
    InGameUIManager::isFromIngame = true;
}

void UIcontrol::onFirstRun() {
    if (!Prefs::hasKey("TotalRewards")) Prefs::setInt("TotalRewards", 0);
    reportPage(*this, PageType::InGame);
    // Cleared in every mode: a final-bullet flag left over from the last
    // mission would hold up this one's kill camera, free world included.
    Finalbullet::IsFinalBullet = false;

    if (isFreeWorldMode) {
        // The free-world page briefs the player and sets the target itself;
        // the counter it writes to must be on the HUD when he leaves the page.
        setActive(FreeWorldTargetPage, true);
        setActive(TargetSet, true);
        // Free world leaves here, so the delayed target text, the tutorial references, the scope
        // sprite, the ambience and the bonus layout below are for the other modes only.
        return;
    }

    if (Sniperscope) Sniperscope->setEnabled(false);
    // Redraws the counter after a second, when mission objects switched on at the start have had
    // time to add their soldiers to the target.
    invoke("Settarget", 1);
    // Copied on the first run and not in onCreate, because Tutorial publishes itself in its own
    // onCreate, which may come after this object's. An empty reference means no tutorial is
    // running, and the button handlers then skip their reports.
    Controlstutorialref = Controlstutorial::Obj;
    Tutorialref = Tutorial::Obj;
    if (Sniperscope) {
        int gun = Upgradepage::Gunindexvalue;
        // The gun index comes from another class and is checked against the sprites this scene
        // holds; out of range, the scope keeps the sprite the scene gave it.
        if (gun >= 0 && size_t(gun) < Allsniperscopes.size()) Sniperscope->setSprite(Allsniperscopes[size_t(gun)]);
        else engine::Log::warning("UIcontrol: no scope sprite for gun {} ({} set)", gun, Allsniperscopes.size());
    }
    if (Ambiencesource) Ambiencesource->play();
    setActive(Chopperalertmessageobj, false);

    int level = LevelselectionPage::CurrentLevel;
    // Solo levels other than 1 open the briefing half a second in, if a career or challenge is
    // being played. Level 1 opens no page from here, since its tutorial decides when the briefing
    // comes. Outside solo mode the team target popup takes the briefing's place.
    if (Menupage::IsSolomode) {
        if (level != 1) {
            if (isCareerMode || isChallengeMode) invoke("ShowTargetPage", 0.5);
        } else if (!Prefs::hasKey("Help")) {
            // The controls tutorial leads the player and opens the target page itself.
            Settarget();
        }
    } else {
        invoke("Showteammodetargetpopup", 0.5);
    }

    SetBonusTarget();
    setActive(TargetSet, true);
    // A team match swaps the kill counter for its own target set. This has to come last, because
    // the steps above have just switched the kill counter on.
    if (!Menupage::IsSolomode && Teammodehandler::Obj) {
        setActive(TargetSet, false);
        setActive(Teammodetargetset, true);
    }
}

// ---- HUD -------------------------------------------------------------------------------

void UIcontrol::Settarget() { setText(Targettext, fmt::format("{} / {}", Noofenemieskilled, Leveltarget)); }

// A bonus level shows the coin set and the timer in place of the kill target. Both states are
// written each time, so a repeated call can also switch the layout back.
void UIcontrol::SetBonusTarget() {
    bool bonus = IsBonusLevel();
    setActive(BonusCoinSet, bonus);
    setActive(TimerSet, bonus);
    setActive(TargetSet, !bonus);
}

// Shows the briefing that fits the level and stops the clock; CloseTargetPage starts it again. It
// may run several times in one mission, from the first run, the help page or a tutorial, so each
// step sets its full state and does not rely on how the page was left.
void UIcontrol::ShowTargetPage() {
    setActive(Targetpage, true);
    if (TargetContinueBtn) {
        engine::GameObject& button = *TargetContinueBtn;
        // Shown again (after the help page, by a tutorial): start from the
        // button's own size rather than wherever the last pulse left it.
        if (!continueScaleKnown_) {
            // The button's own size is read just once, before the first pulse has touched it.
            // Reading it at a later showing could take a half-pulsed size as the new base.
            continueScale_ = button.transform().localScale();
            continueScaleKnown_ = true;
        }
        engine::Tween::stop(button);
        button.transform().setLocalScale(continueScale_);
        // The pulse swings between 1.2 in x and y and the size the button has at this moment,
        // which is why the old tween is stopped and the size restored first. It ignores the time
        // scale because this method ends by setting that to 0, and the pulse would otherwise stand
        // still.
        engine::Tween::scaleFrom(button, {1.2f, 1.2f, continueScale_.z},
                                 {.time = 0.5f,
                                  .delay = 0,
                                  .easeType = engine::EaseType::linear,
                                  .loopType = engine::LoopType::pingPong,
                                  .isLocal = true,
                                  .ignoreTimeScale = true,
                                  .axes = engine::Axes::XY});
    }

    if (IsBonusLevel()) {
        setText(TargetText, kBonusBriefing);
        setActive(BonusTarget_badge, true);
        setActive(BonusTarget_coin, true);
        setActive(Target_Title, false);
        SetBonusTarget();
    } else {
        setActive(BonusTarget_badge, false);
        setActive(BonusTarget_coin, false);
        setActive(Target_Title, true);
        int level = LevelselectionPage::CurrentLevel;
        bool careerBriefing = isCareerMode;
        // Levels count from 1 and the list from 0: with the twenty built-in briefings, level 1
        // reads entry 0 and level 20 entry 19. Any other number, such as an unarmed 100, falls
        // back to the general draw below.
        if (careerBriefing && (level < 1 || size_t(level) > targetText.size())) {
            engine::Log::warning("UIcontrol: no career briefing for level {}; a general one is shown", level);
            careerBriefing = false;
        }
        if (careerBriefing) {
            setText(TargetText, targetText[size_t(level - 1)]);
        } else if (!targetText.empty()) {
            // The upper end of the range is not drawn: with four or more briefings the pick is 0
            // to 3, with two it is 0 or 1. An empty list never gets here, so the range is never
            // empty.
            int pick = engine::Random::range(0, std::min<int>(4, int(targetText.size())));
            setText(TargetText, targetText[size_t(pick)]);
        }
    }

    // The target may have grown since the HUD was set up, so the counter is brought up to date
    // before play stops.
    Settarget();
    engine::Time::setTimeScale(0);
}

void UIcontrol::CloseTargetPage() {
    engine::Time::setTimeScale(1);
    setActive(Targetpage, false);
}

void UIcontrol::ShowHelpPage() { setActive(HelpPage, true); }

void UIcontrol::HideHelpPage() {
    setActive(HelpPage, false);
    // Leaving the help page always leads back to the briefing, which stops the clock again.
    invoke("ShowTargetPage", 0.5);
}

void UIcontrol::ShowWaveCompleteMessage() {
    setActive(WaveMessageBar, true);
    setText(waveMsgText, "Next Wave...");
}

void UIcontrol::ShowAmmoCount(int currentAmmo, int ammo) { setText(AmmoCount, fmt::format("{}/{}", currentAmmo, ammo)); }

// Soldier numbers start at 1, so 0 stands for no number and blanks the label.
void UIcontrol::ShowAiRandomIndex(int index) { setText(AiRandomIndex, index == 0 ? std::string() : std::to_string(index)); }

// Zero empties the text but leaves the label's object as it is; any other amount also switches the
// object on, since a scene may start with it off.
void UIcontrol::ShowBonusCoins(int coins) {
    if (!BonusCoinText) return;
    if (coins == 0) {
        BonusCoinText->setText("");
        return;
    }
    BonusCoinText->gameObject().setActive(true);
    BonusCoinText->setText(std::to_string(coins));
}

void UIcontrol::ShowBonusCoinsEarned() { setText(BonusCoinEarned, std::to_string(TotalBonusCoins)); }

// Reads the balance afresh for each call, so it belongs after any payment; both endings call it as
// their last step.
void UIcontrol::CheckCash() {
    std::string balance = std::to_string(StoreManager::GET_COINS());
    for (const auto& t : Totalcoinstext) setText(t, balance);
}

// ---- sounds ---------------------------------------------------------------------------

void UIcontrol::Playothersoundsource(int index) {
    if (!Othersoundsource) return;
    // Clips are chosen by position: 0 zoom out, 1 zoom in, 2 completion, 3 failure, 4 resume page,
    // 5 crouch, 6 stand up, 7 civilian hurt, 9 bonus board. Reordering Othersoundclips in a scene
    // changes which sound each event plays. A bad index returns before the source is touched, so
    // the clip already set stays.
    if (index < 0 || size_t(index) >= Othersoundclips.size()) {
        engine::Log::warning("UIcontrol: no sound clip {} ({} set)", index, Othersoundclips.size());
        return;
    }
    Othersoundsource->setClip(Othersoundclips[size_t(index)]);
    Othersoundsource->play();
}

void UIcontrol::CivilianHurtSound() { Playothersoundsource(7); }
void UIcontrol::BonusBoardSound() { Playothersoundsource(9); }

void UIcontrol::stopAmbience() {
    if (Ambiencesource) Ambiencesource->stop();
}

// ---- pause and soldiers ---------------------------------------------------------------------

void UIcontrol::Showpauseset() {
    // There is one time scale and no nesting: pause, briefing and endings all write 0 or 1
    // directly, and whichever writes last decides whether the game runs.
    engine::Time::setTimeScale(0);
    setActive(Pauseset, true);
}

void UIcontrol::Hidepauseset() {
    engine::Time::setTimeScale(1);
    setActive(Pauseset, false);
}

// The agents are held as plain components, so they are told by operation name and this class needs
// to know nothing of their types. Empty references are skipped.
void UIcontrol::tellAgents(const char* operation) {
    // A copy: a soldier may take itself off the list while it is told.
    std::vector<engine::Ref<engine::Component>> agents = AllAIagents;
    for (const auto& agent : agents)
        if (agent) agent->call(operation);
}

// Takes the soldiers out of the fight for the resume page and for a failure. Only Resumegame puts
// them back, through the method below.
void UIcontrol::DisEngageallAgents() { tellAgents("Disableallcomponents"); }
void UIcontrol::EnableEngageallAgents() { tellAgents("Enableallcomponents"); }

// The soldiers are only hidden, not removed from the list: Levelshandler finds soldier n at entry
// n - 1, and taking entries out would shift those numbers.
void UIcontrol::hideEnemies() {
    for (const auto& enemy : AllAiplayers) setActive(enemy, false);
}

// ---- the end of a mission ------------------------------------------------------------------------

void UIcontrol::showResultCounts() {
    setText(Totalkills, std::to_string(Noofenemieskilled));
    setText(Totalheadshots, std::to_string(Noofheadshots));
}

// Ends the mission as won. The order matters: the ending is recorded, the bonus state is read,
// play is cleared away, and only then is the reward paid and the balance shown.
void UIcontrol::ShowLevelComplete() {
    // One ending per mission: a second completion would pay the reward twice,
    // and a completion after a failure would pay for a lost mission.
    if (ending_ != Ending::None) {
        engine::Log::info("UIcontrol: mission already ended; completion ignored");
        return;
    }
    // Recorded before the steps below, so that a further call made while they run is turned away
    // by the test above.
    ending_ = Ending::Completed;
    reportPage(*this, PageType::LC);
    // Decided before the completion marks the bonus level as played.
    bool bonus = IsBonusLevel();

    // This also sets the time scale back to 1, so the result page does not come up on a stopped
    // clock.
    Hidepauseset();
    hideEnemies();
    setActive(Allcontrols, false);

    // The number and key pairs match IsBonusLevel, which has just returned true, so the level here
    // is either 100 or 200 and the second key can only mean 100.
    if (bonus) completeBonusLevel(LevelselectionPage::CurrentLevel == 200 ? "BonusLevel_7" : "BonusLevel_3");
    else completeLevel();

    Playothersoundsource(2);
    stopAmbience();
    CheckCash();
}

void UIcontrol::completeBonusLevel(const std::string& key) {
    setActive(BonusLevelComplete, true);
    // The value 2 marks the bonus as played. IsBonusLevel turns false with it, which also keeps
    // runCountdown from starting work on later frames.
    Prefs::setInt(key, 2);
    setText(LcBonusCoins, std::to_string(TotalBonusCoins));
    playercontroller::Gunindexvalue = BonusGunIndex;
    StoreManager::ADDCOINS(TotalBonusCoins);
    // Read after the payment, so the total on the page already includes the bonus coins.
    setText(TotCoinsBonusLc, std::to_string(StoreManager::GET_COINS()));
}

// Pays and unlocks for an ordinary level. One reward goes both to the running TotalRewards sum and
// to the coin balance; the unlock counter depends on the mode; and the older mission list keeps
// its own count and its own cash at the end.
void UIcontrol::completeLevel() {
    int level = LevelselectionPage::CurrentLevel;
    int reward = 0;
    // The values are listed from level 1, so level 3 reads entry 2. A level without an entry is
    // still completed: the page opens and the unlock is tried, with a reward of 0.
    if (level >= 1 && size_t(level) <= LevelRewardvalues.size()) reward = LevelRewardvalues[size_t(level - 1)];
    else engine::Log::error("UIcontrol: no reward set for level {} ({} set); nothing paid", level, LevelRewardvalues.size());

    if (Levelstatustitle) Levelstatustitle->setNativeSize();
    setActive(Levelcompleteset, true);
    setText(Nextbuttontext, "NEXT");
    // Beside the result, the maker's other games; it goes when the player leaves.
    if (AdManager::instance) AdManager::instance->ShowLCMoreGames();

    showResultCounts();
    setText(LevelReward, std::to_string(reward));

    // TotalRewards adds up the level rewards over all missions and is what the page shows as the
    // total. It is kept apart from the coin balance, which is raised by ADDCOINS further down.
    int total = coinmath::add(Prefs::getInt("TotalRewards"), reward);
    setText(Totalreward, std::to_string(total));
    Prefs::setInt("TotalRewards", total);

    // Only career and challenge have an unlock counter. In any other mode the pointer stays null
    // and nothing is unlocked, though the reward is still paid.
    const std::string* counter = isCareerMode ? &StoreManager::LEVELS_UNLOCK
                                 : isChallengeMode ? &StoreManager::LEVELS_CHALLENGING
                                                   : nullptr;
    if (counter) {
        if (level >= 1 && level <= kCareerLevels) {
            // A counter that was never saved counts as 1. The value is compared before and after,
            // so the "_Original" copy is written only when this win really moved the counter, and
            // a replay that changes nothing leaves it alone.
            int before = Prefs::getInt(*counter, 1);
            int after = levelprogress::raiseUnlockCounter(*counter, level);
            if (after != before) Prefs::setInt(*counter + "_Original", after);
        } else {
            // Level 100 or 200 played without the bonus armed: it is no
            // level of the list and must not open all of them.
            engine::Log::warning("UIcontrol: level {} is not a level of the list; nothing unlocked", level);
        }
    }

    StoreManager::ADDCOINS(reward);

    // The older mission list's first-time bonus. A save that never met the
    // older menu holds no count yet; it stands at its first-run value, 1.
    int missions = Prefs::getInt(Upgradepage::Totalmissionsunlocked, 1);
    // With a count of 4, winning mission 4 raises the count to 5 and pays reward entry 3, while
    // winning mission 2 again changes nothing. The bonus is therefore paid once for each step of
    // the count, not for each win.
    if (Levelselected >= missions) {
        Prefs::setInt(Upgradepage::Totalmissionsunlocked, coinmath::add(missions, 1));
        if (Levelselected >= 1 && size_t(Levelselected) <= LevelRewardvalues.size())
            Upgradepage::Addcash(LevelRewardvalues[size_t(Levelselected - 1)]);
        else
            engine::Log::error("UIcontrol: no reward set for mission {}; no mission cash paid", Levelselected);
    }
}

// The first half of a failure: the reason is shown, play is shut down, and ShowLevelFail follows 2
// s later with the full page. ending_ is set at once, so during those 2 s neither a completion nor
// a second failure message gets through. `index` is a position in LevelfailMessages.
void UIcontrol::ShowLevelFailMessage(int index) {
    if (ending_ != Ending::None) {
        engine::Log::info("UIcontrol: mission already ended; failure {} ignored", index);
        return;
    }
    ending_ = Ending::Failed;
    reportPage(*this, PageType::LF);

    setActive(LevelFailMessage, true);
    hideEnemies();
    // An unknown reason only leaves the message blank. The mission still fails, since the steps
    // below run either way.
    if (index >= 0 && size_t(index) < LevelfailMessages.size()) {
        setText(LevelFailMessagetext, LevelfailMessages[size_t(index)]);
    } else {
        engine::Log::error("UIcontrol: no failure reason {}", index);
        setText(LevelFailMessagetext, "");
    }

    DisEngageallAgents();
    setActive(Allcontrols, false);
    // Also sets the time scale to 1, in case the failure comes while the game is paused.
    Hidepauseset();
    invoke("ShowLevelFail", 2);
}

// Opens the full fail page, either as the delayed second half of ShowLevelFailMessage or straight
// away. Only a completed mission is refused; an ending already marked Failed has to pass, or the
// delayed call would never show its page.
void UIcontrol::ShowLevelFail() {
    if (ending_ == Ending::Completed) {
        engine::Log::info("UIcontrol: mission already completed; fail set not shown");
        return;
    }
    // After the failure message the failure is already reported.
    if (ending_ == Ending::None) reportPage(*this, PageType::LF);
    // On the direct way in this is where the failure is recorded; after the message it changes
    // nothing.
    ending_ = Ending::Failed;

    Hidepauseset();
    DisEngageallAgents();
    hideEnemies();
    if (Levelstatustitle) Levelstatustitle->setNativeSize();
    setActive(Allcontrols, false);
    setActive(Levelfailset, true);
    setText(Nextbuttontext, "RETRY");
    showResultCounts();
    // Only the label says 0. The saved TotalRewards sum is not touched, so a failure costs nothing
    // earned before.
    setText(Totalreward, "0");
    Playothersoundsource(3);
    stopAmbience();
    CheckCash();
}

// Starts the clock before anything else, so time runs again even when ShowLevelFail returns early
// because the mission was already completed.
void UIcontrol::ShowLevelFailPage() {
    engine::Time::setTimeScale(1);
    ShowLevelFail();
}

// ---- the bonus countdown ---------------------------------------------------------------------------

void UIcontrol::onFrame() { runCountdown(); }

// Works only on an armed bonus level with time left; a GameTimer of 0 or less at the start means
// no countdown at all. Running out of time is the way a bonus level is won: the last frame calls
// ShowLevelComplete, which pays the coins collected.
void UIcontrol::runCountdown() {
    if (isActive(Levelcompleteset) || GameTimer <= 0 || !IsBonusLevel()) return;

    GameTimer -= float(engine::Time::deltaTime());
    // A long frame may jump past zero: the clock shows 00:00, never a
    // negative time, and the level still completes.
    if (GameTimer < 0) GameTimer = 0;
    // Rounded up, so 00:00 appears only when the time is really over: 75.2 s left becomes 76 and
    // shows 01:16, and 0.3 s still shows 00:01. The fields min and sec hold the same two parts.
    int remaining = int(std::ceil(GameTimer));
    min = float(remaining / 60);
    sec = float(remaining % 60);

    if (TimerTxt) {
        TimerTxt->gameObject().setActive(true);
        TimerTxt->setText(fmt::format("{:02}:{:02}", remaining / 60, remaining % 60));
        // Once, on the first frame showing 00:15 or less, so a frame that
        // skips the fifteenth second still turns the clock red.
        if (!timerTurnedRed_ && remaining <= 15) {
            // Colour and pulse come together: without an Animator on the text the clock keeps its
            // colour. The flag is set in both cases, so the component is looked up once and not on
            // each frame.
            if (auto* pulse = TimerTxt->gameObject().getComponent<engine::Animator>()) {
                TimerTxt->colour = {1, 0, 0, 1};
                pulse->setEnabled(true);
            }
            timerTurnedRed_ = true;
        }
    }

    // GameTimer is now exactly 0, so the first test in this method ends the countdown from the
    // next frame on and the completion is requested once.
    if (GameTimer <= 0) ShowLevelComplete();
}

// ---- HUD buttons -------------------------------------------------------------------------------------

void UIcontrol::tellControlsTutorial(int atStep, void (Controlstutorial::*step)()) {
    Controlstutorial* tutorial = Controlstutorialref.get();
    // The step runs only when the tutorial stands exactly at `atStep`, so the same button does
    // nothing for it at other times. Callers can therefore name a step without asking whether a
    // tutorial is running.
    if (tutorial && tutorial->Count == atStep) (tutorial->*step)();
}

// No step is tested here, because the Tutorial methods compare their own `count` and ignore a
// report that comes out of turn.
void UIcontrol::tellTutorial(void (Tutorial::*action)()) {
    if (Tutorial* tutorial = Tutorialref.get()) (tutorial->*action)();
}

// Called when the fire button goes down; shooting stays enabled until Stopshootnow.
void UIcontrol::Shootnow() {
    Enableshoot = true;
    // The first press at the shooting step hides the hints and, once per
    // mission, brings the zoom-out step 2 s later.
    Controlstutorial* tutorial = Controlstutorialref.get();
    if (tutorial && tutorial->Count == 6) {
        tutorial->Enabletexts(-1);
        if (!zoomOutHintScheduled_) {
            zoomOutHintScheduled_ = true;
            tutorial->invoke("ShowZoomOutbutton", 2);
        }
    }
}

void UIcontrol::Stopshootnow() {
    Enableshoot = false;
    // The release finishes the older tutorial's shooting step, not the press, so the player gets
    // to fire first. Later releases are ignored by Shootlearned.
    tellTutorial(&Tutorial::Shootlearned);
}

void UIcontrol::CheckZoomstatus() {
    // One button works both ways: the flag flips first, and its new value decides the rest. The
    // crosshair is off while zoomed and comes back on the way out.
    Enablezoom = !Enablezoom;
    if (Enablezoom) {
        if (Crosshair) Crosshair->setEnabled(false);
        Playothersoundsource(1);
    } else {
        Playothersoundsource(0);
        if (Crosshair) Crosshair->setEnabled(true);
    }
    tellControlsTutorial(5, &Controlstutorial::Showshootbutton);
    // The controls tutorial meets this button twice, at step 5 and at step 7; the older tutorial
    // tells its own two zoom steps apart inside Zoompressed.
    tellControlsTutorial(7, &Controlstutorial::Enableallbuttons);
    tellTutorial(&Tutorial::Zoompressed);
}

// Toggles between crouching and standing, also on behalf of CheckJumpfunc. The flag flips first
// and its new value picks the camera trigger, the button's picture, the sound and the tutorial
// step. Without a player or a camera animator only the trigger is left out.
void UIcontrol::CheckCrouchStatus() {
    CheckCrouch = !CheckCrouch;
    playercontroller* player = playercontroller::Obj.get();
    engine::Animator* camera = player ? player->Playercamanim.get() : nullptr;
    if (CheckCrouch) {
        if (camera) camera->setTrigger("Crouchmode");
        // The button shows what the next press will do: the standing picture while the player
        // crouches, and the crouching one while he stands.
        if (Crouch_Img) Crouch_Img->setSprite(Standing_Sprite);
        Playothersoundsource(5);
        tellControlsTutorial(2, &Controlstutorial::Showstandbutton);
        // Crouchpressed takes the new posture as an argument, so it cannot go through
        // tellTutorial, which accepts only methods without parameters.
        if (Tutorial* tutorial = Tutorialref.get()) tutorial->Crouchpressed(true);
    } else {
        if (camera) camera->setTrigger("Normalmode");
        if (Crouch_Img) Crouch_Img->setSprite(Crouch_Sprite);
        Playothersoundsource(6);
        tellControlsTutorial(3, &Controlstutorial::ShowJumpbutton);
        if (Tutorial* tutorial = Tutorialref.get()) tutorial->Crouchpressed(false);
    }
}

void UIcontrol::CheckJumpfunc() {
    if (CheckCrouch) {
        // A crouching player is only stood up; the jump needs a second press.
        CheckCrouchStatus();
        return;
    }
    tellControlsTutorial(4, &Controlstutorial::ShowZoomInbutton);
    tellTutorial(&Tutorial::Jumppressed);
    // A request that stays up until DisableJumpe takes it down. It is set only on the standing
    // path, so a press that merely stands the player up asks for no jump and reports none to the
    // tutorials.
    CheckJump = true;
}

void UIcontrol::DisableJumpe() { CheckJump = false; }

// ---- health and the resume page ---------------------------------------------------------------------

void UIcontrol::showHealth(float hitpoints) {
    // The bar takes a share between 0 and 1: 75 hit points fill it to 0.75.
    if (Healthvalue) Healthvalue->setFillAmount(hitpoints / kFullHealth);
}

// Adds health up to the full 100 and redraws the bar: 80 points and 50 more give 100, not 130.
// Without a player nothing is added and the bar keeps its fill.
void UIcontrol::UpdateHealth(int addhealth) {
    playercontroller* player = playercontroller::Obj.get();
    if (!player) {
        engine::Log::warning("UIcontrol: no player with hit points; health {} not given", addhealth);
        return;
    }
    player->hitpoints = std::min(player->hitpoints + float(addhealth), kFullHealth);
    showHealth(player->hitpoints);
}

// The shared part of ResumePlayer and Resumegame: it clears the death flag and refills the hit
// points together, so the player is not left alive with none. The bar is filled even when there is
// no player body.
void UIcontrol::setPlayerAlive() {
    if (playercontroller* player = playercontroller::Obj.get()) {
        player->IsDead = false;
        player->hitpoints = kFullHealth;
    } else {
        engine::Log::warning("UIcontrol: no player body to revive");
    }
    showHealth(kFullHealth);
}

void UIcontrol::ResumePlayer() { setPlayerAlive(); }

// Undoes ShowResuemPage. Clearing Isresumepageopened is what stops the countdown; left set,
// runResumeCountdown would go on and fail the mission with the player back on his feet.
void UIcontrol::Resumegame() {
    setActive(Resumepageset, false);
    Isresumepageopened = false;
    EnableEngageallAgents();
    setPlayerAlive();
}

// Holds the mission open after the player's death and gives him 5 s to watch a video. The page
// ends in one of two ways: Resumegame after a rewarded video, or failure reason 3 when
// runResumeCountdown reaches zero. The soldiers are disengaged meanwhile.
void UIcontrol::ShowResuemPage() {
    if (ending_ != Ending::None) {
        engine::Log::info("UIcontrol: mission already ended; no resume page");
        return;
    }
    DisEngageallAgents();

    for (const auto& bg : ResumeBg) setActive(bg, false);
    timervalue = kResumeSeconds;
    if (!ResumeBg.empty()) {
        // The count outlives the scene, and another scene may hold fewer variants.
        if (ResumePageCount < 0 || size_t(ResumePageCount) >= ResumeBg.size()) ResumePageCount = 0;
        setActive(ResumeBg[size_t(ResumePageCount)], true);
        // With four variants the index runs 0, 1, 2 and back to 0: after variant 2 it becomes 3,
        // which reaches 4 - 1 and wraps. With one or two variants it returns to 0 each time.
        ++ResumePageCount;
        // The last variant is never shown; with one variant that one is shown every time.
        if (ResumePageCount >= int(ResumeBg.size()) - 1) ResumePageCount = 0;
    }

    setText(ResumeCountDown, fmt::format("{}", int(kResumeSeconds)));
    if (Resumefillimg) Resumefillimg->setFillAmount(1);
    if (Resumefillimg2) Resumefillimg2->setFillAmount(1);
    setActive(Resumepageset, true);
    // From here on each physics step counts the page down.
    Isresumepageopened = true;
    Playothersoundsource(4);
}

void UIcontrol::onPhysicsStep() { runResumeCountdown(); }

// Drives the number and both fill images from one timer: at 2.5 s the fills stand at one half and
// the number, rounded up, shows 3. The last step may carry the timer below zero, so the number is
// held at 0.
void UIcontrol::runResumeCountdown() {
    if (!Isresumepageopened) return;
    timervalue -= float(engine::Time::deltaTime());
    float share = timervalue / kResumeSeconds;
    if (Resumefillimg) Resumefillimg->setFillAmount(share);
    if (Resumefillimg2) Resumefillimg2->setFillAmount(share);
    setText(ResumeCountDown, fmt::format("{}", std::max(0, int(std::ceil(timervalue)))));
    // The page is closed and its flag cleared before the failure is raised, so the next physics
    // step returns at once and a video that ends later finds nothing to resume.
    if (timervalue <= 0) {
        timervalue = kResumeSeconds;
        setActive(Resumepageset, false);
        Isresumepageopened = false;
        ShowLevelFailMessage(3);
    }
}

// ---- rewarded videos ---------------------------------------------------------------------------------

namespace {

// The outcome goes to whichever mission controller is current when the video
// closes: the level may have been left while the video played.
void askForRewardVideo(void (UIcontrol::*outcome)(bool)) {
    if (!AdManager::instance) {
        engine::Log::info("UIcontrol: no ad scheduler; no video");
        return;
    }
    AdManager::instance->ShowRewardVideoWithCallback([outcome](bool rewarded) {
        // Only the method pointer is captured, not a controller, so the callback keeps no hold on
        // a scene that may be gone. If no controller exists when the video closes, the outcome is
        // dropped.
        if (UIcontrol::Obj) (UIcontrol::Obj.get()->*outcome)(rewarded);
    });
}

}  // namespace

// The three buttons differ only in the outcome they pass on. Nothing is granted at the click; each
// outcome method grants its reward when the video reports back, and returns at once if it was not
// rewarded.
void UIcontrol::Watchvideobuttonclicked() { askForRewardVideo(&UIcontrol::Resumevideoresult); }
void UIcontrol::WatchvideGetReward() { askForRewardVideo(&UIcontrol::Rewardvideoresult); }
void UIcontrol::WatchvideDoubleBonusCoins() { askForRewardVideo(&UIcontrol::Doublebonusvideoresult); }

void UIcontrol::Resumevideoresult(bool rewarded) {
    if (!rewarded) return;
    // A video that ends after the countdown has failed the mission must not
    // bring a lost mission back to life.
    if (!Isresumepageopened || ending_ != Ending::None) {
        engine::Log::info("UIcontrol: resume page already closed; the video resumes nothing");
        return;
    }
    Resumegame();
}

void UIcontrol::Rewardvideoresult(bool rewarded) {
    if (!rewarded) return;
    // A fixed sum, paid once for each rewarded video; the balance labels are then redrawn.
    Upgradepage::Addcash(1000);
    CheckCash();
}

void UIcontrol::Doublebonusvideoresult(bool rewarded) {
    if (!rewarded) return;
    int doubled = coinmath::add(TotalBonusCoins, TotalBonusCoins);
    StoreManager::ADDCOINS(doubled);
    setText(LcBonusCoins, std::to_string(doubled));
    setText(TotCoinsBonusLc, std::to_string(StoreManager::GET_COINS()));
    CheckCash();
    // Leaving has to come last, because it sets TotalBonusCoins to 0; the sum is worked out, paid
    // and shown before that.
    GotoUpgrade();
}

// ---- the ways home -------------------------------------------------------------------------------------

void UIcontrol::leaveForMenu(bool clearIngameFlag, bool resetTimeScale) {
    if (!RandomLoadingtexts.empty())
        setText(Loadingtext, RandomLoadingtexts[size_t(engine::Random::range(0, int(RandomLoadingtexts.size())))]);
    // The scene to load is named before either branch below starts the loading screen, so the
    // target is in place by then.
    Loadinganim::Levelname = "Menu";
    // The scene's own loading set is used first and the shared loading animation only without one.
    // If both are missing the error is logged, and the clean-up below still runs.
    if (Loadingset) {
        Loadingset->setActive(true);
    } else if (Loadinganim::Obj) {
        Loadinganim::Obj->StarLoading();
    } else {
        engine::Log::error("UIcontrol: no loading set to leave the level with");
    }
    // onCreate does not clear the bonus coins, so without this the next bonus level would start
    // with the last one's total.
    TotalBonusCoins = 0;
    // With the flag cleared the menu no longer takes the player for someone returning from a
    // level, and so does not reopen on the mode or level choice.
    if (clearIngameFlag) InGameUIManager::isFromIngame = false;
    if (resetTimeScale) engine::Time::setTimeScale(1);
    if (AdManager::instance) AdManager::instance->HideLCMoreGames();
    showInterstitial();
}

// The ways home differ only in two switches. Gotohomenow keeps the in-game flag, so the menu
// reopens on the mode or level choice; GotoHomeFromLevelFail clears it; GoHome clears it and also
// sets the time scale back to 1.
void UIcontrol::Gotohomenow() { leaveForMenu(false, false); }
void UIcontrol::GotoHomeFromLevelFail() { leaveForMenu(true, false); }
void UIcontrol::GoHome() { leaveForMenu(true, true); }
// The upgrade button and the one after a win take existing routes, but keep operation names of
// their own in the class table for scenes to refer to.
void UIcontrol::GotoUpgrade() { Gotohomenow(); }
void UIcontrol::GotoHome_Levelwin() { GoHome(); }

// Borrows the failure message box for a neutral text. ending_ is not set and no failure is
// reported, as finishing the help is neither a win nor a loss; GoHome follows 2 s later.
void UIcontrol::HelpComplete() {
    setActive(LevelFailMessage, true);
    setText(LevelFailMessagetext, "Help Completed...");
    invoke("GoHome", 2);
    showInterstitial();
}

void UIcontrol::Clickedonvictorynextpage() {
    Gotohomenow();
    // Lets the team match checks run again once the match is left; onCreate clears the same flag
    // when the next level starts.
    Teammodehandler::Stopchecking = false;
}

// The same two games the level list promotes.
void UIcontrol::DownloadGame_1() {
    // The address comes from the settings, under a key that the level list owns, so both places
    // open the same page and a change is made in one spot.
    world().service<engine::UrlOpener>().open(engine::Settings::current().getString(LevelselectionPage::kPromotedGame1));
}
void UIcontrol::DownloadGame_2() {
    world().service<engine::UrlOpener>().open(engine::Settings::current().getString(LevelselectionPage::kPromotedGame2));
}
