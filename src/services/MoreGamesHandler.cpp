#include "services/MoreGamesHandler.h"

#include "platform/core/StaticRegistry.h"

engine::Ref<MoreGamesHandler> MoreGamesHandler::instance;

namespace {
ENGINE_STATIC_FIELD(MoreGamesHandler, instance);
}  // namespace

ENGINE_CLASS_TABLE(MoreGamesHandler, b.field("MGList", &MoreGamesHandler::MGList)
    .field("IsCreatedMGList", &MoreGamesHandler::IsCreatedMGList)
    .field("MgListCount", &MoreGamesHandler::MgListCount)
    .op("CreateMGList", &MoreGamesHandler::CreateMGList)
    .op("Open", &MoreGamesHandler::Open)
    .op("SetMGList", &MoreGamesHandler::SetMGList)
    .op("Close", &MoreGamesHandler::Close)
    .op("MGBtnClick", &MoreGamesHandler::MGBtnClick))

void MoreGamesHandler::onCreate() {}
void MoreGamesHandler::CreateMGList(int /*count*/) {}
void MoreGamesHandler::Open() {}
void MoreGamesHandler::SetMGList() {}
void MoreGamesHandler::Close() {}
void MoreGamesHandler::MGBtnClick(int /*index*/) {}
