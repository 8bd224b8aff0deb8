#pragma once
// The driver lines that take a fresh install from boot to the menu as a
// player does: the welcome page is accepted once it has sprung in, and the
// ad hub opens the menu 5 s later. Offline, so no interstitial comes up on
// the way and the scripts that follow find the screen as they expect.

#include <string>

namespace testsupport {

inline const std::string kWelcomeAccept = "/AdManager/AdHubCanvas/WelcomePage/PopUp/AcceptButton";

inline const std::string kBootToMenu =
    "setting network.online false\n"
    "wait 0.5\n"
    "press " + kWelcomeAccept + "\n"
    "wait 5.2\n";

}  // namespace testsupport
