#pragma once
// The mission controller at the centre of every level scene. Its statics
// carry the mode and the mission counters between the menu and the level
// and between the components of one level; the component itself briefs the
// player, runs the bonus countdown and ends the mission in completion or in
// failure.
//
// Components of later systems (squad soldiers, the ad scheduler) are
// reached by the names their contract headers write down, through untyped
// references, so this class builds and runs without them and picks them up
// once they exist. The team-mode side is defined in
// UIcontrolTeamMode.cpp.

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

namespace engine {
class AudioSource;
class EventSystem;
class GraphicRaycaster;
class Image;
class Text;
}  // namespace engine
class Controlstutorial;
class Tutorial;

class UIcontrol : public engine::Component {
    ENGINE_COMPONENT(UIcontrol, engine::Component)
public:
    // The mission controller of the loaded level.
    static engine::Ref<UIcontrol> Obj;
    // Career mode selected.
    static bool isCareerMode;
    // Challenge mode selected.
    static bool isChallengeMode;
    // Free-world mode selected.
    static bool isFreeWorldMode;
    // Mission chosen in the older mission list.
    static int Levelselected;
    // Enemies must be killed in the order of their numbers.
    static bool isSerialAiTarget;
    // One numbered soldier is a friendly agent that must not be killed.
    static bool isAiNotToKill;
    // After the first hit on an enemy the player has a limited time to kill it.
    static bool isKillAiWithinTime;
    // Kills that complete the mission (or the current wave).
    static int Leveltarget;
    // Kills so far.
    static int Noofenemieskilled;
    // Head-shots so far.
    static int Noofheadshots;
    // The player's deaths.
    static int Nooftimesplayeredead;
    // The player's kills in team mode.
    static int NoofAIplayerkilledbyplayer;
    // Numbered soldiers so far.
    static int AiNummberIndex;
    // Number of the soldier that must not be killed (1-based).
    static int AiPlayerNotToKill;
    // Background variant of the next resume page; never reset by a mission.
    static int ResumePageCount;
    // Bonus coins collected in the current bonus level.
    static int TotalBonusCoins;
    // Gun given to the player when a bonus level is completed.
    static int BonusGunIndex;
    // The fire button is held.
    static bool Enableshoot;
    // The scope is zoomed in.
    static bool Enablezoom;
    // The player crouches.
    static bool CheckCrouch;
    // A jump was requested.
    static bool CheckJump;

    // ---- pages and sets (scene content) ------------------------------------------
    engine::Ref<engine::GameObject> Allcontrols;
    engine::Ref<engine::GameObject> Targetpage;
    engine::Ref<engine::Text> TargetText;
    engine::Ref<engine::GameObject> Target_Title;
    engine::Ref<engine::GameObject> BonusTarget_badge;
    engine::Ref<engine::GameObject> BonusTarget_coin;
    engine::Ref<engine::GameObject> TargetContinueBtn;  // optional
    engine::Ref<engine::GameObject> TargetSet;
    engine::Ref<engine::Text> Targettext;  // the HUD's kill counter, inside TargetSet
    engine::Ref<engine::GameObject> TimerSet;
    engine::Ref<engine::Text> TimerTxt;  // may carry an Animator that makes the last seconds pulse
    engine::Ref<engine::GameObject> BonusCoinSet;
    engine::Ref<engine::Text> BonusCoinText;
    engine::Ref<engine::Text> BonusCoinEarned;
    engine::Ref<engine::GameObject> Levelcompleteset;
    engine::Ref<engine::GameObject> BonusLevelComplete;
    engine::Ref<engine::Text> LcBonusCoins;
    engine::Ref<engine::Text> TotCoinsBonusLc;
    engine::Ref<engine::GameObject> Levelfailset;
    engine::Ref<engine::GameObject> LevelFailMessage;
    engine::Ref<engine::Text> LevelFailMessagetext;
    engine::Ref<engine::Text> Totalkills;
    engine::Ref<engine::Text> Totalheadshots;
    engine::Ref<engine::Text> LevelReward;
    engine::Ref<engine::Text> Totalreward;
    engine::Ref<engine::Text> Nextbuttontext;
    engine::Ref<engine::Image> Levelstatustitle;
    std::vector<engine::Ref<engine::Text>> Totalcoinstext;
    engine::Ref<engine::GameObject> WaveMessageBar;
    engine::Ref<engine::Text> waveMsgText;
    engine::Ref<engine::GameObject> HelpPage;  // optional
    engine::Ref<engine::GameObject> FreeWorldTargetPage;
    engine::Ref<engine::GameObject> Chopperalertmessageobj;
    engine::Ref<engine::GameObject> Headshotobj;
    engine::Ref<engine::GameObject> Teammodetargetset;
    engine::Ref<engine::GameObject> Pauseset;
    engine::Ref<engine::Image> Crosshair;
    engine::Ref<engine::Image> Sniperscope;
    std::vector<std::string> Allsniperscopes;  // sprite names by gun index
    engine::Ref<engine::Text> AmmoCount;
    engine::Ref<engine::Text> AiRandomIndex;
    engine::Ref<engine::Image> Healthvalue;
    engine::Ref<engine::Image> Hiteffect;
    std::string Bloodlevel1, Bloodlevel2, Bloodlevel3;  // sprite names
    engine::Ref<engine::GameObject> Mapset;
    engine::Ref<engine::GraphicRaycaster> _Graphicraycasterref;
    engine::Ref<engine::EventSystem> _Eventersystemref;

