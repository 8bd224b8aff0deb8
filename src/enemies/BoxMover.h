#pragma once
// Carries a bonus board from box to box. Either the board rides a loop of
// trigger boxes on its own (each box it enters sends it on to the next), or,
// with `IsMoveparent`, this object hops to the next box each time its board
// is shot.

#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class BoxMover : public engine::Component {
    ENGINE_COMPONENT(BoxMover, engine::Component)
public:
    // The last mover that started; nothing reads it.
    static engine::Ref<BoxMover> _instance;
    engine::Ref<engine::GameObject> target;  // the moving board
    std::vector<engine::Ref<engine::GameObject>> box;  // the way-point boxes, in order
    bool isTriggered = false;
    bool IsMoveparent = false;
    float time = 5;  // seconds per move
    int triggeredIndex = 0;  // the box moved to next
    bool ishit = false;
    int ParentMoveIndex = 0;

    void onFirstRun() override;
    void onTriggerEnter(engine::Collider& other) override;

    void MoveParent();

private:
    void moveTargetTo(int index);
};
