#pragma once
// A button's click sound, played as the finger goes down.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassInfo.h"
#include "platform/ui/PointerEvents.h"

class ButtonEffect : public engine::Component, public engine::PointerDownHandler {
    ENGINE_COMPONENT(ButtonEffect, engine::Component)
public:
    engine::AudioClip buttonSound;
    // Made on the button when it first runs.
    engine::Ref<engine::AudioSource> Audiosource;

    void onFirstRun() override;
    void onPointerDown(const engine::PointerEventData& data) override;
};
