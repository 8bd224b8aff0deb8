/*
 * Draws distinct random indexes into AiOrder and switches on just those spawners. The number comes
 * from the static FreeWorldTargetPage::AITargetVal and is read once, in the first run, so the
 * choice has to be settled before then.
 */
#include "enemies/FreeWorld.h"

#include <algorithm>

#include "enemies/FreeWorldTargetPage.h"
#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

ENGINE_CLASS_TABLE(FreeWorld, b.field("AiplayerParent", &FreeWorld::AiplayerParent)
                                  .field("AIPlayerList", &FreeWorld::AIPlayerList)
                                  .field("count", &FreeWorld::count)
                                  .field("temp", &FreeWorld::temp)
                                  .field("AiOrder", &FreeWorld::AiOrder))

void FreeWorld::onCreate() {
    // Off before they are created: a spawner makes its soldier the moment it
    // comes alive, and only the chosen ones may.
    for (const auto& spawner : AIPlayerList)
        if (spawner) spawner->setActive(false);
}

void FreeWorld::onFirstRun() {
    chooseSoldiers();
    activateSoldiers();
}

void FreeWorld::chooseSoldiers() {
    AiOrder.clear();
    count = 0;
    const int spawners = int(AIPlayerList.size());
    // A local copy, so lowering it to the number of spawners leaves the player's choice as it was.
    int wanted = FreeWorldTargetPage::AITargetVal;
    if (wanted > spawners) {
        // Drawing for distinct spawners that are not there would never end.
        engine::Log::error("{}: {} enemies asked for but the map has {} spawners; all of them fight",
                           gameObject().name(), wanted, spawners);
        wanted = spawners;
    }
    // A repeated draw is thrown away and not counted: for three of five spawners, draws 4, 1, 4, 0
    // give AiOrder 4, 1, 0. With no spawners wanted is 0 and nothing is drawn.
    while (count < wanted) {
        temp = engine::Random::range(0, spawners);
        if (std::find(AiOrder.begin(), AiOrder.end(), temp) != AiOrder.end()) continue;
        AiOrder.push_back(temp);
        ++count;
    }
}

void FreeWorld::activateSoldiers() {
    for (int index : AiOrder)
        if (const auto& spawner = AIPlayerList[size_t(index)]) spawner->setActive(true);
    // Called last, when the chosen spawners have already come alive.
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->Settarget();
}
