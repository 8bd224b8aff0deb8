// Draws the sample cross-promotion pictures of content/remote/images: plain
// colour fields with a band and a frame, as PNG (libpng) and JPEG
// (libturbojpeg). Nothing here is game code; it is run by hand when the
// samples change:
//
//   g++ -std=c++20 -O2 -o /tmp/make-images content/remote/tools/make-images.cpp -lpng -lturbojpeg
//   /tmp/make-images content/remote/images

#include <png.h>
#include <turbojpeg.h>

#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Computes a fixed set of pictures in memory and encodes each into the directory named on the
// command line. For each entry of the job table, main has the pixels drawn into a Picture and
// passes it to the PNG or JPEG writer. Both writers rely on the layout the drawing produces: three
// bytes a pixel, rows from the top down, no padding. The first failure ends the run, and pictures
// already written stay.
struct Picture {
    int width;
    int height;
    std::vector<std::uint8_t> rgb;
};

struct Colour {
    std::uint8_t r, g, b;
};

// A vertical gradient between two colours, a lighter band across the middle
// and a dark frame: different enough from one another to tell apart on screen.
Picture draw(int width, int height, Colour top, Colour bottom) {
    // The cast comes first so that the whole product is computed as size_t, not int; 320 by 180
    // takes 172800 bytes.
    Picture p{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 3)};
    for (int y = 0; y < height; ++y) {
        // Runs from 0 in the top row to 1 in the bottom one; a single row would divide by zero, so
        // it takes the top colour.
        const double t = height > 1 ? static_cast<double>(y) / (height - 1) : 0;
        for (int x = 0; x < width; ++x) {
            double r = top.r + (bottom.r - top.r) * t;
            double g = top.g + (bottom.g - top.g) * t;
            double b = top.b + (bottom.b - top.b) * t;
            // Both bounds are exclusive: at height 180 the band is rows 73 to 107.
            if (y > height * 2 / 5 && y < height * 3 / 5) {
                r = (r + 255) / 2;
                g = (g + 255) / 2;
                b = (b + 255) / 2;
            }
            // 11 pixels at width 320, 5 at 128; the added one keeps a frame on pictures narrower
            // than 32. Applied after the band, so it covers the band's ends.
            const int frame = width / 32 + 1;
            if (x < frame || y < frame || x >= width - frame || y >= height - frame) r = g = b = 24;
            std::uint8_t* px = &p.rgb[(static_cast<size_t>(y) * width + x) * 3];
            px[0] = static_cast<std::uint8_t>(r);
            px[1] = static_cast<std::uint8_t>(g);
            px[2] = static_cast<std::uint8_t>(b);
        }
    }
    return p;
}

bool writePng(const std::string& path, const Picture& p) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so a failure in any png call below
    // lands in this branch, which frees both structs and closes the file. A null png must be ruled
    // out before its jump buffer is touched.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, p.width, p.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < p.height; ++y)
        png_write_row(png, const_cast<png_bytep>(&p.rgb[static_cast<size_t>(y) * p.width * 3]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the last buffered bytes, so a full disk may show only here.
    return std::fclose(file) == 0;
}

bool writeJpeg(const std::string& path, const Picture& p) {
    tjhandle tj = tjInitCompress();
    if (!tj) return false;
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // Pitch 0 means tightly packed rows. With out null the library allocates the buffer itself,
    // hence tjFree below.
    const int rc = tjCompress2(tj, p.rgb.data(), p.width, 0, p.height, TJPF_RGB, &out, &size, TJSAMP_420, 85, 0);
    bool ok = rc == 0;
    if (ok) {
        FILE* file = std::fopen(path.c_str(), "wb");
        ok = file && std::fwrite(out, 1, size, file) == size;
        // The close stands before the && so that it happens even after a short write.
        if (file) ok = std::fclose(file) == 0 && ok;
    }
    tjFree(out);
    tjDestroy(tj);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    struct Job {
        const char* name;
        bool png;
        int width, height;
        Colour top, bottom;
    };
    // The flag alone picks the encoder, so it has to agree with the extension in the name.
    const Job jobs[] = {
        {"menuad-desert.png", true, 320, 180, {214, 160, 84}, {120, 72, 30}},
        {"menuad-harbour.jpg", false, 320, 180, {60, 110, 170}, {20, 40, 80}},
        {"menuad-convoy.png", true, 320, 180, {90, 130, 70}, {40, 60, 30}},
        {"menuad-portrait.jpg", false, 180, 320, {150, 60, 60}, {60, 20, 20}},
        {"mg-citycommando.png", true, 128, 128, {200, 200, 210}, {90, 90, 110}},
        {"mg-desertstrike.jpg", false, 128, 128, {230, 190, 120}, {150, 100, 40}},
        {"mg-skyraid.png", true, 128, 128, {120, 180, 230}, {40, 90, 160}},
    };
    for (const Job& job : jobs) {
        const Picture p = draw(job.width, job.height, job.top, job.bottom);
        const std::string path = dir + "/" + job.name;
        // The directory must already exist, as neither writer creates it.
        if (!(job.png ? writePng(path, p) : writeJpeg(path, p))) {
            std::fprintf(stderr, "%s: not written\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
