#pragma once

#include <filesystem>

namespace contentgen {

class FontRegistry;

// The achievements screen's atlas "AchievementScreen" (buttons, progress bar, tier stars,
// the twelve achievement pictures) and "AchievementScreen_BG.jpg".
[[nodiscard]] bool writeAchievementArt(const std::filesystem::path& graphicDir, double scale,
                                       const FontRegistry& fonts);

}  // namespace contentgen
