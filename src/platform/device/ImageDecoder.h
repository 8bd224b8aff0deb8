#pragma once
// PNG and JPEG pictures from the network, decoded by libpng and libturbojpeg
// into 8-bit RGBA. Downloads are untrusted: the header's dimensions are
// checked against the limits and against the bytes that can carry them before
// any pixel memory is taken, and a decoder's complaint is an error, never a
// crash or a half-filled picture.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, rows top to bottom
};

struct ImageLimits {
    int maxWidth = 4096;
    int maxHeight = 4096;

    // From the settings "images.max_width" and "images.max_height".
    static ImageLimits fromSettings();
};

// The picture, or why the bytes are not one we take.
std::variant<DecodedImage, std::string> decodeImage(std::string_view bytes, const ImageLimits& limits);

}  // namespace engine
