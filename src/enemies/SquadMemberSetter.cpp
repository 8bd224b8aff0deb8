/*
 * Passes the listed squad members to their captain once, as the component is created.
 */
#include "enemies/SquadMemberSetter.h"

#include "platform/core/Log.h"
#include "platform/squad/SquadCaptain.h"

ENGINE_CLASS_TABLE(SquadMemberSetter, b.field("captain", &SquadMemberSetter::captain)
                                          .field("squadMembers", &SquadMemberSetter::squadMembers))

void SquadMemberSetter::onCreate() {
    engine::SquadCaptain* leader = captain.get();
    if (!leader) {
        // Without a captain the list goes nowhere; the warning is the only trace of it.
        engine::Log::warning("{}: no captain for its {} squad members", gameObject().name(), squadMembers.size());
        return;
    }
    leader->SetMembers(squadMembers);
}
