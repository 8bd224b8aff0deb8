#include "menus/LevelselectionPage.h"

#include <algorithm>

#include "mission/UIcontrol.h"
#include "platform/core/StaticRegistry.h"

int LevelselectionPage::CurrentLevel = 1;
int LevelselectionPage::unlokedlevelcount = 1;

namespace {
ENGINE_STATIC_FIELD(LevelselectionPage, CurrentLevel);
ENGINE_STATIC_FIELD(LevelselectionPage, unlokedlevelcount);
ENGINE_STATIC_OPERATION(LevelselectionPage, ApplyMissionVariant);

template <size_t N>
bool listed(const std::array<int, N>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}
}  // namespace

ENGINE_CLASS_TABLE(LevelselectionPage, b.field("SerialNumberAiKillLevels", &LevelselectionPage::SerialNumberAiKillLevels)
                                           .field("NotToKillAiLevels", &LevelselectionPage::NotToKillAiLevels)
                                           .field("TimerKillAiLevels", &LevelselectionPage::TimerKillAiLevels)
                                           .op("SelectLevel", &LevelselectionPage::SelectLevel))

void LevelselectionPage::ApplyMissionVariant(int level) {
    UIcontrol::isSerialAiTarget = listed(kSerialNumberAiKillLevels, level);
    UIcontrol::isAiNotToKill = listed(kNotToKillAiLevels, level);
    UIcontrol::isKillAiWithinTime = listed(kTimerKillAiLevels, level);
}

void LevelselectionPage::SelectLevel(int Index) {
    if (Index < 1 || Index > unlokedlevelcount) return;
    CurrentLevel = Index;
    if (UIcontrol::isCareerMode) ApplyMissionVariant(Index);
}
