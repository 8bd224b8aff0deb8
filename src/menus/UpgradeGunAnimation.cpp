/*
 * Shows a gun shortly after the component first runs and, on request, moves its parts onto their
 * marks. Parts and marks are paired by index in two lists, so their order must match.
 */
#include "menus/UpgradeGunAnimation.h"

#include "platform/core/Log.h"
#include "platform/tween/Tween.h"

ENGINE_CLASS_TABLE(UpgradeGunAnimation, b.field("Gunparts", &UpgradeGunAnimation::Gunparts)
    .field("GunPartPosi", &UpgradeGunAnimation::GunPartPosi)
    .field("Gun", &UpgradeGunAnimation::Gun)
    .op("ShowGun", &UpgradeGunAnimation::ShowGun)
    .op("AssembleGunParts", &UpgradeGunAnimation::AssembleGunParts))

namespace {
constexpr double kShowDelay = 0.1;
constexpr float kPartTime = 1;
constexpr float kPartStagger = 0.2f;
}  // namespace

// Called by name, so the string must match the operation in the class table.
void UpgradeGunAnimation::onFirstRun() { invoke("ShowGun", kShowDelay); }

void UpgradeGunAnimation::ShowGun() {
    if (Gun) Gun->setActive(true);
}

// The parts leave one after another; a part without a mark stays put.
void UpgradeGunAnimation::AssembleGunParts() {
    if (GunPartPosi.size() < Gunparts.size())
        engine::Log::warning("UpgradeGunAnimation: {} parts but {} marks", Gunparts.size(), GunPartPosi.size());
    // Each part starts 0.2 s after the one before: part 3 waits 0.6 s and lands at 1.6 s. The
    // shorter list sets the end.
    for (size_t i = 0; i < Gunparts.size() && i < GunPartPosi.size(); ++i) {
        // A skipped pair still uses up its turn in the delays.
        if (!Gunparts[i] || !GunPartPosi[i]) continue;
        engine::Tween::moveTo(*Gunparts[i], GunPartPosi[i]->transform().position(),
                              {.time = kPartTime, .delay = kPartStagger * static_cast<float>(i),
                               .easeType = engine::EaseType::linear});
    }
}
