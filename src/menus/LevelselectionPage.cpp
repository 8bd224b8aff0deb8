#include "menus/LevelselectionPage.h"

#include "platform/core/StaticRegistry.h"

int LevelselectionPage::CurrentLevel = 1;

namespace {
ENGINE_STATIC_FIELD(LevelselectionPage, CurrentLevel);
}  // namespace

ENGINE_CLASS_TABLE(LevelselectionPage, (void)b)
