#include "state/Teammodehandler.h"

#include "platform/core/StaticRegistry.h"

std::string Teammodehandler::Storeteammodelevel = "Storeteammodelevel";

namespace {
engine::StaticField<std::string> regLevel("Teammodehandler.Storeteammodelevel", Teammodehandler::Storeteammodelevel);
}

ENGINE_CLASS_TABLE(Teammodehandler, (void)b)
