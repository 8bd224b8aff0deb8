/*
 * Wires the button through followbutton::Bind, which only logs a warning if there is none.
 */
#include "services/InstagramFollowHandler.h"

#include "services/FollowButton.h"

ENGINE_CLASS_TABLE(InstagramFollowHandler, b.field("RewardCoins", &InstagramFollowHandler::RewardCoins))

void InstagramFollowHandler::onFirstRun() { followbutton::Bind(*this, &AdManager::InstagramFollow); }
