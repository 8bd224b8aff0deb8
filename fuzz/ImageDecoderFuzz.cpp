// Arbitrary bytes as a downloaded picture: the decoder must answer with a
// picture or a reason, never crash, read out of bounds or hand back a
// picture whose pixels do not match its size.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "platform/device/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The shipped limits: what a hostile server meets.
    const engine::ImageLimits limits;
    const auto result = engine::decodeImage(std::string_view(reinterpret_cast<const char*>(data), size), limits);
    if (const auto* image = std::get_if<engine::DecodedImage>(&result)) {
        if (image->width < 1 || image->height < 1 || image->width > limits.maxWidth || image->height > limits.maxHeight ||
            image->rgba.size() != std::size_t(image->width) * std::size_t(image->height) * 4)
            std::abort();
    } else if (std::get<std::string>(result).empty()) {
        std::abort();  // a refusal always says why
    }
    return 0;
}
