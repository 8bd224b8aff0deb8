#pragma once
// A target board sliding to and fro along one local axis for ever. A
// pass-over board (X axis only) crosses to a middle point, waits there,
// crosses on and jumps back to its start.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Ease.h"

enum class moveAxis : int { X = 0, Y = 1, Z = 2 };

class MoveTarget : public engine::Component {
    ENGINE_COMPONENT(MoveTarget, engine::Component)
public:
    moveAxis axis = moveAxis::X;
    // The last board that started; nothing reads it.
    static engine::Ref<MoveTarget> _instance;
    float inititialPos = 0;
    float finalPos = 0;
    float timeToMove = 1;  // seconds per leg
    engine::EaseType easeEffect = engine::kDefaultEase;
    bool passOver = false;
    float middlePos = 0;
    float middleWaitDelay = 0;

    void onFirstRun() override;

    // The legs, chained by the tweens' completions.
    void Initialleg();
    void Finalleg();
    void Lastleg();
    void Jumpback();

private:
    void slide(float to, const char* then, float delay = 0);
};
