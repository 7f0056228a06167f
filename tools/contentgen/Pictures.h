#pragma once

#include <filesystem>

namespace contentgen {

class FontRegistry;

// The single pictures the shell loads: the gate, the button shimmer, the stand-in for the
// logo clip (per texture size), and the desktop splash pictures of the branding folder.
[[nodiscard]] bool writeGate(const std::filesystem::path& graphicDir, double scale);
[[nodiscard]] bool writeShimmer(const std::filesystem::path& graphicDir, double scale);
[[nodiscard]] bool writeLogo(const std::filesystem::path& graphicDir, double scale, const FontRegistry& fonts);
// The trader's letter on the level map: parchment, 657 by 417 units.
[[nodiscard]] bool writeLetter(const std::filesystem::path& graphicDir, double scale);
[[nodiscard]] bool writeBranding(const std::filesystem::path& brandingDir, const FontRegistry& fonts);

}  // namespace contentgen
