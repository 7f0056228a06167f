#pragma once

#include <filesystem>

namespace contentgen {

class FontRegistry;

// Pictures of the title screen, the level map (its final view and the unrolled overview)
// and the achievements screen as they look once their interface has slid in: each built
// from its layout file in data/UI, its atlas, its background and the window atlas of
// dataDir, with the screen's own pieces placed where the screen puts them. Written as
// <Class>.png into outDir; the scene window over the map as WLevelInfo.png. For looking at the content, not for the
// game.
[[nodiscard]] bool writeLayoutShots(const std::filesystem::path& dataDir, const FontRegistry& fonts,
                                    const std::filesystem::path& outDir);

}  // namespace contentgen
