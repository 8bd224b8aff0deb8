/*
 * Moves the player's body to a start point once, on this component's first run. The mode flags in
 * UIcontrol choose the point and decide whether the rotation is copied too; without a registered
 * player nothing happens.
 */
#include "mission/Setplayerposition.h"

#include "mission/UIcontrol.h"
#include "platform/core/Random.h"
#include "player/playercontroller.h"

ENGINE_CLASS_TABLE(Setplayerposition, b.field("PlayerPosi", &Setplayerposition::PlayerPosi))

void Setplayerposition::onFirstRun() {
    playercontroller* player = playercontroller::Obj.get();
    if (!player) return;
    engine::Transform& body = player->transform();

    // Empty slots are dropped before the draw, so the random index always lands on a real point.
    // If none is left, free world uses this object's own position and rotation.
    std::vector<engine::GameObject*> points;
    for (const auto& p : PlayerPosi)
        if (p) points.push_back(p.get());

    if (UIcontrol::isFreeWorldMode && !points.empty()) {
        engine::GameObject* point = points[size_t(engine::Random::range(0, int(points.size())))];
        body.setPosition(point->transform().position());
    } else if (UIcontrol::isCareerMode || UIcontrol::isChallengeMode) {
        // The player keeps the heading the scene gave the body.
        body.setPosition(transform().position());
    } else {
        body.setPositionAndRotation(transform().position(), transform().rotation());
    }
}
