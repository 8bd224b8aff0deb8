/*
 * Adds an audio source to the button on its first run and plays the button's clip through it on
 * each press.
 */
#include "menus/ButtonEffect.h"

#include "platform/core/GameObject.h"

ENGINE_CLASS_TABLE(ButtonEffect, b.field("buttonSound", &ButtonEffect::buttonSound)
                                     .field("Audiosource", &ButtonEffect::Audiosource))

void ButtonEffect::onFirstRun() {
    auto* source = gameObject().addComponent<engine::AudioSource>();
    source->playOnAwake = false;
    Audiosource = source;
}

void ButtonEffect::onPointerDown(const engine::PointerEventData& /*data*/) {
    // A clip without a name counts as none set.
    if (Audiosource && !buttonSound.name.empty()) Audiosource->playOneShot(buttonSound);
}
