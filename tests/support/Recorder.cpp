/*
 * Builds the class table that exposes Recorder's configuration fields and three callable
 * operations to the engine by name.
 */
#include "support/Recorder.h"

// The journal pointer and the counters are left unlisted; a copy with a null journal makes note()
// fall back to shared.
ENGINE_CLASS_TABLE(testsupport::Recorder,
                   b.field("label", &testsupport::Recorder::label)
                       .field("speed", &testsupport::Recorder::speed)
                       .field("target", &testsupport::Recorder::target)
                       .field("peer", &testsupport::Recorder::peer)
                       .field("targets", &testsupport::Recorder::targets)
                       .op("Ping", &testsupport::Recorder::Ping)
                       .op("Number", &testsupport::Recorder::Number)
                       .op("Text", &testsupport::Recorder::Text))
