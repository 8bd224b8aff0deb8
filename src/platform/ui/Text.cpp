#include "platform/ui/Text.h"

namespace engine {

ENGINE_CLASS_TABLE(Text, b.field("text", &Text::text).field("fontSize", &Text::fontSize).op("setText", &Text::setText))

}  // namespace engine
