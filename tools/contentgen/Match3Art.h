#pragma once

#include <filesystem>

namespace contentgen {

// The match-3 screen's art, per texture size: the atlas "Match3Screen" (the six jewels
// "item1".."item6", six flowers, the three materials, the power-ups, the two webs, the ice
// overlay and the frame runs "bomb/0000".., "dynamite/0000".., "match 3/0000"..), the
// background "Match3Screen_BG" (a hall with the board's inlaid frame at (340, 20)), and the
// web burst "particle/ice_ps.xml" with its texture "web_ps_tex.png".
[[nodiscard]] bool writeMatch3Art(const std::filesystem::path& graphicDir, double scale);

}  // namespace contentgen
