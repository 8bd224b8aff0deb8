#include "enemies/FinishTrigger.h"

#include "mission/InGameUIManager.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision.h"
#include "state/LayersAndTags.h"

ENGINE_CLASS_TABLE(FinishTrigger, (void)b)

void FinishTrigger::onCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject.get();
    if (!other) return;
    engine::Log::info("{}", other->tag());
    // The friendly squad player carries the player's tag too; only the player finishes.
    if (other->tag() != tags::kPlayer || other->name() == "AI_Player") return;
    if (InGameUIManager* pages = InGameUIManager::Obj.get()) pages->ShowLevelCompletePage();
}
