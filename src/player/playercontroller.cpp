#include "player/playercontroller.h"

#include "platform/core/StaticRegistry.h"

engine::Ref<playercontroller> playercontroller::Obj;
int playercontroller::Gunindexvalue = 0;

namespace {
engine::StaticField<engine::Ref<playercontroller>> regObj("playercontroller.Obj", playercontroller::Obj);
engine::StaticField<int> regGunindexvalue("playercontroller.Gunindexvalue", playercontroller::Gunindexvalue);
}  // namespace

ENGINE_CLASS_TABLE(playercontroller, (void)b)
