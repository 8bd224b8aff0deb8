#include "services/RateBtnHandler.h"


ENGINE_CLASS_TABLE(RateBtnHandler, b.op("RateClicked", &RateBtnHandler::RateClicked)
    .op("SuccessCallBack", &RateBtnHandler::SuccessCallBack))

void RateBtnHandler::onEnable() {}
void RateBtnHandler::onDisable() {}
void RateBtnHandler::onFirstRun() {}
void RateBtnHandler::RateClicked() {}
void RateBtnHandler::SuccessCallBack() {}
