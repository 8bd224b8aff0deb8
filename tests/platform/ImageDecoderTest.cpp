/*
 * Builds small PNG and JPEG pictures in memory, damages or relabels some of them, and checks what
 * decodeImage makes of the bytes under given ImageLimits. The result is a variant: a DecodedImage
 * on success, a std::string with the reason on refusal. The RGBA pictures come from one generated
 * pixel pattern, which also serves as the expected output. In the refusal cases an allocation hook
 * records the largest block, so a refusal that comes too late shows up as memory. The last tests
 * check that the limits follow Settings and that TextureStore keeps pictures by name within a
 * World.
 */
#include "platform/device/ImageDecoder.h"

#include <gtest/gtest.h>
#include <png.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/render/TextureStore.h"
#include "support/AllocationCount.h"

namespace engine {
namespace {

// A picture whose every pixel says where it is, so a flipped, shifted or
// channel-swapped decode shows.
std::vector<std::uint8_t> pattern(int width, int height) {
    std::vector<std::uint8_t> rgba(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
            // Red grows from left to right and green from top to bottom, reaching 255 at the far
            // edge: at width 7, x = 3 gives 3 * 255 / 6 = 127. The max with 1 keeps a one-pixel
            // side from dividing by zero.
            p[0] = std::uint8_t(x * 255 / std::max(1, width - 1));
            p[1] = std::uint8_t(y * 255 / std::max(1, height - 1));
            p[2] = 0x40;
            // Alpha drops by one per column, so a PNG decode that forces alpha to opaque differs
            // from the second column on.
            p[3] = std::uint8_t(0xFF - x);
        }
    return rgba;
}

std::string encodePng(int width, int height) {
    const std::vector<std::uint8_t> rgba = pattern(width, height);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // Without an output buffer libpng only works out the encoded size. This is a macro that takes
    // image and size themselves and adds the address operators.
    EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr));
    std::string out(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr));
    // The second call sets size to the bytes really written; trimming keeps stray zeros from
    // following the end of the picture.
    out.resize(size);
    return out;
}

std::string encodeJpeg(int width, int height) {
    const std::vector<std::uint8_t> rgba = pattern(width, height);
    tjhandle tj = tjInitCompress();
    // A null buffer makes TurboJPEG allocate the output itself, so it has to go back through
    // tjFree, and not before the bytes are copied into out.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Pitch 0 means tightly packed rows of width * 4 bytes. JPEG has no alpha channel, so the
    // pattern's alpha is lost here.
    EXPECT_EQ(tjCompress2(tj, rgba.data(), width, 0, height, TJPF_RGBA, &buffer, &size, TJSAMP_420, 95, 0), 0);
    std::string out(reinterpret_cast<char*>(buffer), size);
    tjFree(buffer);
    tjDestroy(tj);
    return out;
}

void writeBig32(std::string& s, size_t at, std::uint32_t v) {
    // Most significant byte first, as PNG stores integers: 4000 is 0x00000FA0 and lands as 00 00
    // 0F A0. The bytes are overwritten in place, so s must already reach at + 4.
    for (int i = 0; i < 4; ++i) s[at + i] = char(v >> (24 - 8 * i));
}

// The PNG with other dimensions in its header and a correct checksum, so
// only the claim is wrong.
std::string withPngSize(std::string png, std::uint32_t width, std::uint32_t height) {
    // Signature (8), IHDR length (4), "IHDR" (4), then width and height.
    writeBig32(png, 16, width);
    writeBig32(png, 20, height);
    // A PNG chunk checksum covers the type (4 bytes) and the data (13 for IHDR) but not the
    // length, hence 17 bytes from offset 12. They end at 28, which puts the checksum at 29. Both
    // sizes must be written before this runs.
    const std::uint32_t crc = std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17));
    writeBig32(png, 29, crc);
    return png;
}

