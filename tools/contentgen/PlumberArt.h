#pragma once

#include <filesystem>

namespace contentgen {

// The fireworks screen's art: its atlas "PlumberScreen" (the rope pieces of five kinds in five
// colours, each drawn at its first step, the cell square, the spark, five rockets and their
// stand), its night background "PlumberScreen_BG" and the fire emitter "particle/plumber_fire.xml".
[[nodiscard]] bool writePlumberArt(const std::filesystem::path& graphicDir, double scale);

}  // namespace contentgen
