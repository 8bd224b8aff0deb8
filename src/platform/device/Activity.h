#pragma once
// The app's own window on the device: what the game does when the player
// leaves (the exit pop-up's yes, the welcome page's close-app button, the
// exit web page). On a phone the task goes to the back and the activity
// finishes; here finishing ends the frame loop after the frame in progress,
// whose end commits the save, and the run closes as any exit does.

#include "platform/core/Subsystem.h"

namespace engine {

class World;

class Activity : public Subsystem {
public:
    explicit Activity(World& world);

    // Nothing sits behind the game on a desktop or in a headless run: the
    // request is counted and logged.
    void moveTaskToBack();
    // Ends the run at the end of this frame (or before the next one, when
    // asked between frames).
    void finish();

    int movedToBack() const { return movedToBack_; }
    bool finishing() const { return finishing_; }

private:
    World& world_;
    int movedToBack_ = 0;
    bool finishing_ = false;
};

}  // namespace engine
