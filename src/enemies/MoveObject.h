#pragma once
// A balloon of the bonus range: it takes a colour, rises to the "FinalPosi"
// height and, reaching it unshot, makes way for a new one. A shot balloon
// bursts and is replaced at once (the shot resolution calls both steps).

#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class CreateBaloon;

class MoveObject : public engine::Component {
    ENGINE_COMPONENT(MoveObject, engine::Component)
public:
    std::vector<engine::Ref<engine::GameObject>> poisi;
    // The rise target: the scene object named "FinalPosi", if there is one.
    engine::Ref<engine::GameObject> Target;
    // The spawner that made this balloon; it makes the next.
    engine::Ref<CreateBaloon> Parent;
    // The burst effect's original, copied where the balloon bursts.
    engine::Ref<engine::GameObject> BaloonEffect;
    engine::Color BalloonColor{1, 1, 1, 1};
    int tempNo = 0;  // colour index

    void onFirstRun() override;

    void ShowBalloonEffect();
    void Createballoon();

private:
    void pickColour();
};
