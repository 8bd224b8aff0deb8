#include "platform/device/ImageDecoder.h"

#include <png.h>
#include <turbojpeg.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/core/Settings.h"

namespace engine {
namespace {

constexpr const char* kMaxWidth = "images.max_width";
constexpr const char* kMaxHeight = "images.max_height";

void declareSettings() {
    Settings& s = Settings::current();
    const ImageLimits d;
    s.declare(kMaxWidth, d.maxWidth, "widest downloaded picture accepted, in pixels", 1, 16384);
    s.declare(kMaxHeight, d.maxHeight, "tallest downloaded picture accepted, in pixels", 1, 16384);
}

const bool g_declared = (declareSettings(), true);

// Deflate never packs more than 1032 bytes into one, so a PNG whose rows
// would need more than that many times its file size is lying about them.
constexpr unsigned long long kDeflateMaxRatio = 1032;

// Every Huffman-coded JPEG spends at least one bit on the DC value of each
// 8x8 block of its full-resolution component, so a file of n bytes cannot
// hold more than 8n blocks, 512n pixels.
constexpr unsigned long long kJpegMaxPixelsPerByte = 512;

// Bytes of ancillary chunks (text, profiles) libpng holds at once; a picture
// needs none of them.
constexpr png_alloc_size_t kPngChunkLimit = 1u << 20;

bool isPng(std::string_view bytes) {
    return bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0;
}

bool isJpeg(std::string_view bytes) {
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}

std::string dimensionRefusal(unsigned long long width, unsigned long long height, const ImageLimits& limits) {
    if (width == 0 || height == 0) return "the picture claims no pixels";
    if (width > static_cast<unsigned long long>(limits.maxWidth) || height > static_cast<unsigned long long>(limits.maxHeight))
        return "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels, larger than the limit of " + std::to_string(limits.maxWidth) + " x " +
               std::to_string(limits.maxHeight);
    return {};
}

// ---- PNG ---------------------------------------------------------------------
// libpng reports errors by longjmp. Only plain data lives in the frames it
// jumps across (the read callback and decodePngRows); the C++ objects are
// owned by decodePng, outside the jump.

struct PngSource {
    const unsigned char* data;
    size_t size;
    size_t offset;
    char message[160];
};

void pngRead(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->size - source->offset) png_error(png, "the file ends before the picture does");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

void pngError(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(source->message, sizeof source->message, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

struct PngHeader {
    png_uint_32 width;
    png_uint_32 height;
    int bitDepth;
    int colorType;
};

// Reads up to the header; false on a libpng error (message in `source`).
bool readPngHeader(png_structp png, png_infop info, PngHeader* header) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    png_get_IHDR(png, info, &header->width, &header->height, &header->bitDepth, &header->colorType, nullptr, nullptr,
                 nullptr);
    return true;
}

// Everything to 8-bit RGBA, then the rows into `rows`; false on an error.
bool readPngRows(png_structp png, png_infop info, const PngHeader* header, png_bytep* rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_expand(png);
    png_set_strip_16(png);
    if (header->colorType == PNG_COLOR_TYPE_GRAY || header->colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != png_size_t(header->width) * 4) png_error(png, "unexpected row layout");
    png_read_image(png, rows);
    return true;
}

std::variant<DecodedImage, std::string> decodePng(std::string_view bytes, const ImageLimits& limits) {
    PngSource source{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, pngError, pngWarning);
    if (!png) return std::string("the PNG decoder could not start");
    png_infop info = png_create_info_struct(png);
    struct Cleanup {
        png_structp* png;
        png_infop* info;
        ~Cleanup() { png_destroy_read_struct(png, info, nullptr); }
    } cleanup{&png, &info};
    if (!info) return std::string("the PNG decoder could not start");

    png_set_read_fn(png, &source, pngRead);
    // The limits are ours, checked below with our own words; libpng's own
    // (a million by default) would only get there first.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_chunk_malloc_max(png, kPngChunkLimit);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // A mutated chunk almost never keeps a valid checksum; without this the
    // fuzzer would not get past the first chunk it touches.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#endif

    PngHeader header{};
    if (!readPngHeader(png, info, &header)) return std::string("the PNG picture is broken: ") + source.message;
    if (std::string why = dimensionRefusal(header.width, header.height, limits); !why.empty()) return why;

    const int channels = png_get_channels(png, info);
    const unsigned long long rowBytes =
        1 + (static_cast<unsigned long long>(header.width) * channels * header.bitDepth + 7) / 8;
    if (rowBytes * header.height > kDeflateMaxRatio * bytes.size())
        return "the PNG picture claims " + std::to_string(header.width) + " x " + std::to_string(header.height) +
               " pixels, more than its " + std::to_string(bytes.size()) + " bytes can carry";

    DecodedImage image;
    image.width = int(header.width);
    image.height = int(header.height);
    std::vector<png_bytep> rows;
    try {
        image.rgba.resize(size_t(header.width) * header.height * 4);
        rows.resize(header.height);
    } catch (const std::bad_alloc&) {
        return std::string("not enough memory for the picture");
    }
    for (png_uint_32 y = 0; y < header.height; ++y) rows[y] = image.rgba.data() + size_t(y) * header.width * 4;
    if (!readPngRows(png, info, &header, rows.data())) return std::string("the PNG picture is broken: ") + source.message;
    return image;
}

// ---- JPEG --------------------------------------------------------------------

std::variant<DecodedImage, std::string> decodeJpeg(std::string_view bytes, const ImageLimits& limits) {
    tjhandle tj = tjInitDecompress();
    if (!tj) return std::string("the JPEG decoder could not start");
    struct Cleanup {
        tjhandle tj;
        ~Cleanup() { tjDestroy(tj); }
    } cleanup{tj};

    auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(tj, data, static_cast<unsigned long>(bytes.size()), &width, &height, &subsampling,
                            &colorspace) != 0)
        return std::string("the JPEG picture is broken: ") + tjGetErrorStr2(tj);
    if (width <= 0 || height <= 0) return std::string("the JPEG picture is broken: its header gives no size");
    if (std::string why = dimensionRefusal(unsigned(width), unsigned(height), limits); !why.empty()) return why;
    if (static_cast<unsigned long long>(width) * unsigned(height) > kJpegMaxPixelsPerByte * bytes.size())
        return "the JPEG picture claims " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels, more than its " + std::to_string(bytes.size()) + " bytes can carry";

    DecodedImage image;
    image.width = width;
    image.height = height;
    try {
        image.rgba.resize(size_t(width) * size_t(height) * 4);
    } catch (const std::bad_alloc&) {
        return std::string("not enough memory for the picture");
    }
    // A warning (data cut short, a bad marker) would leave grey rows: for a
    // download that is as wrong as an error. The scan limit keeps a hostile
    // progressive file from taking minutes.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    if (tjDecompress2(tj, data, static_cast<unsigned long>(bytes.size()), image.rgba.data(), width, 0, height,
                      TJPF_RGBA, flags) != 0)
        return std::string("the JPEG picture is broken: ") + tjGetErrorStr2(tj);
    return image;
}

}  // namespace

ImageLimits ImageLimits::fromSettings() {
    const Settings& s = Settings::current();
    ImageLimits l;
    l.maxWidth = int(s.getInt(kMaxWidth));
    l.maxHeight = int(s.getInt(kMaxHeight));
    return l;
}

std::variant<DecodedImage, std::string> decodeImage(std::string_view bytes, const ImageLimits& limits) {
    if (bytes.empty()) return std::string("there are no bytes to decode");
    if (isPng(bytes)) return decodePng(bytes, limits);
    if (isJpeg(bytes)) return decodeJpeg(bytes, limits);
    return std::string("the bytes are neither a PNG nor a JPEG picture");
}

}  // namespace engine
