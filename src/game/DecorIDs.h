#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace game {

// The decor categories of the throne room. An option o (1 to 3) of a category is the bit
// 1 << (3 - o) of the per-category masks of the profile, so 7 is a complete category.
struct DecorIDs {
    static constexpr int WALLPAPER = 0;
    static constexpr int FLOWER_POT = 1;
    static constexpr int DESK = 2;
    static constexpr int FLAG = 3;
    static constexpr int FENCE = 4;
    static constexpr int ROOM_DIVIDER = 5;
    static constexpr int STANDING_CANDLE = 6;
    static constexpr int WALL_TORCH = 7;
    static constexpr int DOORWAY_FRAME = 8;
    static constexpr int CURTAIN = 9;
    static constexpr int CHANDELIER = 10;
    static constexpr int ROYAL_RUG = 11;
    static constexpr int PILLAR = 12;
    static constexpr int THRONE = 13;
    static constexpr int KNIGHT = 14;

    static constexpr int TOTAL_CATEGORIES = 15;
    // The length of the profile's per-category lists (slots 15 to 19 stay unused).
    static constexpr int TOTAL_DECOR_ITEM = 20;
    static constexpr int ALL_OPTIONS = 7;

    // The category a constant's name names (as the quest table writes them), none when unknown.
    static std::optional<int> byName(std::string_view name) {
        constexpr std::array<std::string_view, TOTAL_CATEGORIES> names{
            "WALLPAPER",    "FLOWER_POT",      "DESK",       "FLAG",          "FENCE",
            "ROOM_DIVIDER", "STANDING_CANDLE", "WALL_TORCH", "DOORWAY_FRAME", "CURTAIN",
            "CHANDELIER",   "ROYAL_RUG",       "PILLAR",     "THRONE",        "KNIGHT"};
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int>(i);
        return std::nullopt;
    }
};

}  // namespace game
