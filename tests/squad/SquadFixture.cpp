/*
 * Lists the probe's three handlers by name, so that a named message can find its method.
 */
#include "SquadFixture.h"

namespace squadtest {

ENGINE_CLASS_TABLE(MessageProbe, b.op("PlayDeathAnimation", &MessageProbe::PlayDeathAnimation)
                                     .op("OnAIDeath", &MessageProbe::OnAIDeath)
                                     .op("OnAIStagger", &MessageProbe::OnAIStagger))

}  // namespace squadtest
