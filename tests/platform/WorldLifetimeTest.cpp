/*
 * Checks which world counts as current while worlds are created and destroyed in various orders. A
 * component placed in each world records, as it is torn down, whether its own world was current at
 * that moment. The records go to a vector in the test body, so they can still be read once the
 * worlds are gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

// Notes which world was current when its own world tore it down.
class Farewell : public Component {
    ENGINE_COMPONENT(Farewell, Component)
public:
    std::vector<bool>* sawOwnWorld = nullptr;
    void onDestroy() override { sawOwnWorld->push_back(World::currentOrNull() == &world()); }
};

}  // namespace

ENGINE_CLASS_TABLE(Farewell, (void)b)

TEST(WorldLifetime, WithoutAWorldCurrentFailsLoudly) {
    // Needs a process in which no earlier test has left a world alive.
    ASSERT_EQ(World::currentOrNull(), nullptr);
    LogCapture log;
    EXPECT_THROW(World::current(), std::logic_error);
    EXPECT_TRUE(log.contains(LogLevel::Error, "no world is running"));
    EXPECT_THROW(Time::time(), std::logic_error);
    EXPECT_EQ(World::currentOrNull(), nullptr) << "no world is made up on the way";
}

TEST(WorldLifetime, WorldsMayDieInAnyOrder) {
    std::vector<bool> sawOwnWorld;
    auto make = [&] {
        auto w = std::make_unique<World>();
        w->createObject("host").addComponent<Farewell>()->sawOwnWorld = &sawOwnWorld;
        return w;
    };
    auto first = make();
    auto second = make();
    auto third = make();
    EXPECT_EQ(&World::current(), third.get());

    // Destroying a world that is not current must leave the current one alone, yet its components
    // must still see their own world during teardown.
    first.reset();  // the oldest dies first
    EXPECT_EQ(&World::current(), third.get());
    second.reset();
    EXPECT_EQ(&World::current(), third.get());
    auto fourth = make();
    EXPECT_EQ(&World::current(), fourth.get());
    fourth.reset();
    EXPECT_EQ(&World::current(), third.get()) << "back to the newest one still alive";
    third.reset();
    EXPECT_EQ(World::currentOrNull(), nullptr);
    EXPECT_EQ(sawOwnWorld, (std::vector<bool>{true, true, true, true}))
        << "each world's components are torn down with their own world current";
}