// The JPEG with other dimensions in its frame header.
std::string withJpegSize(std::string jpeg, std::uint16_t width, std::uint16_t height) {
    // Looks past the two-byte start marker for a baseline (C0) or progressive (C2) frame header.
    // After the marker come a length (2) and the precision (1), so the height sits at i + 5 and
    // the width at i + 7, high byte first. The bound keeps i + 8 inside the string.
    for (size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (std::uint8_t(jpeg[i]) == 0xFF && (std::uint8_t(jpeg[i + 1]) == 0xC0 || std::uint8_t(jpeg[i + 1]) == 0xC2)) {
            jpeg[i + 5] = char(height >> 8);
            jpeg[i + 6] = char(height);
            jpeg[i + 7] = char(width >> 8);
            jpeg[i + 8] = char(width);
            return jpeg;
        }
    // Returning the picture unchanged without a failure would let a case pass or fail for the
    // wrong reason.
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

TEST(ImageDecoderTest, PngAndJpegDecodeToRgbaRowsTopToBottom) {
    const int w = 7, h = 5;
    const std::vector<std::uint8_t> expected = pattern(w, h);

    auto png = decodeImage(encodePng(w, h), ImageLimits{});
    // The streamed std::get runs only when the assertion fails; on success it would throw, because
    // the variant then holds the picture.
    ASSERT_TRUE(std::holds_alternative<DecodedImage>(png)) << std::get<std::string>(png);
    const DecodedImage& p = std::get<DecodedImage>(png);
    EXPECT_EQ(p.width, w);
    EXPECT_EQ(p.height, h);
    EXPECT_EQ(p.rgba, expected) << "lossless: every byte as encoded";

    auto jpeg = decodeImage(encodeJpeg(64, 48), ImageLimits{});
    ASSERT_TRUE(std::holds_alternative<DecodedImage>(jpeg)) << std::get<std::string>(jpeg);
    const DecodedImage& j = std::get<DecodedImage>(jpeg);
    ASSERT_EQ(j.width, 64);
    ASSERT_EQ(j.height, 48);
    ASSERT_EQ(j.rgba.size(), size_t(64 * 48 * 4));
    // Lossy, but the corners keep their colours and alpha is opaque.
    auto at = [&](int x, int y) { return &j.rgba[(size_t(y) * 64 + x) * 4]; };
    EXPECT_LT(at(0, 0)[0], 30);
    EXPECT_LT(at(0, 0)[1], 30);
    EXPECT_GT(at(63, 0)[0], 225);
    EXPECT_GT(at(0, 47)[1], 225);
    // The pattern has 250 at this column, so 255 shows that the decoder fills alpha in by itself.
    EXPECT_EQ(at(5, 5)[3], 0xFF);
}

TEST(ImageDecoderTest, PalettesGreyAndSixteenBitPngsComeOutAsRgba) {
    // A 2x1 grey PNG at 16 bits, written by hand through libpng's own writer.
    struct Sink {
        std::string bytes;
    } sink;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &sink, [](png_structp p, png_bytep d, png_size_t n) {
            static_cast<Sink*>(png_get_io_ptr(p))->bytes.append(reinterpret_cast<char*>(d), n);
        },
        nullptr);
    // With Adam7 the first pixel of this row travels in pass 1 and the second in pass 6, so a
    // decoder that does not merge the passes loses the white one.
    png_set_IHDR(png, info, 2, 1, 16, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_byte row[4] = {0x00, 0x00, 0xFF, 0xFF};  // black, white
    png_bytep rows[] = {row};
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);

    auto decoded = decodeImage(sink.bytes, ImageLimits{});
    ASSERT_TRUE(std::holds_alternative<DecodedImage>(decoded)) << std::get<std::string>(decoded);
    EXPECT_EQ(std::get<DecodedImage>(decoded).rgba, (std::vector<std::uint8_t>{0, 0, 0, 255, 255, 255, 255, 255}));
}

// The largest block allocated through operator new while decoding.
std::atomic<std::size_t> g_largestBlock{0};
void noteBlock(void*, std::size_t bytes) {
    // Raises the maximum without a lock: a failed exchange reloads seen, and the loop stops once
    // another thread has stored something at least as large.
    std::size_t seen = g_largestBlock.load();
    while (bytes > seen && !g_largestBlock.compare_exchange_weak(seen, bytes)) {
    }
}

TEST(ImageDecoderTest, BadBytesAreRefusedWithAReasonAndNoPixelMemory) {
    const std::string png = encodePng(40, 30);
    const std::string jpeg = encodeJpeg(40, 30);
    const struct {
        const char* what;
        std::string bytes;
        ImageLimits limits;
        const char* reason;
    } cases[] = {
        {"empty", "", {}, "no bytes"},
        {"text", "<GameData/>", {}, "neither a PNG nor a JPEG"},
        {"a GIF", "GIF89a\x01\x00\x01\x00", {}, "neither a PNG nor a JPEG"},
        {"PNG signature only", png.substr(0, 8), {}, "PNG picture is broken"},
        {"PNG cut in half", png.substr(0, png.size() / 2), {}, "PNG picture is broken"},
        {"PNG missing its last bytes", png.substr(0, png.size() - 20), {}, "PNG picture is broken"},
        {"PNG with a bad checksum in its pixels", [&] {
             std::string b = png;
             // The chunk data starts 4 bytes after the type, so this flips bits in the fifth data
             // byte and leaves the stored checksum as it was.
             b[b.find("IDAT") + 8] ^= 0x55;
             return b;
         }(), {}, "PNG picture is broken"},
        {"JPEG cut in half", jpeg.substr(0, jpeg.size() / 2), {}, "JPEG picture is broken"},
        {"JPEG start marker only", jpeg.substr(0, 4), {}, "JPEG picture is broken"},
        {"PNG claiming 4000 x 4000", withPngSize(png, 4000, 4000), {}, "more than its"},
        {"JPEG claiming 4000 x 4000", withJpegSize(jpeg, 4000, 4000), {}, "more than its"},
        {"PNG wider than the limit", withPngSize(png, 5000, 30), {}, "larger than the limit of 4096 x 4096"},
        {"PNG claiming 2^31 rows", withPngSize(png, 1, 0x7FFFFFFF), {}, "larger than the limit"},
        {"JPEG taller than the limit", withJpegSize(jpeg, 40, 5000), {}, "larger than the limit"},
        {"PNG above a lowered limit", png, {32, 32}, "larger than the limit of 32 x 32"},
        {"JPEG above a lowered limit", jpeg, {40, 29}, "larger than the limit of 40 x 29"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_largestBlock = 0;
        // The hook is in place only around the decode, so blocks taken by the test's own strings
        // and messages do not count.
        testsupport::setAllocationHook(noteBlock);
        auto result = decodeImage(c.bytes, c.limits);
        testsupport::setAllocationHook(nullptr);
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << "decoded";
        EXPECT_NE(std::get<std::string>(result).find(c.reason), std::string::npos) << std::get<std::string>(result);
        // The wording of a case name switches the memory check on: names with "claiming" or
        // "limit" must be refused from the header. The bound is 40 * 30 * 4 = 4800 bytes, the
        // pixels of the real picture.
        if (std::string_view(c.what).find("claiming") != std::string_view::npos ||
            std::string_view(c.what).find("limit") != std::string_view::npos) {
            EXPECT_LT(g_largestBlock.load(), size_t(40 * 30 * 4)) << "refused before the pixels were allocated";
        }
    }
}

TEST(ImageDecoderTest, LimitsComeFromTheSettings) {
    Settings& s = Settings::current();
    ASSERT_TRUE(s.set("images.max_width", 100));
    ASSERT_TRUE(s.set("images.max_height", 50));
    EXPECT_FALSE(s.setFromText("images.max_width", "0"));
    const ImageLimits l = ImageLimits::fromSettings();
    EXPECT_EQ(l.maxWidth, 100);
    EXPECT_EQ(l.maxHeight, 50);
    // The settings object outlives this test, so the defaults go back for whatever runs next.
    s.set("images.max_width", ImageLimits{}.maxWidth);
    s.set("images.max_height", ImageLimits{}.maxHeight);
}

TEST(TextureStoreTest, PicturesAreKeptByNameAndReplacedByName) {
    World world;
    TextureStore& store = TextureStore::of(world);
    EXPECT_EQ(&store, &TextureStore::of(world));
    const auto v0 = store.version();
    store.add("menuad0", DecodedImage{1, 1, {1, 2, 3, 4}});
    store.add("mg0", DecodedImage{1, 1, {5, 6, 7, 8}});
    store.add("menuad0", DecodedImage{1, 1, {9, 9, 9, 9}});
    ASSERT_NE(store.find("menuad0"), nullptr);
    EXPECT_EQ(store.find("menuad0")->rgba, (std::vector<std::uint8_t>{9, 9, 9, 9}));
    // Replacing menuad0 keeps its first place in the list; it does not move behind mg0.
    EXPECT_EQ(store.names(), (std::vector<std::string>{"menuad0", "mg0"}));
    // Three adds, the replacement included, must each move the version on, which puts it at v0 + 3
    // or later.
    EXPECT_GT(store.version(), v0 + 2);
    const auto v1 = store.version();
    store.remove("mg0");
    store.remove("never-added");
    EXPECT_FALSE(store.contains("mg0"));
    EXPECT_EQ(store.version(), v1 + 1) << "only a real removal counts";
}

}  // namespace
}  // namespace engine
