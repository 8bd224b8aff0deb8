/*
 * Moves a balloon, colours it and sees to its replacement. With a top to reach, the first run
 * picks a colour and starts a rise whose end calls Createballoon, which asks the spawner in Parent
 * for a new balloon and destroys this one. Parent therefore has to be set before the rise ends, as
 * CreateBaloon does right after making the balloon. Without a top the object only slides sideways
 * once.
 */
#include "enemies/MoveObject.h"

#include <array>

#include "enemies/CreateBaloon.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"

namespace {
// Red, blue, green, grey, cyan; yellow is in the set but the draw never reaches it.
const std::array<engine::Color, 6> kBalloonColours = {{{1, 0, 0, 1},
                                                        {0, 0, 1, 1},
                                                        {0, 1, 0, 1},
                                                        {0.5f, 0.5f, 0.5f, 1},
                                                        {0, 1, 1, 1},
                                                        {1, 0.92f, 0.016f, 1}}};
// Must not exceed the size of the colour table, which is indexed with the draw.
constexpr int kDrawnColours = 5;
constexpr float kRiseSeconds = 8;
constexpr float kSideStepSeconds = 1;
}  // namespace

ENGINE_CLASS_TABLE(MoveObject, b.field("poisi", &MoveObject::poisi)
                                   .field("Target", &MoveObject::Target)
                                   .field("Parent", &MoveObject::Parent)
                                   .field("BaloonEffect", &MoveObject::BaloonEffect)
                                   .field("BalloonColor", &MoveObject::BalloonColor)
                                   .field("tempNo", &MoveObject::tempNo)
                                   .op("ShowBalloonEffect", &MoveObject::ShowBalloonEffect)
                                   .op("Createballoon", &MoveObject::Createballoon))

void MoveObject::onFirstRun() {
    // A scene object named FinalPosi replaces the Target set on the field; if there is none, the
    // field's value is kept.
    if (engine::GameObject* top = world().find("FinalPosi")) Target = top;
    if (engine::GameObject* top = Target.get()) {
        pickColour();
        // The completion is given by name, so the string has to match the op in the class table;
        // otherwise the end of the rise would not lead to a new balloon.
        engine::Tween::moveY(gameObject(), top->transform().position().y,
                             {.time = kRiseSeconds, .easeType = engine::EaseType::easeOutSine, .isLocal = true,
                              .onCompleteOperation = "Createballoon"});
    } else if (!poisi.empty() && poisi[0]) {
        // This move has no completion operation, so its end neither replaces nor destroys the
        // object.
        engine::Tween::moveX(gameObject(), poisi[0]->transform().localPosition().x,
                             {.time = kSideStepSeconds, .isLocal = true});
    }
}

// Does nothing without a mesh renderer on this object, and then the effect keeps its own colour
// too.
void MoveObject::pickColour() {
    auto* mesh = getComponent<engine::MeshRenderer>();
    if (!mesh) return;
    // The upper bound is left out, so the draw is 0 to 4; 2, for example, gives green.
    tempNo = engine::Random::range(0, kDrawnColours);
    BalloonColor = kBalloonColours[size_t(tempNo)];
    mesh->color = BalloonColor;
    if (engine::GameObject* effect = BaloonEffect.get()) {
        if (auto* particles = effect->getComponentInChildren<engine::ParticleSystem>(true)) {
            // Coloured here, ahead of any burst, because ShowBalloonEffect copies this effect and
            // the copy then matches the balloon.
            particles->startColor = BalloonColor;
            engine::Log::info(">>>>>>{}", engine::FieldTraits<engine::Color>::toText(particles->startColor));
        }
    }
}

// Places the burst in the world with no parent, so it is not tied to the balloon and can play on
// after the balloon is destroyed.
void MoveObject::ShowBalloonEffect() {
    engine::GameObject* effect = BaloonEffect.get();
    if (!effect) return;
    engine::GameObject& burst =
        world().instantiate(*effect, transform().position(), effect->transform().rotation(), nullptr);
    burst.setActive(true);
}

// Ends this balloon and brings up the next. The destroy request makes isDestroying true, so a
// second call returns at the check and the spawner is asked once.
void MoveObject::Createballoon() {
    // The rise may end in the frame the balloon is shot; it is replaced once.
    if (gameObject().isDestroying()) return;
    engine::Log::info(">>>>>Create New Baloon>>>>");
    // Stops a rise still under way, so it cannot finish later and call this operation again.
    engine::Tween::stop(gameObject());
    // A balloon without a spawner is destroyed with no successor.
    if (CreateBaloon* spawner = Parent.get()) spawner->InstanceBaloon();
    world().destroy(gameObject());
}
