#include "services/FBLikeHandler.h"


ENGINE_CLASS_TABLE(FBLikeHandler, b.field("RewardCoins", &FBLikeHandler::RewardCoins))

void FBLikeHandler::onFirstRun() {}
