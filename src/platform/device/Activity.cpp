/*
 * Moving to the back is only counted and logged; finishing sets the world's quit flag.
 */
#include "platform/device/Activity.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

Activity::Activity(World& world) : world_(world) {}

void Activity::moveTaskToBack() {
    ++movedToBack_;
    Log::info("activity: move task to back (nothing to go back to in this run)");
}

void Activity::finish() {
    // Repeat calls stop here, so the quit is logged and requested once.
    if (finishing_) return;
    finishing_ = true;
    Log::info("activity: finish; the game ends after this frame");
    world_.requestQuit();
}

}  // namespace engine
