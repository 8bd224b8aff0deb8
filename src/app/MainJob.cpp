/*
 * Runs one headless session from start to printed report and turns the outcome into an exit
 * status. Control passes from the session's world through the first scene and a fixed number of
 * frames to the menu state calls, then to a commit of the preference store. The report is read
 * back through the same preferences after that commit, so the order of these steps matters.
 */
#include "app/MainJob.h"

#include <fmt/format.h>

#include <ostream>

#include "app/Session.h"
#include "content/Content.h"
#include "platform/core/FrameDriver.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/Prefs.h"
#include "state/StoreManager.h"
#include "enemies/Teammodehandler.h"
#include "state/Upgradepage.h"

namespace app {

int runMainJob(Session& session, std::ostream& out) {
    engine::PreferenceStore& store = session.store();
    // Until the window front end shows the player a notice from this hook,
    // the log carries it.
    store.setSaveStateListener([&store](bool saved) {
        if (saved) engine::Log::info("the progress is saved again");
        else engine::Log::error("the progress could not be saved ({}); the game keeps it and tries again",
                                store.lastError());
    });
    // The listener captures a reference to the store, so it is detached on every way out,
    // including the early return when the scene does not load.
    struct Unhook {
        engine::PreferenceStore& store;
        ~Unhook() { store.setSaveStateListener(nullptr); }
    } unhook{store};
    engine::World& world = session.startWorld();
    if (!world.scenes().load(0)) return 1;
    engine::HeadlessDriver driver(world, session.frameTime());
    driver.advanceFrames(kMainJobFrames);
    // The older menu and the coin label run these when they appear; until
    // they exist the main job stands in for them.
    Upgradepage::Initializedata();
    int coins = StoreManager::GET_COINS();
    // Commits after the two calls above, so any preference they change is part of this save.
    const bool saved = store.commit();

    using engine::Prefs;
    std::string owned = Prefs::getString(Upgradepage::Gunsunlocked);
    int shopGuns = 0;
    // Each comparison adds 0 or 1, so any value other than "Unlock" counts as not owned.
    for (const std::string& key : StoreManager::GunUnlock) shopGuns += Prefs::getString(key) == "Unlock";
    // One character per gun: "1100" would print as 2 of 4.
    int olderGuns = static_cast<int>(std::count(owned.begin(), owned.end(), '1'));

    out << fmt::format("Longshot {} (headless)\n", LONGSHOT_VERSION);
    out << fmt::format("seed {}, {} frames, {:.2f} s of game time, scene \"{}\"\n", session.seed(), world.frameCount(),
                       world.time(), world.scenes().activeSceneName());
    out << fmt::format("save: {}\n", store.path().string());
    if (!saved) out << fmt::format("  not saved: {}\n", store.describeUnsaved());
    out << fmt::format("  coins ({}): {}\n", StoreManager::KEY_COINS, coins);
    out << fmt::format("  mission cash ({}): {}\n", Upgradepage::Totalcash, Upgradepage::CheckCash());
    out << fmt::format("  career levels open ({}): {}\n", StoreManager::LEVELS_UNLOCK,
                       Prefs::getInt(StoreManager::LEVELS_UNLOCK, 1));
    out << fmt::format("  challenge levels open ({}): {}\n", StoreManager::LEVELS_CHALLENGING,
                       Prefs::getInt(StoreManager::LEVELS_CHALLENGING, 1));
    out << fmt::format("  missions open ({}): {}\n", Upgradepage::Totalmissionsunlocked,
                       Prefs::getInt(Upgradepage::Totalmissionsunlocked));
    out << fmt::format("  guns owned: {} of {} in the shop, {} of {} in the older menu\n", shopGuns,
                       StoreManager::GunUnlock.size(), olderGuns, owned.size());
    if (Prefs::hasKey(Teammodehandler::Storeteammodelevel))
        out << fmt::format("  team-mode level: {}\n", Prefs::getInt(Teammodehandler::Storeteammodelevel));
    // A failed save still prints the whole report; only the status differs.
    return saved ? 0 : 1;
}

}  // namespace app
