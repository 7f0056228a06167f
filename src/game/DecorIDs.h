#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace rt {
class XmlDocument;
}

namespace game {

// The decor catalogue of the throne room: fifteen categories of three options each, their
// stems (the names of their pictures and layout images), which of them the room draws as a
// mirrored pair and which stand in a default form before one is owned. An option o (1 to 3)
// of a category is the bit 1 << (3 - o) of the per-category masks of the profile, so 7 is a
// complete category. Pure tables and rules; only metRequirement reads the profile.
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
    static constexpr int OPTIONS = 3;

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

    // Coin categories are bought outright; the others are bought as a blueprint and built.
    static bool toPurchase(int id);
    // The stems the shop previews twice, the second mirrored ("curtain", "rug").
    static bool hasPairShopItem(std::string_view stem);
    // The shop's preview point (top-left corner) and scale of a category.
    static float getX(int id);
    static float getY(int id);
    static float getDecorScaleX(int id);
    static float getDecorScaleY(int id) { return getDecorScaleX(id); }
    // The x of the mirrored shop preview.
    static float getSecondPairX(std::string_view stem);
    // How a blueprint category's picture sits on its window's preview point.
    static int previewOffsetX(int id);
    static int previewOffsetY(int id);
    static float previewScale(int id);
    static float previewOffsetXSecond(int) { return 0; }

    // Whether the unlock rule of option 1 to 3 holds for the current profile now; the first
    // debug profile meets every rule. Ids outside 0 to 14 never do.
    static bool metRequirement(int id, int option);
    // The count of acquired options a category's counted rule waits for (6, 12, 20, 30); 0
    // for a category without one.
    static int getRequirement(int id);

    // One option's row of the catalogue table (the Decor element at category * 3 + option - 1).
    struct Row {
        std::string title;         // Category: "Wallpaper 1"
        std::string text;          // the description
        std::string requirements;  // the unlock rule in words
        std::string effect;        // "None" or the effect's text
        int price = 0, wood = 0, nail = 0, stone = 0;
    };
    // The row, or nullopt with the reason in *why when it is missing or its price or a
    // material is not a whole number of zero or more.
    static std::optional<Row> readRow(const rt::XmlDocument& catalogue, int category, int option,
                                      std::string* why = nullptr);

    // The stems, by category id.
    static const std::array<std::string, TOTAL_CATEGORIES> decorNames;
    // The stems drawn as a mirrored pair ("<stem>Pair1" and "<stem>Pair2").
    static bool hasPairDecorItem(std::string_view stem);
    static bool hasDefault(int id);
    // "Desk", "Royal Rug"...; "Invalid" outside 0 to 14.
    static std::string getDecorNameByID(int id);
    // The default pieces' centres (pillar and rug; 0 for the others).
    static int getDefaultX(int id);
    static int getDefaultY(int id);
    static int getDefaultSecondX(int id);
    // The scale of a piece in the room.
    static float getDecorItemScaleX(int id) { return 1; }
    static float getDecorItemScaleY(int id) { return 1; }
    // Option o (1 to 3) as a bit of a category's mask: 4, 2, 1.
    static constexpr int optionBit(int option) { return 1 << (3 - option); }
};

}  // namespace game
