#pragma once

#include <filesystem>

namespace contentgen {

// The particle emitters of the level map, under graphicDir/particle: "star_ps.xml" with
// "star_ps_tex.png", the sparkle trail of the energy pickups and the scene window's Play
// flight, and "congrats_particle.xml" with "congrats_texture.png", the level-up window's
// confetti. Textures are white, so the emitters' colours tint them; the configurations use
// the particle format of docs/formats.md (stage units, the same file for both sizes).
[[nodiscard]] bool writeMenuParticles(const std::filesystem::path& graphicDir, double scale);

}  // namespace contentgen
