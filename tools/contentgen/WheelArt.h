#pragma once

#include <filesystem>

namespace contentgen {

class Atlas;
class FontRegistry;

// The lucky wheel's atlas "spinthewheel": the wheel (18 slots 20 degrees apart clockwise
// from the top, slot i drawn for the prize of slot i), the two sirens and their light, the
// legend's dots, the jackpot sign in its three faces and the ring's small light.
[[nodiscard]] bool writeWheelArt(const std::filesystem::path& graphicDir, double scale, const FontRegistry& fonts);

// The mystery box's pieces in the throne room's atlas: the prize tile "item_bg", the boxes
// "close_box" and "open_box" and the three hint icons.
void addMysteryBoxArt(Atlas& roomAtlas);

}  // namespace contentgen
