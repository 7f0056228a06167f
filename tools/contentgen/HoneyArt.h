#pragma once

#include <filesystem>

namespace contentgen {

// The honey game's board atlas "Match3HexScreen": the honey and the six flowers, the
// selection ring, the wooden overlay, the chain arrow, the honeycomb background cells (inner
// and edge pieces) and the clear burst frames "match_effect/0000".., plus the leaf particle
// texture "particle/leaf_ps_tex.png" and its emitter "particle/ice_ps.xml". The inner cells
// are flat-topped hexagons that tile at the board's pitch of 58 by 67.5.
[[nodiscard]] bool writeHoneyArt(const std::filesystem::path& graphicDir, double scale);

// The hexagon's size in units: the column pitch is three quarters of its width.
inline constexpr double kHexWidth = 58.0 / 0.75;
inline constexpr double kHexHeight = 67.5;
inline constexpr int kMatchEffectFrames = 12;

}  // namespace contentgen
