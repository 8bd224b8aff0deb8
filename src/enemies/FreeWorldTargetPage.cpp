#include "enemies/FreeWorldTargetPage.h"

#include "platform/core/StaticRegistry.h"

int FreeWorldTargetPage::AITargetVal = 3;
int FreeWorldTargetPage::AIDificulty = 0;

namespace {
engine::StaticField<int> regAITargetVal("FreeWorldTargetPage.AITargetVal", FreeWorldTargetPage::AITargetVal);
engine::StaticField<int> regAIDificulty("FreeWorldTargetPage.AIDificulty", FreeWorldTargetPage::AIDificulty);
}  // namespace

ENGINE_CLASS_TABLE(FreeWorldTargetPage, (void)b)
