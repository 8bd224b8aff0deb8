#include "player/Finalbullet.h"

#include "platform/core/StaticRegistry.h"

engine::Vector3 Finalbullet::Finalcharacterpos;
engine::Vector3 Finalbullet::Finalcampos;
engine::Vector3 Finalbullet::Finalcamrot;
engine::Ref<engine::GameObject> Finalbullet::Hitobj;
bool Finalbullet::IsFinalBullet = false;

namespace {
engine::StaticField<engine::Vector3> regFinalcharacterpos("Finalbullet.Finalcharacterpos", Finalbullet::Finalcharacterpos);
engine::StaticField<engine::Vector3> regFinalcampos("Finalbullet.Finalcampos", Finalbullet::Finalcampos);
engine::StaticField<engine::Vector3> regFinalcamrot("Finalbullet.Finalcamrot", Finalbullet::Finalcamrot);
engine::StaticField<engine::Ref<engine::GameObject>> regHitobj("Finalbullet.Hitobj", Finalbullet::Hitobj);
engine::StaticField<bool> regIsFinalBullet("Finalbullet.IsFinalBullet", Finalbullet::IsFinalBullet);
}  // namespace

ENGINE_CLASS_TABLE(Finalbullet, (void)b)
