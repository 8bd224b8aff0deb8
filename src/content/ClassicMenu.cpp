#include "content/MenuKit.h"

namespace content {

void buildClassicMenu(engine::World& /*world*/) {}

}  // namespace content
