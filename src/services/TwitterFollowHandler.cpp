/*
 * Connects this follow button to the hub's TwitterFollow action on the first run.
 */
#include "services/TwitterFollowHandler.h"

#include "services/FollowButton.h"

ENGINE_CLASS_TABLE(TwitterFollowHandler, b.field("RewardCoins", &TwitterFollowHandler::RewardCoins))

void TwitterFollowHandler::onFirstRun() { followbutton::Bind(*this, &AdManager::TwitterFollow); }
