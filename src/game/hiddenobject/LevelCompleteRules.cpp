/*
 * Turns a finished story play into mastery progress, star-bar shares, a money summary and a
 * reward. masteryScore gives the thresholds that addStats and both fill functions must share, and
 * the startStars returned by addStats, with the score from before the play, is what the fills
 * expect. A reward index from randomDropItem can pass through fixedReward and then goes to reward,
 * where 0 to 5 stand for scene items that dropName picks out of the scene's list.
 */
#include "game/hiddenobject/LevelCompleteRules.h"

#include "game/TGlobalClass.h"
#include "runtime/core/Strings.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace game {

namespace {

template <std::size_t N>
int firstReaching(const std::array<int, N>& weights, int r) {
    // Walks the running total of the weights: with 30, 15, 8 and so on, a draw of 50 passes 30 and
    // 45 and stops at 53, index 2. Both chance tables add up to 100, the highest draw.
    int sum = 0;
    for (std::size_t k = 0; k < N; ++k) {
        sum += weights[k];
        if (sum >= r) return static_cast<int>(k);
    }
    return static_cast<int>(N) - 1;
}

constexpr LevelCompleteRules::Thresholds kBase{100, 250, 500, 1000, 2000};

// The score at which star i starts to fill; the first star starts from 0.
int below(const LevelCompleteRules::Thresholds& t, int i) { return i > 0 ? t[static_cast<std::size_t>(i - 1)] : 0; }

}  // namespace

LevelCompleteRules::Thresholds LevelCompleteRules::masteryScore(int scene) {
    Thresholds t{};
    // Scene 2 gets 250, 550, 950, 1600 and 2750.
    for (std::size_t k = 0; k < t.size(); ++k) t[k] = kBase[k] + scene * static_cast<int>(k + 1) * 75;
    return t;
}

int LevelCompleteRules::starsOf(int score, const Thresholds& t) {
    // Relies on rising thresholds, as the first one not reached ends the count.
    for (int i = 0; i < kStars; ++i)
        if (score < t[static_cast<std::size_t>(i)]) return i;
    return kStars;
}

LevelCompleteRules::MasteryResult LevelCompleteRules::addStats(const Mastery& before, const Thresholds& t, int money,
                                                               int totalScore) {
    MasteryResult r;
    r.after = before;
    // Stars are worked out from the score, not from the stored count, so a stored count that
    // disagrees is replaced below.
    const int i = starsOf(before.score, t);
    r.startStars = i;
    Mastery& a = r.after;
    // Scores stay far below the int range; a broken save's huge score stops at the top.
    a.score = static_cast<int>(std::min<long long>(static_cast<long long>(before.score) + std::max(money, 0), INT_MAX));
    if (a.best <= 0 || a.best < totalScore) a.best = totalScore;
    // The mode rotation of the stars stored before the play.
    const int row = MODE_ROW_LENGTH[static_cast<std::size_t>(std::clamp(before.stars, 0, kStars))];
    // Moves on to the next mode and wraps at the row's end: with 0 stars the row has 3 entries, so
    // 2 goes to 0.
    a.lastPlayedMode = before.lastPlayedMode + 1;
    if (a.lastPlayedMode >= row) a.lastPlayedMode = 0;
    int stars = i;
    // Money beyond the threshold is dropped. In scene 0 a score of 200 plus 400 money is held at
    // 250 and gives the second star, not the third. The mode restarts at 0 because the new star
    // count has its own row.
    if (i < kStars && a.score >= t[static_cast<std::size_t>(i)]) {
        a.score = t[static_cast<std::size_t>(i)];
        stars = i + 1;
        a.lastPlayedMode = 0;
    }
    r.starGained = stars != before.stars;
    a.stars = stars;
    return r;
}

double LevelCompleteRules::fillBefore(int pastScore, int startStars, const Thresholds& t) {
    // With all stars earned there is no next threshold, and t[startStars] would lie past the end
    // of the array.
    if (startStars >= kStars) return 1;
    const int lo = below(t, startStars), hi = t[static_cast<std::size_t>(startStars)];
    return std::clamp(static_cast<double>(pastScore - lo) / (hi - lo), 0.0, 1.0);
}

double LevelCompleteRules::fillAdded(int pastScore, int money, int startStars, const Thresholds& t) {
    if (startStars >= kStars) return 0;
    const int lo = below(t, startStars), hi = t[static_cast<std::size_t>(startStars)];
    const long long reach = static_cast<long long>(pastScore) + std::max(money, 0);
    // Stops at the threshold, as addStats does, so the two shares together never pass 1. In scene
    // 0, 175 points with one star fill 75 / 150 = 0.5, and 200 money adds the remaining 0.5 rather
    // than 1.33.
    const double added = reach >= hi ? hi - pastScore : std::max(money, 0);
    return std::clamp(added / (hi - lo), 0.0, 1.0);
}

