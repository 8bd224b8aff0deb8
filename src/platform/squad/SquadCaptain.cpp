/*
 * Spreads one brain's fight to a squad: in each frame that the captain's brain is engaging, active
 * members still idling are told to engage. The only thing carried between frames is the count of
 * calls, so a member that drops back to idle while the captain fights on is called again.
 */
#include "platform/squad/SquadCaptain.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/squad/SquadBrain.h"

namespace engine {

ENGINE_CLASS_TABLE(SquadCaptain, b.field("brain", &SquadCaptain::brain)
                                     .field("members", &SquadCaptain::members)
                                     .op("MembersCalled", &SquadCaptain::MembersCalled))

void SquadCaptain::onCreate() {
    if (!brain) brain = getComponent<SquadBrain>();
    if (!brain) Log::warning("squad captain on \"{}\" has no brain: its squad follows nobody", gameObject().name());
}

void SquadCaptain::SetMembers(const std::vector<Ref<GameObject>>& squad) {
    // The new list replaces the old one.
    members.clear();
    for (const Ref<GameObject>& o : squad) {
        GameObject* member = o.get();
        if (!member) continue;
        SquadBrain* b = member->getComponentInChildren<SquadBrain>(true);
        if (!b) {
            Log::warning("squad captain on \"{}\": \"{}\" has no brain and is no member", gameObject().name(),
                         member->name());
            continue;
        }
        // The captain may be listed with its squad; its own brain is left out, judged by `brain`
        // as it stands at this call.
        if (b != brain.get()) members.emplace_back(b);
    }
}

void SquadCaptain::onFrame() {
    const SquadBrain* captain = brain.get();
    if (!captain || !captain->IsEngaging()) return;
    for (const Ref<SquadBrain>& m : members) {
        SquadBrain* b = m.get();
        if (!b || !b->isActiveAndEnabled() || b->behaviourState() != SquadBehaviourState::Idle) continue;
        b->StartEngaging();
        // Counts calls, not soldiers: a member called twice adds two.
        ++called_;
    }
}

}  // namespace engine
