#include "services/MenuAdPageHandler.h"

#include "platform/core/StaticRegistry.h"

engine::Ref<MenuAdPageHandler> MenuAdPageHandler::instance;

namespace {
ENGINE_STATIC_FIELD(MenuAdPageHandler, instance);
}  // namespace

ENGINE_CLASS_TABLE(MenuAdPageHandler, b.field("MenuAdImg", &MenuAdPageHandler::MenuAdImg)
    .field("MenuAdImgNew", &MenuAdPageHandler::MenuAdImgNew)
    .field("CloseBtn", &MenuAdPageHandler::CloseBtn)
    .field("OpenedMenuAdIndex", &MenuAdPageHandler::OpenedMenuAdIndex)
    .op("Open", &MenuAdPageHandler::Open)
    .op("showMenuAd", &MenuAdPageHandler::showMenuAd)
    .op("Close", &MenuAdPageHandler::Close)
    .op("MenuAdClick", &MenuAdPageHandler::MenuAdClick))

void MenuAdPageHandler::onCreate() {}
void MenuAdPageHandler::Open() {}
void MenuAdPageHandler::showMenuAd() {}
void MenuAdPageHandler::Close() {}
void MenuAdPageHandler::MenuAdClick() {}
