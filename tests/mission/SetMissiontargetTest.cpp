/*
 * Checks how a mission's soldier count is added to the static UIcontrol::Leveltarget, with the sum
 * held at the int limits and a warning logged when it would pass them. Each table row creates
 * another mission object in the same world, runs one frame and reads the total back.
 */
#include <gtest/gtest.h>

#include <climits>

#include "mission/SetMissiontarget.h"
#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "support/GameFixture.h"

namespace {

struct MissionTarget : testsupport::GameFixture {
    // A mission object switched on with `enemies` soldiers to kill, after
    // the target was left at `before`.
    int targetAfter(int before, int enemies) {
        UIcontrol::Leveltarget = before;
        auto* mission = world.createObject("Mission").addComponent<SetMissiontarget>();
        mission->Noofenemies = enemies;
        // Noofenemies has to be set before this frame, because the sum is read straight after it.
        driver.advanceFrames(1);
        return UIcontrol::Leveltarget;
    }
};

}  // namespace

TEST_F(MissionTarget, EachMissionAddsItsSoldiersAndTheSumStopsAtTheEndsOfTheRange) {
    struct Case {
        const char* what;
        int before, enemies, after;
        bool warns;
    };
    // INT_MAX - 1 plus 4 would pass the top by 3, so it stays at INT_MAX and warns.
    const Case cases[] = {
        {"an ordinary mission", 3, 4, 7, false},
        {"a mission that lowers the target", 5, -2, 3, false},
        {"up to the top exactly", INT_MAX - 4, 4, INT_MAX, false},
        {"past the top", INT_MAX - 1, 4, INT_MAX, true},
        {"from the top", INT_MAX, INT_MAX, INT_MAX, true},
        {"past the bottom", INT_MIN + 1, -5, INT_MIN, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        EXPECT_EQ(targetAfter(c.before, c.enemies), c.after);
        EXPECT_EQ(log.contains(engine::LogLevel::Warning, "out of range"), c.warns);
    }
}
