#pragma once
// The older animated menu. Its statics remember the chosen play style and
// the way back through its pages across a level visit. Its pages slide in
// with the animation trigger "Setin" and out with "Setout", behind the fade
// overlay, and hand over to the next page by a delayed call by name.

#include <string>
#include <string_view>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

class Menupage : public engine::Component {
    ENGINE_COMPONENT(Menupage, engine::Component)
public:
    static engine::Ref<Menupage> Obj;
    // False means team-deathmatch mode.
    static bool IsSolomode;
    // The older main menu has started once in this process.
    static bool Isstarted;
    // The gun page was reached from the mission list.
    static bool IsFromChallengespage;
    // The gun page was reached from the day/night choice.
    static bool IsFromDayNightmodepage;
    // The gun page was reached from the multiplayer entry.
    static bool IsMultiplayer;

    // How long a page takes to slide out, and when the next one starts in.
    static constexpr double kDisableDelay = 1.0;
    static constexpr double kNextPageDelay = 0.5;

    engine::Ref<engine::Animator> Setanim;
    engine::Ref<engine::Animator> Bganim;  // on an object with the background image it tints
    engine::Ref<engine::GameObject> Fadeobj;
    engine::Ref<engine::AudioSource> AudiosourceMenu;
    engine::Ref<engine::AudioSource> Selectionaudiosource;
    engine::Ref<engine::Image> Bgimage;
    std::string Normlabg;   // sprite names
    std::string Levelsbg;
    std::string Upgradebg;
    engine::Ref<engine::GameObject> Loadingset;
    engine::Ref<engine::AudioSource> Butttonsound;
    engine::Color Colorvalue{1, 1, 1, 1};

    void onCreate() override;
    void onFirstRun() override;

    void Menupageup();
    void Menupagedown();
    void Disablenow();
    // The main page's buttons.
    void ShowModeselectionnow();
    void ShowUpgradenow();
    void ShowSettingsnow();
    void Playbuttonsound();

    // The background behind the pages: `sprite` on the background image and
    // the animation run (or held) in `colour`.
    void ShowBackground(const std::string& sprite, bool animate, const engine::Color& colour);
    // Which music plays: the menu's on the main pages, the selection's on the lists.
    void UseSelectionMusic(bool selection);

    // What every page of the older menu does to leave: slide out, fade, and
    // switch itself off once the slide is over.
    static void Leave(engine::Component& page, engine::Animator* setanim);
    // The next page's opening after the slide-out has begun.
    static void OpenLater(engine::Component* page, std::string_view operation);
};
