#include "services/InstagramFollowHandler.h"


ENGINE_CLASS_TABLE(InstagramFollowHandler, b.field("RewardCoins", &InstagramFollowHandler::RewardCoins))

void InstagramFollowHandler::onFirstRun() {}
