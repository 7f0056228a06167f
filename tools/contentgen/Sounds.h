#pragma once

#include <filesystem>

namespace contentgen {

// Every music piece and effect the game plays, as short synthesised WAV files named after
// the sound (the game registers each file under its name without the extension).
[[nodiscard]] bool writeSounds(const std::filesystem::path& soundsDir);

}  // namespace contentgen
