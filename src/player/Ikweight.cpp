/*
 * On each inverse-kinematics pass, sends both hands to their target objects and sets the chest and
 * head to one shared rotation. The targets are read anew each time, so the hands follow a moving
 * gun.
 */
#include "player/Ikweight.h"

#include "platform/anim/Animator.h"

using engine::AvatarIKGoal;
using engine::HumanBone;

ENGINE_CLASS_TABLE(Ikweight, b.field("Anim", &Ikweight::Anim)
                                 .field("Spine", &Ikweight::Spine)
                                 .field("righhandpos", &Ikweight::righhandpos)
                                 .field("Lefthandpos", &Ikweight::Lefthandpos)
                                 .field("offset", &Ikweight::offset))

void Ikweight::onFirstRun() {
    if (!Anim) return;
    engine::Transform* chest = Anim->boneTransform(HumanBone::Chest);
    // Stays null when the rig maps no chest; the pass below addresses the chest by its bone name
    // and does not need this reference.
    Spine = chest ? &chest->gameObject() : nullptr;
}

void Ikweight::onIKPass(int /*layer*/) {
    engine::Animator* anim = Anim.get();
    if (!anim) return;
    // Over-full weight on purpose: the animator keeps it at full.
    constexpr float kWeight = 5;
    for (AvatarIKGoal goal : {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand}) {
        anim->setIKPositionWeight(goal, kWeight);
        anim->setIKRotationWeight(goal, kWeight);
    }
    // Each hand stands alone: a missing target skips only that hand's goal.
    if (engine::GameObject* r = righhandpos.get()) {
        anim->setIKPosition(AvatarIKGoal::RightHand, r->transform().position());
        anim->setIKRotation(AvatarIKGoal::RightHand, r->transform().rotation());
    }
    if (engine::GameObject* l = Lefthandpos.get()) {
        anim->setIKPosition(AvatarIKGoal::LeftHand, l->transform().position());
        anim->setIKRotation(AvatarIKGoal::LeftHand, l->transform().rotation());
    }
    // Replaces the bones' local rotation instead of adding to it, so the bend does not build up
    // from pass to pass.
    const engine::Quaternion bend = engine::math::euler(offset);
    anim->setBoneLocalRotation(HumanBone::Chest, bend);
    anim->setBoneLocalRotation(HumanBone::Head, bend);
}