    // ---- audio ----------------------------------------------------------------------
    engine::Ref<engine::AudioSource> Ambiencesource;
    engine::Ref<engine::AudioSource> Othersoundsource;
    // 0 zoom out, 1 zoom in, 2 complete, 3 fail and team results, 4 resume
    // page, 5 crouch, 6 stand up, 7 civilian hurt, 9 bonus board.
    std::vector<engine::AudioClip> Othersoundclips;

    // ---- soldiers -----------------------------------------------------------------------
    // Each squad soldier's properties component; told "Disableallcomponents" /
    // "Enableallcomponents" by name.
    std::vector<engine::Ref<engine::Component>> AllAIagents;
    // Scene objects of the level's enemies (scene entries, then squad soldiers).
    std::vector<engine::Ref<engine::GameObject>> AllAiplayers;

    // ---- tutorials, picked up from their statics when they exist --------------------------
    engine::Ref<Controlstutorial> Controlstutorialref;
    engine::Ref<Tutorial> Tutorialref;

    // ---- tables -------------------------------------------------------------------------------
    // Coins for completing level n: entry n - 1 (set by the level scene).
    std::vector<int> LevelRewardvalues;
    // Health of a squad soldier of level n: entry n - 1, by mode.
    std::vector<int> LevelHealthvalues;
    std::vector<int> ChallengeLevelHealthvalues;
    std::vector<std::string> targetText;
    std::vector<std::string> LevelfailMessages;

    // ---- bonus countdown ---------------------------------------------------------------------
    float GameTimer = 90;
    float min = 0;
    float sec = 0;

    // ---- HUD buttons -----------------------------------------------------------------------------
    engine::Ref<engine::Image> Crouch_Img;
    std::string Standing_Sprite, Crouch_Sprite;  // sprite names of the crouch button
    // Switched off while a team-mode player waits to respawn.
    std::vector<engine::Ref<engine::GameObject>> Maincontrols;

    // ---- resume page ---------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> Resumepageset;
    // Background variants; the last one is never shown.
    std::vector<engine::Ref<engine::GameObject>> ResumeBg;
    engine::Ref<engine::Text> ResumeCountDown;
    engine::Ref<engine::Image> Resumefillimg;
    engine::Ref<engine::Image> Resumefillimg2;

    // ---- leaving the level ----------------------------------------------------------------------------
    // Activating it starts the scene load (its loading screen does).
    engine::Ref<engine::GameObject> Loadingset;
    engine::Ref<engine::Text> Loadingtext;
    std::vector<std::string> RandomLoadingtexts;

    // ---- team mode --------------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> Teamtargetpopup;
    engine::Ref<engine::Text> TeamTargettext;
    engine::Ref<engine::Text> TeamUnlimitedtargettext;  // its text is the scene's
    engine::Ref<engine::Text> Teamcapacity;
    engine::Ref<engine::Text> Totaltimervalue;
    engine::Ref<engine::Text> TeamAkillscounttext;
    engine::Ref<engine::Text> TeamBkillscountext;
    engine::Ref<engine::GameObject> Teamprelevelstatsset;
    engine::Ref<engine::GameObject> Prelevelvictorypage;
    engine::Ref<engine::GameObject> Preleveldefeatpage;
    engine::Ref<engine::GameObject> Teammodepage;
    engine::Ref<engine::Image> Teammodestatsimg;
    std::vector<std::string> Statsimgs;  // sprite names: victory, defeat
    engine::Ref<engine::Text> Buttontext;
    engine::Ref<engine::GameObject> AIteameliminatedimg;
    engine::Ref<engine::GameObject> Playerteameliminatedimg;
    // Statistics columns, one text per row; row 5 of the player team is the player.
    std::vector<engine::Ref<engine::Text>> Playerteammemberstext, Playerkillcountext, Playerdeathcountext;
    std::vector<engine::Ref<engine::Text>> AIPlayerteammemberstext, AIPlayerkillcountext, AIPlayerdeathcountext;
    engine::Ref<engine::Text> Totalplayerkillstext;
    engine::Ref<engine::Text> TotalAIplayerkillstext;
    // Built from AllAIagents when the statistics are shown.
    std::vector<engine::Ref<engine::Component>> Playerteammembers, AIteammembers;
    engine::Ref<engine::GameObject> Playerrespawntimerset;
    engine::Ref<engine::Text> Playerrespawntext;
    engine::Ref<engine::Image> Playerrespawnimg;

