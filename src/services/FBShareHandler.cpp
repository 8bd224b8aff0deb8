/*
 * On first run, hands itself and the hub's FacebookShare to the followbutton binding.
 */
#include "services/FBShareHandler.h"

#include "services/FollowButton.h"

ENGINE_CLASS_TABLE(FBShareHandler, b.field("RewardCoins", &FBShareHandler::RewardCoins))

void FBShareHandler::onFirstRun() { followbutton::Bind(*this, &AdManager::FacebookShare); }
