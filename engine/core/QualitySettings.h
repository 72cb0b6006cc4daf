#pragma once
// Graphics quality levels. On this engine a level sets the frame-rate ceiling: the lower levels
// spare battery and heat on weak phones.
#include <string>
#include <vector>

namespace engine {

class QualitySettings {
public:
    static const std::vector<std::string>& names();
    static int GetQualityLevel();
    // Clamped to the levels there are; applies the level's frame rate at once.
    static void SetQualityLevel(int level);
    static void DecreaseLevel() { SetQualityLevel(GetQualityLevel() - 1); }
    static void IncreaseLevel() { SetQualityLevel(GetQualityLevel() + 1); }
    static int FrameRateOf(int level);
    static void ResetForTests();
};

}  // namespace engine
