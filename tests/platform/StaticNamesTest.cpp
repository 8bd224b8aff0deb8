// A static registered by its class and member answers to "Class.Member",
// shows and takes its value, and goes back to its first value on reset.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/StaticRegistry.h"

namespace {

// Process-wide state: whatever a test writes here stays for the next one unless resetAll puts it
// back.
struct Scoreboard {
    static int Noofheadshots;
    static std::string Levelname;
    static int Twice(int n) { return 2 * n; }
};

int Scoreboard::Noofheadshots = 3;
std::string Scoreboard::Levelname = "Theme_1";

// Placed below the definitions, because dynamic initialisation within one file runs in order:
// Levelname already holds "Theme_1" when anything these lines define is initialised.
ENGINE_STATIC_FIELD(Scoreboard, Noofheadshots);
ENGINE_STATIC_FIELD(Scoreboard, Levelname);
ENGINE_STATIC_OPERATION(Scoreboard, Twice);

}  // namespace

TEST(StaticNames, AStaticIsFoundByItsClassAndMemberAndResets) {
    const engine::StaticEntry* count = engine::StaticRegistry::find("Scoreboard.Noofheadshots");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->typeName, "int");
    EXPECT_EQ(count->toText(), "3");
    EXPECT_TRUE(count->fromText("7"));
    EXPECT_EQ(Scoreboard::Noofheadshots, 7);

    const engine::StaticEntry* name = engine::StaticRegistry::find("Scoreboard.Levelname");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->typeName, "string");
    // Written directly and not through the entry, so the reset has to work from a kept first
    // value.
    Scoreboard::Levelname = "Theme_2";

    engine::StaticRegistry::resetAll();
    EXPECT_EQ(Scoreboard::Noofheadshots, 3);
    EXPECT_EQ(Scoreboard::Levelname, "Theme_1");
}

TEST(StaticNames, AStaticOperationIsCalledByItsClassAndName) {
    const engine::StaticOperationEntry* op = engine::StaticRegistry::findOperation("Scoreboard.Twice");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->arity, 1);
    std::string result;
    // The argument goes in as the double 21.0 although Twice takes an int; the result comes back
    // as text without a decimal point.
    EXPECT_TRUE(op->call(engine::Value(21.0), &result));
    EXPECT_EQ(result, "42");
}
