/*
 * Writes an RGBA picture as a PNG through libpng, reporting failure as a message and success as an
 * empty string. writePng checks the size, has encode fill a temporary file beside the target, and
 * renames it once it is complete. A failed write therefore leaves an earlier picture at the target
 * path as it was.
 */
#include "platform/window/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {

namespace {

[[noreturn]] void onError(png_structp png, png_const_charp message) {
    // The error pointer is encode's `why`, filled before the jump so that the message is there
    // after it.
    auto* why = static_cast<std::string*>(png_get_error_ptr(png));
    *why = message;
    png_longjmp(png, 1);
}

// Replaces libpng's default handler, which would print warnings to stderr.
void onWarning(png_structp, png_const_charp) {}

// Kept apart from any C++ object with a destructor: libpng leaves by longjmp.
std::string encode(std::FILE* file, const std::vector<std::uint8_t>& rgba, int width, int height) {
    std::string why;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &why, onError, onWarning);
    if (!png) return "libpng cannot start";
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return "libpng cannot start";
    }
    // Errors in the libpng calls below come back here. png and info were set before setjmp and do
    // not change until the final destroy, so their values still hold after the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return why.empty() ? std::string("libpng failed") : why;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, rgba.data() + size_t(y) * size_t(width) * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return {};
}

}  // namespace

std::string writePng(const std::filesystem::path& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
    // Four bytes a pixel, so 1280 x 720 needs exactly 3686400; encode's row pointers rely on this.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) return "no picture to write";
    std::filesystem::path partial = path;
    partial += ".partial";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file) return "cannot write " + partial.string() + ": " + std::strerror(errno);
    std::string why = encode(file, rgba, width, height);
    // Buffered data may reach the disk only on closing, so a full disk can first show here. An
    // earlier message from encode is kept.
    if (std::fclose(file) != 0 && why.empty()) why = std::string("cannot write ") + partial.string() + ": " + std::strerror(errno);
    std::error_code ec;
    if (why.empty()) {
        std::filesystem::rename(partial, path, ec);
        if (ec) why = "cannot move the picture to " + path.string() + ": " + ec.message();
    }
    if (!why.empty()) std::filesystem::remove(partial, ec);
    return why;
}

}  // namespace engine
