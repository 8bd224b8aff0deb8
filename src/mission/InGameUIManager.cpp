#include "mission/InGameUIManager.h"

#include "platform/core/StaticRegistry.h"

engine::Ref<InGameUIManager> InGameUIManager::Obj;
bool InGameUIManager::isFromIngame = false;

namespace {
engine::StaticField<engine::Ref<InGameUIManager>> regObj("InGameUIManager.Obj", InGameUIManager::Obj);
engine::StaticField<bool> regisFromIngame("InGameUIManager.isFromIngame", InGameUIManager::isFromIngame);
}  // namespace

ENGINE_CLASS_TABLE(InGameUIManager, (void)b)
