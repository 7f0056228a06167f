#pragma once

#include <filesystem>

namespace contentgen {

class FontRegistry;

// Draws every bitmap font of the font mapping from its vector source: white glyphs (tinted
// by the text colour at run time) with a dark outline, icon glyphs in colour, one page
// picture beside a text .fnt descriptor.
[[nodiscard]] bool writeBitmapFonts(const std::filesystem::path& dataDir, const FontRegistry& fonts);

}  // namespace contentgen
