#include "services/TwitterFollowHandler.h"


ENGINE_CLASS_TABLE(TwitterFollowHandler, b.field("RewardCoins", &TwitterFollowHandler::RewardCoins))

void TwitterFollowHandler::onFirstRun() {}
