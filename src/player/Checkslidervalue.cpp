#include "player/Checkslidervalue.h"

#include "platform/core/StaticRegistry.h"

int Checkslidervalue::Sensitivityvalue = 0;

namespace {
engine::StaticField<int> regSensitivityvalue("Checkslidervalue.Sensitivityvalue", Checkslidervalue::Sensitivityvalue);
}  // namespace

ENGINE_CLASS_TABLE(Checkslidervalue, (void)b)
