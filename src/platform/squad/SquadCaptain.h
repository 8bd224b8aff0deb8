#pragma once
// The leader of a scripted squad: its members share what it sees. Once the
// captain is engaging an enemy, every member still idling joins the hunt
// (StartEngaging), whether or not it has seen anyone itself, so a squad
// that is surprised answers as one. Members busy with an order of their own
// (an override) or already fighting are left alone; dead ones are skipped.

#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

namespace engine {

class GameObject;
class SquadBrain;

class SquadCaptain : public Component {
    ENGINE_COMPONENT(SquadCaptain, Component)
public:
    // The captain's own brain: on this object when created if not set.
    Ref<SquadBrain> brain;
    std::vector<Ref<SquadBrain>> members;

    // The squad as the scene lists it: each object's brain (on it or below)
    // becomes a member; objects without one are named in a warning.
    void SetMembers(const std::vector<Ref<GameObject>>& squad);
    // Members told to engage since created.
    int MembersCalled() const { return called_; }

    void onCreate() override;
    void onFrame() override;

private:
    int called_ = 0;
};

}  // namespace engine
