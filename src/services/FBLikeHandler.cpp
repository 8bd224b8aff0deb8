/*
 * On first run, binds itself and the hub's FBLike through followbutton.
 */
#include "services/FBLikeHandler.h"

#include "services/FollowButton.h"

ENGINE_CLASS_TABLE(FBLikeHandler, b.field("RewardCoins", &FBLikeHandler::RewardCoins))

void FBLikeHandler::onFirstRun() { followbutton::Bind(*this, &AdManager::FBLike); }
