/*
 * Registers the texture name and its setter for access by name.
 */
#include "platform/ui/RawImage.h"

namespace engine {

ENGINE_CLASS_TABLE(RawImage, b.field("texture", &RawImage::texture, &RawImage::setTexture).op("setTexture", &RawImage::setTexture))

}  // namespace engine
