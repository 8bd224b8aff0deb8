#include "content/MenuKit.h"

namespace content {

void buildPageMenu(engine::World& /*world*/) {}

}  // namespace content
