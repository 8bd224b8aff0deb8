#include "enemies/FreeWorldTargetPage.h"

#include "platform/core/StaticRegistry.h"

int FreeWorldTargetPage::AITargetVal = 3;
int FreeWorldTargetPage::AIDificulty = 0;

namespace {
ENGINE_STATIC_FIELD(FreeWorldTargetPage, AITargetVal);
ENGINE_STATIC_FIELD(FreeWorldTargetPage, AIDificulty);
}  // namespace

ENGINE_CLASS_TABLE(FreeWorldTargetPage, (void)b)
