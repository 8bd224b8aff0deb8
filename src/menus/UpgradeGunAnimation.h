#pragma once
// A gun that shows itself a moment after its page opens and can gather its
// parts onto their marks.

#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class UpgradeGunAnimation : public engine::Component {
    ENGINE_COMPONENT(UpgradeGunAnimation, engine::Component)
public:
    std::vector<engine::Ref<engine::GameObject>> Gunparts;
    std::vector<engine::Ref<engine::GameObject>> GunPartPosi;  // the mark of each part
    engine::Ref<engine::GameObject> Gun;

    void onFirstRun() override;

    void ShowGun();
    void AssembleGunParts();
};
