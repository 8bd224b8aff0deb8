#include "menus/LevelselectionPage.h"

#include "platform/core/StaticRegistry.h"

int LevelselectionPage::CurrentLevel = 1;

namespace {
engine::StaticField<int> regCurrentLevel("LevelselectionPage.CurrentLevel", LevelselectionPage::CurrentLevel);
}  // namespace

ENGINE_CLASS_TABLE(LevelselectionPage, (void)b)
