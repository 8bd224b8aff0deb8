#include "services/SharePopHandler.h"

#include "platform/core/StaticRegistry.h"

engine::Ref<SharePopHandler> SharePopHandler::instance;

namespace {
ENGINE_STATIC_FIELD(SharePopHandler, instance);
}  // namespace

ENGINE_CLASS_TABLE(SharePopHandler, b.field("PopUp", &SharePopHandler::PopUp)
    .field("CloseBtn", &SharePopHandler::CloseBtn)
    .field("Desc", &SharePopHandler::Desc)
    .op("Open", &SharePopHandler::Open)
    .op("Close", &SharePopHandler::Close)
    .op("ShareClick", &SharePopHandler::ShareClick))

void SharePopHandler::onCreate() {}
void SharePopHandler::Open() {}
void SharePopHandler::Close() {}
void SharePopHandler::ShareClick() {}
