#pragma once
// The full-page cross-promotion ad of the menu: a downloaded picture whose
// click opens the promoted game's page.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"

class MenuAdPageHandler : public engine::Component {
    ENGINE_COMPONENT(MenuAdPageHandler, engine::Component)
public:
    static engine::Ref<MenuAdPageHandler> instance;

    engine::Ref<engine::Image> MenuAdImg;
    engine::Ref<engine::RawImage> MenuAdImgNew;  // shows the downloaded texture
    engine::Ref<engine::GameObject> CloseBtn;
    int OpenedMenuAdIndex = -1;

    void onCreate() override;

    void Open();
    void showMenuAd();
    void Close();
    void MenuAdClick();
};
