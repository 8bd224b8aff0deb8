#pragma once
// The loading screen of the menu and of each level scene: a loading fact,
// a bar that follows the background load of the next scene and, in team
// mode, what the coming match asks of the player.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class Loadinganim : public engine::Component {
    ENGINE_COMPONENT(Loadinganim, engine::Component)
public:
    // The loading screen of the current scene.
    static engine::Ref<Loadinganim> Obj;
    // The scene to load next; while empty a loading screen loads nothing.
    static std::string Levelname;

    engine::Ref<engine::Image> ProgressBarSlider;
    engine::Ref<engine::Text> Loadingnumbertext;
    engine::Ref<engine::Text> FactText;  // optional
    // One of these is shown on each loading screen.
    std::vector<std::string> facts = {
        "Around one out of every five guns in the world is an AK-47",
        "The AS50 is a massively powerful Sniper that can engage targets at a very long range",
        "The SA80 is the standard issue rifle that is used for the British Army,Navy,and Air Force",
        "The FAMAS assault rifle has a very high fire rate of 1,100 round per minute",
        "The M16 is most produced 5.56 mm caliber rifle in the world",
        "AS50 is fire an impressive 5 rounds every 1.6 seconds",
        "Desert Eagle Mark XIX Pistol can easily kill a person with just one shot,",
    };

    // Team-mode details; the whole set is optional.
    engine::Ref<engine::GameObject> Teammodeset;
    engine::Ref<engine::Image> Themebgimg;
    engine::Ref<engine::Image> Factoryimg;
    std::vector<std::string> Allthembgs;    // sprite names
    std::vector<std::string> Allfacotybgs;  // sprite names
    engine::Ref<engine::Text> Teamtarget;
    engine::Ref<engine::Text> Teamcapacity;
    engine::Ref<engine::Text> Teamleveltimer;
    // By team-mode level - 1, stored with the scene.
    std::vector<int> TotalteamcapacityNew;  // team size
    std::vector<int> TotaltimeNew;          // match time in seconds
    std::vector<int> TotalteamtargetNew;    // kills that win; below 1: none

    void onCreate() override;
    void onEnable() override;
    void onFrame() override;

    // Loads the scene named by `Levelname`.
    void StarLoading();
    engine::Routine ieRequestToLoadNextScene();

private:
    void showProgress(float progress);
    void fillTeammodeDetails();

    std::shared_ptr<const engine::AsyncLoad> load_;
};
