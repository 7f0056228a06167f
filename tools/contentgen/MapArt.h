#pragma once

#include <filesystem>

namespace contentgen {

class FontRegistry;

// Where the level map puts its scenes, in the map layer's units (the map picture is drawn
// so that its own pixels line up with these): the dots, their labels and the path pieces.
namespace mapgeo {
inline constexpr int kScenes = 15;
inline constexpr double kDotX[kScenes] = {495, 485, 488, 410, 605, 405, 348, 560, 340, 350, 490, 685, 642, 580, 670};
inline constexpr double kDotY[kScenes] = {475, 355, 225, 233, 305, 165, 230, 247, 195, 280, 118, 420, 130, 175, 220};
inline constexpr double kTextX[kScenes] = {480, 485, 488, 420, 613, 405, 345, 560, 345, 350, 490, 685, 590, 580, 670};
inline constexpr double kTextY[kScenes] = {515, 400, 195, 268, 352, 200, 255, 275, 160, 315, 145, 460, 130, 210, 185};
inline constexpr double kQuadX[kScenes - 1] = {513, 486, 409, 603, 404, 342, 559, 341, 353, 488, 513, 602, 578, 671};
inline constexpr double kQuadY[kScenes - 1] = {359, 248, 257, 312, 180, 239, 254, 180, 296, 130, 255, 132, 227, 245};
// The map picture: 1024 by 600 units centred on (512, 300), so its pixels are layer units.
inline constexpr double kMapWidth = 1024, kMapHeight = 600;
// The final view of the opening: the layer's offset and scale, and the rollers' x.
inline constexpr double kViewX = -150, kViewY = -250, kViewScale = 1.35;
inline constexpr double kRollerLeft = 150, kRollerRight = 870;
// Portrait ids of the speakers of the trade table and the quest table (and the fallback
// portraits of any other name: 16, and 9 for the quest column).
inline constexpr int kPortraits[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24};
}  // namespace mapgeo

// The level map's atlas "LevelSelectScreen" (map picture, rollers, dots, path pieces, HUD
// buttons, the scene window's pictures and mode badges, the trader's portraits) and its
// background "LevelSelectScreen_BG.jpg", 1024 by 768 units, into graphicDir.
[[nodiscard]] bool writeLevelMapArt(const std::filesystem::path& graphicDir, double scale, const FontRegistry& fonts);

}  // namespace contentgen
