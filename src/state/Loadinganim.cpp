#include "state/Loadinganim.h"

#include "platform/core/StaticRegistry.h"

engine::Ref<Loadinganim> Loadinganim::Obj;
std::string Loadinganim::Levelname;

namespace {
engine::StaticField<engine::Ref<Loadinganim>> regObj("Loadinganim.Obj", Loadinganim::Obj);
engine::StaticField<std::string> regLevelname("Loadinganim.Levelname", Loadinganim::Levelname);
}  // namespace

ENGINE_CLASS_TABLE(Loadinganim, (void)b)
