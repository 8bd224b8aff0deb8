#include "app/AssaultTranscript.h"

#include <fmt/format.h>

#include "player/GenericShooter_Assault.h"

namespace app {

void AssaultTranscript::begin() { *this = AssaultTranscript{}; }

std::optional<std::string> AssaultTranscript::weaponLine() const {
    const GenericShooter_Assault* rifle = GenericShooter_Assault::inHand();
    if (!rifle) return std::nullopt;
    return fmt::format("weapon: assault rifle, {}/{}", rifle->currentammo, rifle->ammo);
}

std::optional<std::string> AssaultTranscript::observe() {
    const GenericShooter_Assault* rifle = GenericShooter_Assault::inHand();
    if (!rifle) return std::nullopt;
    if (!seen_) {
        seen_ = true;
        lastMagazine_ = rifle->currentammo;
        reloading_ = rifle->isreloading;
    }
    // A reload sets the magazine; every other drop is a round gone.
    const bool reloadBegan = rifle->isreloading && !reloading_;
    reloading_ = rifle->isreloading;
    if (!reloadBegan) {
        if (rifle->currentammo < lastMagazine_) rounds_ += lastMagazine_ - rifle->currentammo;
        lastMagazine_ = rifle->currentammo;
        return std::nullopt;
    }
    // A reload starts on an empty magazine: what it last held went in this frame.
    rounds_ += lastMagazine_;
    lastMagazine_ = rifle->currentammo;
    ++reloads_;
    return fmt::format("reload: {} rounds fired so far, {}/{}", rounds_, rifle->currentammo, rifle->ammo);
}

std::optional<std::string> AssaultTranscript::summary() const {
    if (!seen_) return std::nullopt;
    return fmt::format("assault rifle: {} rounds fired, {} reload{}", rounds_, reloads_, reloads_ == 1 ? "" : "s");
}

}  // namespace app
