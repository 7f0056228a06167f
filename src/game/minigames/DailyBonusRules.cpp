/*
 * Turns a player level into three different prizes and their captions. drawBoxes() calls
 * getPrize() for each box, which takes a code from the table of the level's band, by an even draw
 * up to level 10 and through getPrizeChances() above it, then splits the code and keeps or doubles
 * its value. Each getPrize() makes two random draws, first the code and then the multiplier, and a
 * rejected prize costs two more, which matters to scripted draws.
 */
#include "game/minigames/DailyBonusRules.h"

#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "runtime/core/Strings.h"

#include <charconv>

namespace game {

const std::array<std::string_view, 4> DailyBonusRules::prizeAr{"C_50", "E_10", "M_20", "H1_1"};
const std::vector<std::string_view> DailyBonusRules::prizeList1{"C_150", "C_300", "E_50", "E_80",
                                                                "M_30",  "H1_5",  "H2_1"};
// Weights pair with prizeList1 by index, so a code added there needs its weight here, and the
// total must stay 200.
const std::vector<int> DailyBonusRules::prizeChance1{40, 30, 40, 20, 30, 30, 10};
const std::vector<std::string_view> DailyBonusRules::prizeList2{"C_200", "C_500", "E_80", "E_100", "M_30",
                                                                "M_60",  "H1_5",  "H2_1", "H3_1"};
const std::vector<int> DailyBonusRules::prizeChance2{40, 20, 30, 20, 30, 20, 30, 5, 5};
const std::vector<std::string_view> DailyBonusRules::prizeList3{
    "C_250", "C_600", "C_1500", "E_50", "E_100", "E_150", "M_30", "M_60", "M_80", "H1_5", "H1_10", "H2_1", "H3_1"};
const std::vector<int> DailyBonusRules::prizeChance3{34, 20, 4, 34, 20, 4, 34, 20, 4, 8, 4, 7, 7};

// Level 9 shows 4 kinds, level 10 shows 5 and level 20 shows 6.
int DailyBonusRules::iconCount(int level) { return 4 + (level >= 10 ? 1 : 0) + (level >= 20 ? 1 : 0); }

std::string_view DailyBonusRules::getPrizeChances(int level) {
    const auto& list = level > 30 ? prizeList3 : level > 20 ? prizeList2 : prizeList1;
    const auto& weights = level > 30 ? prizeChance3 : level > 20 ? prizeChance2 : prizeChance1;
    // At level 15 a draw of 75 passes the first weight (75 - 40 = 35) and the second (35 - 30 =
    // 5), then stops because 5 is not above 40, which yields E_50.
    int r = TGlobalClass::RandomRange(0, 200);
    std::size_t i = 0;
    // The weights add up to 200, so the walk ends inside the list.
    while (i + 1 < list.size() && r > weights[i]) r -= weights[i++];
    return list[i];
}

DailyBonusRules::Prize DailyBonusRules::getPrize(int level) {
    const std::string_view code =
        level <= 10 ? prizeAr[static_cast<std::size_t>(TGlobalClass::RandomRange(0, 3))] : getPrizeChances(level);
    // M_20 splits into kind M and digits 20, so the amount becomes 20 or 40. The digits are parsed
    // with an explicit end, as a string_view promises no terminator.
    const auto cut = code.find('_');
    const std::string_view kind = code.substr(0, cut);
    int value = 0;
    const std::string_view digits = code.substr(cut + 1);
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    Prize p;
    p.amount = value * TGlobalClass::RandomRange(1, 2);
    p.key = kind == "C"    ? "coins"
            : kind == "E"  ? "exp"
            : kind == "M"  ? "materials"
            : kind == "H1" ? "hint1"
            : kind == "H2" ? "hint2"
                           : "hint3";
    return p;
}

std::array<DailyBonusRules::Prize, 3> DailyBonusRules::drawBoxes(int level) {
    std::array<Prize, 3> boxes;
    boxes[0] = getPrize(level);
    // Equality covers both key and amount, so 50 coins and 100 coins may stand side by side.
    do boxes[1] = getPrize(level);
    while (boxes[1] == boxes[0]);
    do boxes[2] = getPrize(level);
    while (boxes[2] == boxes[0] || boxes[2] == boxes[1]);
    return boxes;
}

std::string DailyBonusRules::boxText(const Prize& p) {
    const std::string n = std::to_string(p.amount) + " ";
    if (p.key == "coins") return n + LanguageClass::Loc("coins_text");
    if (p.key == "exp") return n + LanguageClass::Loc("exp");
    if (p.key == "materials") return n + rt::toLower(LanguageClass::Loc("Materials"));
    if (p.key == "hint1") return n + rt::toLower(LanguageClass::Loc("Magnifier"));
    if (p.key == "hint2") return n + rt::toLower(LanguageClass::Loc("Binocular"));
    return n + rt::toLower(LanguageClass::Loc("Magnet"));
}

}  // namespace game
