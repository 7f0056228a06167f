#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace contentgen {

// The file stems of the fifteen hidden-object scenes, by scene id (as the hidden-object
// screen names them, blanks and capitals included).
const std::vector<std::string>& sceneStems();

// Writes, for both texture sizes, every scene's background ho/<stem>_BG.jpg and its packs
// A, B and C: the item atlas ho/<stem>_<pack>.png + .xml and the item layout
// ho/<stem>_data_<pack>.xml. The same seed gives the same files. Scenes are drawn in
// parallel; the emoji font must be loaded first (Emoji::load).
[[nodiscard]] bool writeScenes(const std::filesystem::path& dataDir, std::uint64_t seed);

// Composes background and layout of generated packs into stage-sized screenshots (the left
// panel, the background at x 200, the layers in file order as a story level shows them), one
// PNG per (scene, pack) into outDir. For looking at, not for the game.
[[nodiscard]] bool writeSceneShots(const std::filesystem::path& dataDir, const std::filesystem::path& outDir,
                                   const std::vector<std::pair<int, char>>& shots);

}  // namespace contentgen
