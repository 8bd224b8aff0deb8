/*
 * Keeps the reminder lines in one list that is built on the first call; every caller gets a
 * reference to that same list, so nothing is copied.
 */
#include "content/NotificationTexts.h"

namespace content {

const std::vector<std::string>& notificationTexts() {
    static const std::vector<std::string> texts = {
        "Your rifle is cleaned and loaded. The next target is waiting!",
        "Daily reward unlocked: come back and claim your coins!",
        "Enemy squads spotted in the hills. Only you can take the shot.",
        "New challenge missions are ready, sniper. Are you?",
        "Your squad needs you back in the field. Open now and play game!",
    };
    return texts;
}

}  // namespace content
