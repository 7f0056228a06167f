#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The mystery box's prize tables and draws, apart from its display. Every draw goes through
// TGlobalClass::RandomRange, so scripts can lay the boxes' contents.
class DailyBonusRules {
public:
    // Codes are a kind and a value: C coins, E experience, M materials (that many of each),
    // H1 magnifiers, H2 binoculars, H3 magnets.
    static const std::array<std::string_view, 4> prizeAr;  // level 10 and below, 1 in 4 each
    static const std::vector<std::string_view> prizeList1, prizeList2, prizeList3;
    static const std::vector<int> prizeChance1, prizeChance2, prizeChance3;

    // A prize: one key ("coins", "exp", "materials", "hint1", "hint2", "hint3") and its amount.
    struct Prize {
        std::string key;
        int amount = 0;
        bool operator==(const Prize&) const = default;
    };

    // How many prize kinds the row of icons shows at a player level.
    static int iconCount(int level);
    // One weighted code for levels above 10: RandomRange(0, 200) walked over the weights.
    static std::string_view getPrizeChances(int level);
    // One prize for the level: its code, the value times RandomRange(1, 2).
    static Prize getPrize(int level);
    // The three boxes' prizes, box 1 drawn again while it equals box 0 and box 2 while it
    // equals either, so the three always differ.
    static std::array<Prize, 3> drawBoxes(int level);
    // The text under an opened box ("100 money", "20 materials", ...).
    static std::string boxText(const Prize& prize);
};

}  // namespace game
