#pragma once
// The more-games panel: one of the maker's other games per opening, the
// next one each time, across launches.

#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class MoreGamesHandler : public engine::Component {
    ENGINE_COMPONENT(MoreGamesHandler, engine::Component)
public:
    static engine::Ref<MoreGamesHandler> instance;

    std::vector<engine::Ref<engine::GameObject>> MGList;  // one entry per game, each with an image
    bool IsCreatedMGList = false;
    int MgListCount = 0;

    void onCreate() override;

    void CreateMGList(int count);
    void Open();
    void SetMGList();
    void Close();
    void MGBtnClick(int index);
};
