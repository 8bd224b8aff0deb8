/*
 * Lists the detail levels in LODGroup's class table.
 */
#include "platform/render/LODGroup.h"

#include "platform/core/ClassInfo.h"

namespace engine {

ENGINE_CLASS_TABLE(LODGroup, b.field("lods", &LODGroup::lods))

}  // namespace engine
