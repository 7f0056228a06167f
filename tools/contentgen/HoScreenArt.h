#pragma once

#include <filesystem>

namespace contentgen {

// What every hidden-object play loads besides its scene: the screen's atlas
// "HiddenObjectScreen" (left panel, hint, pause, sound and music buttons, the bar timer,
// the slot frame, the penalty, magnet and binoculars pictures, the lens frame), the
// collection-item atlas "items", and the hint and circle particle textures. Per texture size;
// the night search's spot data/graphic/oval.png is written once, beside the size folders.
[[nodiscard]] bool writeHoScreenArt(const std::filesystem::path& graphicDir, double scale,
                                    const std::filesystem::path& dataDir);

}  // namespace contentgen