    // ---- state of the pause, resume and team pages --------------------------------------------
    float timervalue = 5;
    int Resumecount = 0;
    bool Isresumepageopened = false;
    bool Isshown = false;

    UIcontrol();

    void onCreate() override;
    void onFirstRun() override;
    void onFrame() override;
    void onPhysicsStep() override;

    // ---- operations -------------------------------------------------------------------------------
    void Settarget();
    void SetBonusTarget();
    void ShowTargetPage();
    void CloseTargetPage();
    void ShowHelpPage();
    void HideHelpPage();
    void ShowLevelComplete();
    void ShowLevelFailMessage(int index);
    void ShowLevelFail();
    void ShowLevelFailPage();
    void ShowWaveCompleteMessage();
    // Two arguments, so the rifle calls it directly rather than by name.
    void ShowAmmoCount(int currentAmmo, int ammo);
    void ShowAiRandomIndex(int index);
    void ShowBonusCoins(int coins);
    void ShowBonusCoinsEarned();
    void CheckCash();
    void Playothersoundsource(int index);
    void CivilianHurtSound();
    void BonusBoardSound();
    void Showpauseset();
    void Hidepauseset();
    void DisEngageallAgents();
    void EnableEngageallAgents();

    // HUD buttons.
    void Shootnow();
    void Stopshootnow();
    void CheckZoomstatus();
    void CheckCrouchStatus();
    void CheckJumpfunc();
    void DisableJumpe();

    // Health and the resume page.
    void UpdateHealth(int addhealth);
    void ResumePlayer();
    void Resumegame();
    void ShowResuemPage();

    // Rewarded videos; each asks only when the ad scheduler is there.
    void Watchvideobuttonclicked();
    void WatchvideGetReward();
    void WatchvideDoubleBonusCoins();
    // The outcomes of those videos, as the ad scheduler reports them.
    void Resumevideoresult(bool rewarded);
    void Rewardvideoresult(bool rewarded);
    void Doublebonusvideoresult(bool rewarded);

    // The ways home.
    void Gotohomenow();
    void GotoHomeFromLevelFail();
    void GoHome();
    void GotoUpgrade();
    void GotoHome_Levelwin();
    void HelpComplete();
    void Clickedonvictorynextpage();
    void DownloadGame_1();
    void DownloadGame_2();

    // Team mode.
    void Showteammodetargetpopup();
    void Closeteamtargetpopup();
    void Maincontrolstats(bool show);
    engine::Routine Playerrespawn();
    void Showteamvictorypage();
    void Showteamdefeatpage();
    void Showteamvictorypagenow();
    void Showteamdefeatpagenow();
    void Assigndetails();

    // CurrentLevel 100 with "BonusLevel_3" = 1, or 200 with "BonusLevel_7" = 1.
    static bool IsBonusLevel();

private:
    enum class Ending { None, Completed, Failed };

    void hideEnemies();
    void tellAgents(const char* operation);
    void stopAmbience();
    void showResultCounts();
    void completeBonusLevel(const std::string& key);
    void completeLevel();
    void runCountdown();
    void runResumeCountdown();
    void setPlayerAlive();
    void showHealth(float hitpoints);
    void leaveForMenu(bool keepIngameFlag, bool resetTimeScale);
    void showTeamResult(bool victory);
    void showTeamResultNow(bool victory);
    void tellControlsTutorial(int atStep, void (Controlstutorial::*step)());
    void tellTutorial(void (Tutorial::*action)());

    Ending ending_ = Ending::None;
    bool timerTurnedRed_ = false;
    bool continueScaleKnown_ = false;
    bool zoomOutHintScheduled_ = false;
    int respawnCountdown_ = 0;
    engine::Vector3 continueScale_{1};
};
