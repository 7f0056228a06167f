#pragma once

#include <filesystem>

namespace contentgen {

// The particle textures of the level map's emitters, under graphicDir/particle: the
// sparkle of the energy and scene-window flights ("star_ps_tex.png") and the confetti of
// the level-up window ("congrats_texture.png"). White, so the emitters' colours tint them.
[[nodiscard]] bool writeMenuParticles(const std::filesystem::path& graphicDir, double scale);

}  // namespace contentgen
