#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rt {
class XmlDocument;
}

namespace game {

// The reward of one player level, read from the level reward table (one row per level from
// level 1, found by position), its lines for the level-up letter, and its payment. Plain
// rules: the window draws the lines, this class decides them.
class LevelReward {
public:
    // A row as the table holds it: an empty or missing element is nullopt (nothing of that
    // kind), any other text is its integer (a text that is no number gives 0).
    struct Row {
        std::optional<int> coins, woods, nails, stones, basicHint, secondHint, thirdHint, energyBar;
        std::string unlockedItem;
        // Materials are granted and shown only when all three are set.
        bool hasMaterials() const { return woods && nails && stones; }
        bool operator==(const Row&) const = default;
    };

    // The row of level (1-based); nullopt when the table has none.
    static std::optional<Row> row(const rt::XmlDocument* table, int level);
    // The reward lines, each ended by "\n", before the icons: the unlocked hint (two lines),
    // coins, materials, the three hints, the energy cap; "_" read as a blank.
    static std::string lines(const Row& row);
    // How many lines of the letter the reward takes (the unlocked hint counts 2).
    static int lineCount(const Row& row);
    // Pays the row into the profile (coins with their achievement and quest counters,
    // materials, hints, the energy cap and as much energy) and saves it.
    static void grant(const Row& row);
};

}  // namespace game
