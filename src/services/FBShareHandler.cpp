#include "services/FBShareHandler.h"


ENGINE_CLASS_TABLE(FBShareHandler, b.field("RewardCoins", &FBShareHandler::RewardCoins))

void FBShareHandler::onFirstRun() {}
