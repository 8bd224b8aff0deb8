#pragma once
// Texts as textures, rendered by SDL2_ttf in DejaVu Sans. A HUD shows the
// same few strings frame after frame, so each (string, size, wrap width) is
// rendered once, white, and kept while it is drawn; the painter tints it
// with the text's colour. One not drawn for a while is let go.

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace engine::gl {

struct TextTexture {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
};

class TextCache {
public:
    // Throws std::runtime_error when the font cannot be opened.
    explicit TextCache(std::string fontPath);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    // Null for an empty text or one the font cannot render. `wrapWidth` in
    // pixels; 0 keeps every line whole.
    const TextTexture* get(const std::string& text, int pixelSize, int wrapWidth, long long frame);
    void forgetUnusedSince(long long frame);

    size_t size() const { return entries_.size(); }
    long long renders() const { return renders_; }

    // Where fonts-dejavu-core puts the sans face.
    static const char* defaultFontPath();

private:
    struct Key {
        std::string text;
        int size;
        int wrap;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        TextTexture texture;
        long long lastUsed = 0;
    };
    TTF_Font* font(int pixelSize);

    std::string fontPath_;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    Key probe_;  // reused, so a hit allocates nothing once its capacity fits
    long long renders_ = 0;
};

}  // namespace engine::gl
