#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Log.h"

// Tests capture the lines they care about; stderr stays quiet unless asked.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const char* level = std::getenv("LONGSHOT_TEST_LOG");
    engine::Log::setThreshold(level ? level : "off");
    return RUN_ALL_TESTS();
}
