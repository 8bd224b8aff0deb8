#pragma once
// Writes a picture as a PNG file (libpng). The file is written beside its
// final name and moved into place once complete, so a failed write never
// leaves a truncated picture where a test or a person looks for one.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// RGBA rows, top row first. Empty on success, else why not.
std::string writePng(const std::filesystem::path& path, const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace engine
