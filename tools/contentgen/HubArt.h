#pragma once

#include <filesystem>

namespace contentgen {

class FontRegistry;

// The throne room: its atlas "DecorScreen" (every decor option and default, the flame, the
// blueprint and "!" marks, the counter icons and every hub button with the grey faces of the
// timed ones), the wallpapers decor_bg/wallpaper_default and _1 to _3 (1024 by 600 jpg),
// decor/light_effect, decor/letter and the dust emitter particle/dust, into graphicDir.
// Each option is drawn to stand on its centre of data/DecorPos.xml, so the pieces meet the
// floor, the wall and each other as one room.
[[nodiscard]] bool writeHubArt(const std::filesystem::path& graphicDir, double scale, const FontRegistry& fonts);

}  // namespace contentgen
