#include "services/ExitPopHandler.h"

#include "platform/core/StaticRegistry.h"

engine::Ref<ExitPopHandler> ExitPopHandler::instance;

namespace {
ENGINE_STATIC_FIELD(ExitPopHandler, instance);
}  // namespace

ENGINE_CLASS_TABLE(ExitPopHandler, b.field("ExitInNoNet", &ExitPopHandler::ExitInNoNet)
    .field("PopUp", &ExitPopHandler::PopUp)
    .field("YesBtn", &ExitPopHandler::YesBtn)
    .field("NoBtn", &ExitPopHandler::NoBtn)
    .field("isNativeExtiOpened", &ExitPopHandler::isNativeExtiOpened)
    .op("YesClick", &ExitPopHandler::YesClick)
    .op("NoClick", &ExitPopHandler::NoClick))

void ExitPopHandler::onCreate() {}
void ExitPopHandler::onFrame() {}
void ExitPopHandler::YesClick() {}
void ExitPopHandler::NoClick() {}
