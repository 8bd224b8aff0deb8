/*
 * Builds two loading screens and hands back references for the caller to wire up. The overlay gets
 * a canvas of its own and a Loadinganim on its root; the team details hang under that same root
 * and report into the same component. The page with the timed bar goes under whatever parent it is
 * given, so it shares that parent's canvas order.
 */
#include "content/LoadingKit.h"

#include "content/TeamArenas.h"
#include "content/UiKit.h"
#include "platform/core/World.h"
#include "state/LoadingPage.h"
#include "state/Loadinganim.h"

namespace content {

namespace {
// Above the HUD (0) and the in-game pages (10).
constexpr int kLoadingCanvasOrder = 20;
}  // namespace

LoadingOverlay buildLoadingOverlay(engine::World& w) {
    engine::GameObject& canvas = ui::canvas(w, "LoadingCanvas", kLoadingCanvasOrder);
    engine::GameObject& overlay = ui::page(canvas, "Loading");
    // A full-screen backdrop: it hides the scene being left and takes every touch.
    ui::image(overlay, "Backdrop", "LoadingBackdrop", {0, 0}, {1280, 720});
    // Sits on the overlay's root, the object returned as `set`, so showing that one object also
    // brings this component to life.
    auto* loading = overlay.addComponent<Loadinganim>();
    loading->ProgressBarSlider = &ui::image(overlay, "ProgressBar", "LoadingBar", {0, -250}, {800, 30});
    loading->Loadingnumbertext = &ui::text(overlay, "Loadingnumbertext", "", {0, -200}, {200, 50});
    loading->FactText = &ui::text(overlay, "FactText", "", {0, -300}, {1000, 60});
    engine::Text& tip = ui::text(overlay, "Loadingtext", "", {0, 250}, {1000, 60});
    buildTeamLoadingDetails(overlay, *loading);
    return {overlay, tip};
}

// Parts are created under `screen`, but the pointers to them go into `loading`, so both must
// belong to the same loading screen.
void buildTeamLoadingDetails(engine::GameObject& screen, Loadinganim& loading) {
    engine::GameObject& team = ui::element(screen, "Teammodeset", {0, 100}, {900, 300}, false);
    loading.Teammodeset = &team;
    loading.Themebgimg = &ui::image(team, "Themebgimg", "ThemeBg_1", {-250, 0}, {300, 200});
    loading.Factoryimg = &ui::image(team, "Factoryimg", "Factory_1", {250, 0}, {300, 200});
    // The first entry of each list matches the sprite its image starts with.
    loading.Allthembgs = {"ThemeBg_1", "ThemeBg_2", "ThemeBg_3"};
    loading.Allfacotybgs = {"Factory_1", "Factory_2", "Factory_3"};
    loading.Teamtarget = &ui::text(team, "Teamtarget", "", {0, -120});
    loading.Teamcapacity = &ui::text(team, "Teamcapacity", "", {0, -160});
    loading.Teamleveltimer = &ui::text(team, "Teamleveltimer", "", {0, -200});
    fillTeamLoadingLists(loading);
}

LoadingPage& buildLoadingPage(engine::GameObject& parent) {
    engine::GameObject& page = ui::page(parent, "LoadingPage");
    ui::image(page, "Backdrop", "LoadingBackdrop", {0, 0}, {1280, 720});
    auto* loading = page.addComponent<LoadingPage>();
    engine::Image& bar = ui::image(page, "Bar", "LoadingBar", {0, -250}, {800, 30});
    // Keeps the bar in step with the "0%" its text starts with.
    bar.setFillAmount(0);
    loading->Bar = &bar;
    loading->LoadingText = &ui::text(page, "LoadingText", "0%", {0, -200}, {200, 50});
    return *loading;
}

// The list is built on the first call and lives until the program ends, so the returned reference
// outlasts any scene.
const std::vector<std::string>& levelLoadingTips() {
    static const std::vector<std::string> tips = {
        "A zoomed scope turns slower: aim with small drags",
        "A head-shot kills at once, whatever the rifle",
        "Crouch behind cover while you reload",
        "Better rifles from the gun shop hit harder from further away",
        "Watch the map: it shows where the enemies stand",
    };
    return tips;
}

}  // namespace content
