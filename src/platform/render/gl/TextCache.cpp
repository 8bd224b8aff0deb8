/*
 * Turns a string into a GL texture and hands out a pointer to it. A lookup by text, clamped size
 * and wrap width either finds an entry or renders, converts and uploads a new one; a failure is
 * kept as an entry with texture 0. Each lookup stamps its entry with the caller's frame number and
 * forgetUnusedSince() drops entries by that stamp, so both must be fed from one counter. A GL
 * context has to be current for uploads, for dropping entries and at destruction.
 */
#include "platform/render/gl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace engine::gl {

namespace {
// Sizes past this only cost memory: nothing on a screen is that tall.
constexpr int kMaxPixelSize = 512;
}

const char* TextCache::defaultFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

size_t TextCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>{}(k.text);
    // A wrap width of 256 or more overlaps the bits of the size. That costs at most a collision,
    // since Key's equality decides the match.
    h ^= std::hash<long long>{}((static_cast<long long>(k.size) << 40) ^ (static_cast<long long>(k.wrap) << 32)) +
         0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

TextCache::TextCache(std::string fontPath) : fontPath_(std::move(fontPath)) {
    if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    // Open one size now, so a missing font is reported at start, not at the first text.
    if (!font(24)) throw std::runtime_error("cannot open the font " + fontPath_ + ": " + TTF_GetError());
}

TextCache::~TextCache() {
    for (auto& [k, e] : entries_) glDeleteTextures(1, &e.texture.texture);
    for (auto& [size, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

// Fonts stay open per size until the destructor. A failed open is stored as null too, so that size
// is not tried again.
TTF_Font* TextCache::font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    // A wrapped text stands centred in its rect, line by line, as the
    // game's labels and briefings are laid out.
    if (f) TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    fonts_[pixelSize] = f;
    return f;
}

// The pointer survives later insertions, because an unordered_map does not move its elements when
// it rehashes; it ends when forgetUnusedSince() drops the entry.
const TextTexture* TextCache::get(const std::string& text, int pixelSize, int wrapWidth, long long frame) {
    if (text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    wrapWidth = std::max(0, wrapWidth);
    probe_.text.assign(text);
    probe_.size = pixelSize;
    probe_.wrap = wrapWidth;
    if (auto it = entries_.find(probe_); it != entries_.end()) {
        it->second.lastUsed = frame;
        return it->second.texture.texture ? &it->second.texture : nullptr;
    }
    // The entry exists before anything is rendered, so each early return below leaves texture 0
    // behind and the next lookup answers null without rendering again. The key is copied, which
    // leaves probe_ free for reuse.
    Entry& e = entries_[probe_];
    e.lastUsed = frame;
    TTF_Font* f = font(pixelSize);
    if (!f) return nullptr;
    ++renders_;
    // White glyphs that the painter tints: a label fading in or changing
    // colour keeps its one texture.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, Uint32(wrapWidth))
                                          : TTF_RenderUTF8_Blended(f, text.c_str(), white);
    if (!rendered) return nullptr;
    SDL_Surface* rgbaSurface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgbaSurface) return nullptr;
    glGenTextures(1, &e.texture.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture.texture);
    // SDL may pad its rows: the pitch is in bytes, GL counts pixels of 4 bytes. It is set back to
    // 0 after the upload because UiPainter uploads its pictures from unpadded rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgbaSurface->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgbaSurface->w, rgbaSurface->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgbaSurface->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    e.texture.width = rgbaSurface->w;
    e.texture.height = rgbaSurface->h;
    SDL_FreeSurface(rgbaSurface);
    return &e.texture;
}

void TextCache::forgetUnusedSince(long long frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // The bound is exclusive: with frame 300, an entry last used in 299 goes and one used in
        // 300 stays.
        if (it->second.lastUsed < frame) {
            if (it->second.texture.texture) glDeleteTextures(1, &it->second.texture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl
