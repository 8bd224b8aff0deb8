/*
 * Registers the text, its setter and the font size by name.
 */
#include "platform/ui/Text.h"

namespace engine {

ENGINE_CLASS_TABLE(Text, b.field("text", &Text::text, &Text::setText).field("fontSize", &Text::fontSize).op("setText", &Text::setText))

}  // namespace engine
