#pragma once
// Keeps layer 9 (small scenery the player's rays never hit) from being drawn
// beyond 70 units by the main camera; every other layer reaches the far plane.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "state/LayersAndTags.h"

class CameraRenderingScript : public engine::Component {
    ENGINE_COMPONENT(CameraRenderingScript, engine::Component)
public:
    static constexpr int kNearLayer = layers::kUnhittable;
    static constexpr float kNearLayerDistance = 70;

    void onFirstRun() override;
};
