/*
 * Hands this component and a member pointer to followbutton::Bind on its first run.
 */
#include "services/YoutubeSubscribeHandler.h"

#include "services/FollowButton.h"

ENGINE_CLASS_TABLE(YoutubeSubscribeHandler, b.field("RewardCoins", &YoutubeSubscribeHandler::RewardCoins))

void YoutubeSubscribeHandler::onFirstRun() { followbutton::Bind(*this, &AdManager::YoutubeSubscribe); }
