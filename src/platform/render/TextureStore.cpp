/*
 * Keeps pictures in a plain list searched by name from the front, one entry per name. add and
 * remove raise version_, which a renderer can compare with the value it last saw.
 */
#include "platform/render/TextureStore.h"

#include <algorithm>

#include "platform/core/World.h"

namespace engine {

TextureStore::TextureStore(World&) {}

TextureStore& TextureStore::of(World& world) { return world.service<TextureStore>(); }

void TextureStore::add(std::string name, DecodedImage image) {
    ++version_;
    for (auto& [key, picture] : images_)
        if (key == name) {
            // Replacing in place keeps the entry's position; the version has already gone up, as
            // the pixels differ.
            picture = std::move(image);
            return;
        }
    images_.emplace_back(std::move(name), std::move(image));
}

const DecodedImage* TextureStore::find(std::string_view name) const {
    // The pointer leads into the vector, so do not keep it across an add or remove, which may move
    // or destroy the picture.
    for (const auto& [key, picture] : images_)
        if (key == name) return &picture;
    return nullptr;
}

void TextureStore::remove(std::string_view name) {
    const auto it = std::find_if(images_.begin(), images_.end(), [name](const auto& entry) { return entry.first == name; });
    if (it == images_.end()) return;
    images_.erase(it);
    ++version_;
}

std::vector<std::string> TextureStore::names() const {
    std::vector<std::string> out;
    out.reserve(images_.size());
    for (const auto& entry : images_) out.push_back(entry.first);
    return out;
}

}  // namespace engine