std::string LevelCompleteRules::summaryText(const Summary& d, int money, int totalCoins,
                                            const std::function<std::string(std::string_view)>& loc) {
    auto n = [](int v) { return std::to_string(v); };
    std::string s;
    // money already contains the coins' part but not the time bonus, so the coins are taken off
    // here and the bonus is added in the earned line. 300 money with 50 from coins and a bonus of
    // 20 shows 250, 50, 20 and 320.
    s += loc("items_found") + n(d.itemsFound) + " / " + n(d.totalItems) + " = $ " + n(money - d.coinsFromItem) + "\n";
    s += loc("coins_found") + n(d.coinsFound) + " / " + n(d.totalCoinsScattered) + " = $ " + n(d.coinsFromItem) + "\n";
    s += loc("time_bonus") + "   = " + loc("dollar") + " " + n(d.timeBonus) + "\n";
    s += "\t" + std::string(20, '-') + " \n";
    s += loc("coins_earned") + loc("dollar") + " " + n(money + d.timeBonus) + "\n";
    s += loc("total_coins") + loc("dollar") + " " + n(totalCoins);
    return s;
}

LevelCompleteRules::Reward LevelCompleteRules::reward(int index) {
    struct Row {
        RewardKind kind;
        int amount;
        const char* unit;
        const char* picture;
    };
    static constexpr Row rows[] = {
        {RewardKind::Coins, 50, "money", "coins"},
        {RewardKind::Coins, 100, "money", "coins"},
        {RewardKind::Coins, 250, "money", "coins"},
        {RewardKind::Coins, 500, "money", "coins"},
        {RewardKind::Gems, 1, "gem", "gems"},
        {RewardKind::Gems, 2, "gem", "gems"},
        {RewardKind::Gems, 3, "gem", "gems"},
        {RewardKind::Energy, 5, "energy", "full_potion"},
        {RewardKind::Energy, 10, "energy", "full_potion"},
        {RewardKind::Energy, 20, "energy", "full_potion"},
    };
    Reward r;
    // Indexes outside the table keep the defaults: one item, with words and picture left empty for
    // the caller to fill.
    if (index < 6 || index > 15) {
        r.countText = "x1";
        return r;
    }
    // The rows must stay in the order of indexes 6 to 15, since randomDropItem and fixedReward
    // return bare numbers: 13 is row 7, 5 energy.
    const Row& row = rows[index - 6];
    r.kind = row.kind;
    r.amount = row.amount;
    r.countText = "x" + std::to_string(row.amount);
    r.words = "+" + std::to_string(row.amount) + " " + row.unit;
    r.picture = row.picture;
    return r;
}

int LevelCompleteRules::randomDropItem(int stars, bool clover) {
    const int limit = clover ? 50 : 40;
    // The draw includes both ends, so an item comes up in 41 of 101 cases, or 51 with the clover.
    const bool item = TGlobalClass::RandomRange(0, 100) <= limit;
    if (item) {
        if (stars <= 0) return TGlobalClass::RandomRange(0, 1) == 0 ? 0 : 4;
        int index = firstReaching(itemChance, TGlobalClass::RandomRange(0, 100));
        // Below 3 stars the rarer items are moved down by up to two places, so 3 becomes 1, 2 or
        // 3.
        if (stars < 3 && (index == 2 || index == 3)) index -= TGlobalClass::RandomRange(0, 2);
        return index;
    }
    if (stars <= 0) return TGlobalClass::RandomRange(0, 1) == 0 ? 6 : 13;
    int j = firstReaching(otherChance, TGlobalClass::RandomRange(0, 100));
    // The same softening for the larger rewards: j = 6, 3 gems, becomes 4, 5 or 6, which is 1, 2
    // or 3 gems. Adding 6 afterwards turns j into a reward index.
    if (stars < 3 && (j == 3 || j == 5 || j == 6 || j == 9)) j -= TGlobalClass::RandomRange(0, 2);
    return j + 6;
}

int LevelCompleteRules::fixedReward(int storyLevel, int drawn) {
    switch (storyLevel) {
        case 2: return 6;
        case 3: return 13;
        case 4: return 0;
        default: return drawn;
    }
}

std::string LevelCompleteRules::dropName(std::string_view itemDrop, int k) {
    if (k < 0) return {};
    std::size_t start = 0;
    // Skips k commas; a list with fewer has no such item. From "Glass Ball, Old Key", k = 1 starts
    // at the blank after the comma, which the trim removes.
    for (int i = 0; i < k; ++i) {
        start = itemDrop.find(',', start);
        if (start == std::string_view::npos) return {};
        ++start;
    }
    const std::size_t end = itemDrop.find(',', start);
    std::string_view name =
        itemDrop.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    return std::string(rt::trim(name));
}

std::string LevelCompleteRules::pictureName(std::string_view item) {
    std::string s = rt::toLower(item);
    if (auto sp = s.find(' '); sp != std::string::npos) s[sp] = '_';
    return s;
}

}  // namespace game
