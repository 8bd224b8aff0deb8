#pragma once
// Pictures that arrive while the game runs (cross-promotion images), by
// name, for raw images and sprites to show. A name added again replaces its
// picture. The window front end uploads what it draws; headless runs only
// keep the pixels.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/device/ImageDecoder.h"

namespace engine {

class World;

class TextureStore : public Subsystem {
public:
    explicit TextureStore(World& world);
    static TextureStore& of(World& world);

    void add(std::string name, DecodedImage image);
    const DecodedImage* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    void remove(std::string_view name);
    std::vector<std::string> names() const;

    // Counts additions and removals, so a renderer knows when to upload.
    unsigned long long version() const { return version_; }

private:
    std::vector<std::pair<std::string, DecodedImage>> images_;
    unsigned long long version_ = 0;
};

}  // namespace engine
