#pragma once

#include <filesystem>

namespace contentgen {

class FontRegistry;

// A contact sheet of the generated content as it lies in dataDir: sample windows put
// together from the window atlas, text in every font of the mapping, the atlas page, the
// gate, the logo and the speakers. For looking at, not for the game.
[[nodiscard]] bool writePreview(const std::filesystem::path& dataDir, const FontRegistry& fonts,
                                const std::filesystem::path& out);

}  // namespace contentgen
