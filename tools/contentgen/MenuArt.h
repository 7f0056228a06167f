#pragma once

#include <filesystem>

namespace contentgen {

class FontRegistry;

// Frames of the title's waving ribbon, "pita_00" on.
inline constexpr int kRibbonFrames = 8;

// The title screen's atlas "MainMenuScreen" (title, shield, swords, ribbon frames, flag
// buttons, music and sound switches, the maker's logo) and "MainMenuScreen_BG.jpg".
[[nodiscard]] bool writeMainMenuArt(const std::filesystem::path& graphicDir, double scale, const FontRegistry& fonts);

}  // namespace contentgen
