/*
 * Drives one loading screen from the moment it is enabled: it picks a fact, empties the bar, and
 * starts a background load if the static scene name is already filled in. The routine keeps the
 * load in a member, which the frame callback polls to move the bar and the percentage. In team
 * mode the same enabling step also fills the match details from tables indexed by the stored team
 * level. A caller must therefore set the scene name before enabling the screen, or call
 * StarLoading afterwards.
 */
#include "state/Loadinganim.h"

#include <algorithm>
#include <cmath>

#include "menus/Menupage.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "enemies/Teammodehandler.h"

engine::Ref<Loadinganim> Loadinganim::Obj;
std::string Loadinganim::Levelname;

namespace {
ENGINE_STATIC_FIELD(Loadinganim, Obj);
ENGINE_STATIC_FIELD(Loadinganim, Levelname);

// The bar never starts empty once a load runs, so the player sees it move.
constexpr float kBarHead = 0.1f;

template <class T>
const T* pick(const std::vector<T>& items) {
    // The draw runs from 0 up to the list size, with that size as the excluded bound, so an empty
    // list has no valid index and yields null; callers then leave the text or sprite as it was.
    if (items.empty()) return nullptr;
    return &items[size_t(engine::Random::range(0, int(items.size())))];
}
}  // namespace

ENGINE_CLASS_TABLE(Loadinganim, b.field("ProgressBarSlider", &Loadinganim::ProgressBarSlider)
                                    .field("Loadingnumbertext", &Loadinganim::Loadingnumbertext)
                                    .field("FactText", &Loadinganim::FactText)
                                    .field("facts", &Loadinganim::facts)
                                    .field("Teammodeset", &Loadinganim::Teammodeset)
                                    .field("Themebgimg", &Loadinganim::Themebgimg)
                                    .field("Factoryimg", &Loadinganim::Factoryimg)
                                    .field("Allthembgs", &Loadinganim::Allthembgs)
                                    .field("Allfacotybgs", &Loadinganim::Allfacotybgs)
                                    .field("Teamtarget", &Loadinganim::Teamtarget)
                                    .field("Teamcapacity", &Loadinganim::Teamcapacity)
                                    .field("Teamleveltimer", &Loadinganim::Teamleveltimer)
                                    .field("TotalteamcapacityNew", &Loadinganim::TotalteamcapacityNew)
                                    .field("TotaltimeNew", &Loadinganim::TotaltimeNew)
                                    .field("TotalteamtargetNew", &Loadinganim::TotalteamtargetNew)
                                    .op("StarLoading", &Loadinganim::StarLoading)
                                    .op("ieRequestToLoadNextScene", &Loadinganim::ieRequestToLoadNextScene))

void Loadinganim::onCreate() { Obj = this; }

void Loadinganim::onEnable() {
    if (FactText)
        if (const std::string* fact = pick(facts)) FactText->text = *fact;
    if (ProgressBarSlider) ProgressBarSlider->setFillAmount(0);
    if (!Levelname.empty()) StarLoading();
    fillTeammodeDetails();
}

void Loadinganim::onFrame() {
    if (load_ && !load_->isDone()) showProgress(load_->progress());
}

void Loadinganim::StarLoading() { startRoutine(ieRequestToLoadNextScene(), "ieRequestToLoadNextScene"); }

engine::Routine Loadinganim::ieRequestToLoadNextScene() {
    if (Levelname.empty()) co_return;
    // An unknown name writes its error line and the screen stays up.
    auto load = world().scenes().loadAsync(Levelname);
    if (!load) co_return;
    // Publishing the load here is what lets onFrame move the bar; until then onFrame does nothing.
    load_ = load;
    showProgress(load->progress());
    // A plain frame loop rather than a condition wait: a lambda holding the
    // load, as a temporary inside co_await, is destroyed twice by this
    // compiler and frees the load under the scene manager.
    while (!load->isDone()) co_await engine::NextFrame();
}

void Loadinganim::showProgress(float progress) {
    // A load progress of 0.6 gives 0.7, shown as 70%; 0.95 gives 1.05, which ends as 100%.
    float fill = progress + kBarHead;
    if (ProgressBarSlider) {
        ProgressBarSlider->setFillAmount(fill);
        // Reading the value back makes the text agree with whatever the bar kept; without a bar
        // the clamp alone bounds it.
        fill = ProgressBarSlider->fillAmount();
    }
    fill = std::clamp(fill, 0.0f, 1.0f);
    // The small allowance keeps 0.7 from showing as 69 %.
    if (Loadingnumbertext) Loadingnumbertext->text = std::to_string(int(fill * 100 + 1e-3f)) + "%";
}

void Loadinganim::fillTeammodeDetails() {
    if (!Teammodeset) return;
    // Hidden first, so solo mode leaves it hidden even when the scene saved it active.
    Teammodeset->setActive(false);
    if (Menupage::IsSolomode) return;
    Teammodeset->setActive(true);

    if (Themebgimg)
        if (const std::string* sprite = pick(Allthembgs)) Themebgimg->sprite = *sprite;
    if (Factoryimg)
        if (const std::string* sprite = pick(Allfacotybgs)) Factoryimg->sprite = *sprite;

    const int level = Teammodehandler::StoredTeamLevel();
    // Level 1 reads row 0. A level of 0 wraps to the largest size_t, which fails the size check
    // below and ends in the log line rather than a bad read.
    const size_t row = size_t(level - 1);
    // A short table is bad scene data: say so and leave those texts alone.
    auto entry = [&](const std::vector<int>& list, const char* name) -> const int* {
        if (row < list.size()) return &list[row];
        engine::Log::error("Loadinganim: {} has no entry for team-mode level {}", name, level);
        return nullptr;
    };
    if (Teamtarget)
        if (const int* target = entry(TotalteamtargetNew, "TotalteamtargetNew"))
            Teamtarget->text = *target < 1 ? std::string("TAKE DOWN ENEMIES AS MUCH AS POSSIBLE")
                                           : "TEAM WITH " + std::to_string(*target) + " KILLS WIN";
    // The table holds the size of one team, so an entry of 4 gives " UP TO 8 PLAYERS".
    if (Teamcapacity)
        if (const int* size = entry(TotalteamcapacityNew, "TotalteamcapacityNew"))
            Teamcapacity->text = " UP TO " + std::to_string(2 * *size) + " PLAYERS";
    // Whole minutes by integer division: 300 seconds shows 5, and 330 shows 5 too.
    if (Teamleveltimer)
        if (const int* seconds = entry(TotaltimeNew, "TotaltimeNew"))
            Teamleveltimer->text = std::to_string(*seconds / 60) + " MINUTES TIME LEFT";
}
