#pragma once
// The render quality level the settings page chooses: 0 low, 1 medium,
// 2 high. The front end reads it to pick shadows, textures and effects.

#include <array>
#include <string>

namespace engine {

class QualitySettings {
public:
    static constexpr int kLevelCount = 3;

    static int getQualityLevel() { return level_; }
    // False (and a warning) for a level outside 0..2; the level is kept then.
    static bool setQualityLevel(int level);
    static const std::array<std::string, kLevelCount>& names();

private:
    friend struct QualityRegistration;
    static int level_;
};

}  // namespace engine
