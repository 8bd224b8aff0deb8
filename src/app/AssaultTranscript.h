#pragma once
// What the transcript tells of a mission played with the assault rifle: the
// rifle and its cartridges once the mission starts, every reload as it
// begins, and at the end the rounds fired and the reloads. A mission played
// with the menu's rifle gets none of these lines.

#include <optional>
#include <string>

namespace app {

class AssaultTranscript {
public:
    void begin();
    // The rifle in hand, as the mission starts; empty with the menu's rifle.
    std::optional<std::string> weaponLine() const;
    // After every frame: a reload that began in it, if any.
    std::optional<std::string> observe();
    // Rounds and reloads of the whole mission; empty with the menu's rifle.
    std::optional<std::string> summary() const;

    int roundsFired() const { return rounds_; }
    int reloads() const { return reloads_; }

private:
    bool seen_ = false;
    bool reloading_ = false;
    int lastMagazine_ = 0;
    int rounds_ = 0;
    int reloads_ = 0;
};

}  // namespace app
