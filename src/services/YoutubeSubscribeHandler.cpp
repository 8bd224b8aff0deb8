#include "services/YoutubeSubscribeHandler.h"


ENGINE_CLASS_TABLE(YoutubeSubscribeHandler, b.field("RewardCoins", &YoutubeSubscribeHandler::RewardCoins))

void YoutubeSubscribeHandler::onFirstRun() {}
