/*
 * Turns one row of the reward table into a Row, and from that Row makes the letter's text, its
 * line count and the payment. row must come first, and its result is passed unchanged to the
 * others. Whether a value is set, not whether it is above zero, decides if it is shown, counted
 * and paid, so lines, lineCount and grant have to test the same conditions.
 */
#include "game/windows/DecorScreen/LevelReward.h"

#include "game/Achievement.h"
#include "game/LanguageClass.h"
#include "game/QuestID.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "runtime/core/Numbers.h"
#include "runtime/xml/XmlDocument.h"

#include <algorithm>

namespace game {

namespace {

constexpr int kMagnifier = 2, kBinocular = 3, kMagnet = 4;  // WInventory's hint ids

// Keeps "nothing" apart from zero: an element with the text "0" gives a set value, and lines then
// prints a "+0" line for it.
std::optional<int> field(const rt::XmlElement& row, const char* name) {
    const std::string text = row.childText(name);
    if (text.empty()) return std::nullopt;
    return rt::numbers::contentInt(text, "Level_Reward.xml", name, 0);
}

std::string plus(int n, std::string_view key) { return "+" + std::to_string(n) + " " + LanguageClass::Loc(key) + "\n"; }

}  // namespace

std::optional<LevelReward::Row> LevelReward::row(const rt::XmlDocument* table, int level) {
    // Levels below 1 leave before the casts, where a negative number would become a huge index.
    // Level 1 reads rows[0], and a level equal to the row count reads the last row.
    if (!table || level < 1) return std::nullopt;
    const auto rows = table->root().children("TipsAndFacts");
    if (static_cast<std::size_t>(level) > rows.size()) return std::nullopt;
    const rt::XmlElement& e = rows[static_cast<std::size_t>(level - 1)];
    Row r;
    r.coins = field(e, "Coins");
    r.woods = field(e, "Woods");
    r.nails = field(e, "Nails");
    r.stones = field(e, "Stones");
    r.basicHint = field(e, "Basic_Hint");
    r.secondHint = field(e, "Second_Hint");
    r.thirdHint = field(e, "Third_Hint");
    r.energyBar = field(e, "Energy_Bar");
    r.unlockedItem = e.childText("Unlocked_Item");
    return r;
}

std::string LevelReward::lines(const Row& r) {
    std::string out;
    if (!r.unlockedItem.empty()) out += LanguageClass::Loc("unlocked_hint") + " \n" + r.unlockedItem + "\n";
    if (r.coins) out += plus(*r.coins, "coins_text");
    if (r.hasMaterials()) out += plus(*r.woods, "Materials");
    if (r.basicHint) out += plus(*r.basicHint, "Magnifier");
    if (r.secondHint) out += plus(*r.secondHint, "Binocular");
    if (r.thirdHint) out += plus(*r.thirdHint, "Magnet");
    if (r.energyBar) out += plus(*r.energyBar, "Max Energy");
    // Runs over the finished text, so underscores in the item's name and in the localised words
    // are replaced as well.
    std::replace(out.begin(), out.end(), '_', ' ');
    return out;
}

// Must follow lines: a row with an unlocked item, coins and full materials gives 2 + 1 + 1 = 4.
int LevelReward::lineCount(const Row& r) {
    int n = r.unlockedItem.empty() ? 0 : 2;
    for (const auto* v : {&r.coins, &r.basicHint, &r.secondHint, &r.thirdHint, &r.energyBar})
        if (*v) ++n;
    return n + (r.hasMaterials() ? 1 : 0);
}

void LevelReward::grant(const Row& r) {
    auto& p = TPlayerData::state();
    if (r.coins) {
        TGlobalClass::setTotalCoins(*r.coins);
        Achievement::addValue(Achievement::BANKER, *r.coins);
        TGlobalClass::changeQuestCounter(QuestID::MONEY_EARNED, *r.coins);
    }
    // This test is what allows the three values to be dereferenced; with one of them unset no
    // material is paid.
    if (r.hasMaterials()) {
        p.totalBrick += *r.stones;
        p.totalLumber += *r.woods;
        p.totalNail += *r.nails;
        Achievement::addValue(Achievement::HARVESTER, *r.stones + *r.woods + *r.nails);
    }
    const std::pair<const std::optional<int>*, int> hints[] = {
        {&r.basicHint, kMagnifier}, {&r.secondHint, kBinocular}, {&r.thirdHint, kMagnet}};
    // n points to an optional, so *n asks whether the hint is set and **n is its amount.
    for (const auto& [n, slot] : hints)
        if (*n) TGlobalClass::countAt(p.currentAmulet, slot) += **n;
    if (r.energyBar) {
        // Both rise by the same amount, so the missing energy stays equal: 40 of 50 with a reward
        // of 10 becomes 50 of 60.
        p.maxEnergy += *r.energyBar;
        p.accumulatedEnergy += *r.energyBar;
    }
    TPlayerData::save();
}

}  // namespace game
