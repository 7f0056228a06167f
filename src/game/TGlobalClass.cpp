/*
 * Keeps one shared State and changes the player's coin, gem, item and amulet counts, which live in
 * TPlayerData. Changes go through changeCount, which applies an amount in full or not at all, and
 * names are turned into ids before a list is touched. Draws made through RandomRange can be
 * answered from a scripted queue, which makes getRandomIndex repeatable too. The remaining helpers
 * format text and map speaker names to character ids.
 */
#include "game/TGlobalClass.h"

#include <algorithm>

#include "game/TPlayerData.h"
#include "game/items/ItemRules.h"
#include "runtime/core/Random.h"
#include "runtime/core/Strings.h"

#include <climits>
#include <cstdint>
#include <stdexcept>
#include <utility>

// The game-wide state, the coin, gem and item counts and the item names. The level rules
// are in TGlobalClassRules.cpp, the text animations in TGlobalClassText.cpp.

namespace game {

namespace {

// The amulet ids (WInventory's constants), in id order.
constexpr std::array<std::string_view, TPlayerData::kAmulets> kAmuletNames{
    "ENERGY_DRINK", "DOUBLE_COINS", "MAGNIFIER_HINT", "BINOCULAR_HINT", "MAGNET_HINT", "MOVES_CARD",
    "LUCKY_DROP",   "EXP_STAR",     "ENERGY_REFILL",  "POCKET_WATCH",   "SNOWFLAKE",   "SEARCHLIGHT"};

// Speaker names of the content files and their character ids (HOCustomer's constants).
constexpr int kWilly = 16;
// Names are compared exactly, case included, which is why spelling variants have rows of their own
// and several names share an id. "Business man" and "Business Man" both need their row to reach 4.
constexpr std::pair<std::string_view, int> kCharacters[] = {
    {"Boy", 1},           {"Young Boy", 1},
    {"Kid", 1},           {"Little Boy", 1},
    {"Young Man", 2},     {"Business Woman", 3},
    {"Female Adult", 3},  {"Adult Woman", 3},
    {"Career Woman", 3},  {"Business man", 4},
    {"Business Man", 4},  {"Male adult", 4},
    {"Adult Man", 4},     {"Career Man", 4},
    {"Grandma", 5},       {"Granma", 5},
    {"Old Woman", 5},     {"Scientist", 6},
    {"Young Girl", 7},    {"Little Girl", 7},
    {"Young Woman", 7},   {"Dark Skin Male", 8},
    {"Rapper", 8},        {"Actor", 8},
    {"Rich Woman", 9},    {"Wealthy Woman", 9},
    {"Old Man", 10},      {"Rich Man", 10},
    {"Wealthy Man", 10},  {"Korean girl", 11},
    {"Woman", 11},        {"Actress", 11},
    {"Nurse", 11},        {"Sports-man", 12},
    {"Athlete", 12},      {"Sportsman", 12},
    {"Tilda", 13},        {"Emma", 14},
    {"Bram", 15},         {"Willy", kWilly},
    {"Edward", 17},       {"Eville", 18},
    {"E.Ville", 18},      {"E. Ville", 18},
    {"Lawyer", 20},       {"Young Professor", 20},
    {"Famous Model", 21}, {"Model", 21},
    {"Socialite", 21},    {"Mayor", 22},
    {"Oil Tycoon", 22},   {"Journalist", 23},
    {"Novelist", 23},     {"Wealthy Prince", 24},
    {"Prince", 24},       {"Irish Prince", 24},
};

// Changes only ASCII letters and blanks, so "Double Coins" becomes "DOUBLE_COINS" and a name
// already in that form passes unchanged.
std::string constantName(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c == ' ')
            c = '_';
    }
    return out;
}

template <std::size_t N>
int indexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    std::string key = constantName(name);
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == key) return static_cast<int>(i);
    return -1;
}

// count + n or count - n, refused (false) when it would leave 0 .. INT_MAX.
bool changeCount(int& count, int n, std::string_view op) {
    // The sum is made in 64 bits so that it cannot overflow before the check. With a count of 5,
    // taking 8 gives -3 and is refused, leaving 5. Any op other than "+" subtracts.
    std::int64_t r = static_cast<std::int64_t>(count) + (op == "+" ? n : -static_cast<std::int64_t>(n));
    if (r < 0 || r > INT_MAX) return false;
    count = static_cast<int>(r);
    return true;
}

}  // namespace

TGlobalClass::State& TGlobalClass::state() {
    static State s;
    return s;
}

// The scripted draws live outside State and need clearing separately. The generator of
// CosmeticRange is not rewound.
void TGlobalClass::reset() {
    state() = State();
    scriptedDraws.clear();
    scriptedDrawError.clear();
}

void TGlobalClass::applyDesktop(bool desktop) {
    State& s = state();
    s.desktopVersion = desktop;
    s.EnablePurchaseCoins = !desktop;
    s.EnableCrossPromo = !desktop;
    // The cooldowns are written only for the desktop; passing false later leaves them as they are,
    // while the flags above follow each call.
    if (desktop) {
        s.GetMaterialCooldown = 0.25;
        s.FlowerHarvestCooldown = 1;
        s.CleanAisleCooldown = 2;
    }
}

int TGlobalClass::RandomRange(int min, int max) {
    // A scripted answer is used up even when it does not fit the range. A value of 9 for a draw
    // from 1 to 6 returns 6 and records the mismatch; only the first mismatch is kept, until
    // reset.
    if (!scriptedDraws.empty()) {
        const ScriptedDraw d = scriptedDraws.front();
        scriptedDraws.pop_front();
        // std::clamp needs its bounds in order, and the Min and Max answers rely on it as well.
        if (min > max) std::swap(min, max);
        if (d.kind == ScriptedDraw::Kind::Min) return min;
        if (d.kind == ScriptedDraw::Kind::Max) return max;
        if ((d.value < min || d.value > max) && scriptedDrawError.empty())
            scriptedDrawError = "random-script: " + std::to_string(d.value) + " answered a draw from " +
                                std::to_string(min) + " to " + std::to_string(max);
        return std::clamp(d.value, min, max);
    }
    return rt::Random::shared().range(min, max);
}

// Has its own generator with a fixed seed, so these draws neither use up scripted answers nor
// shift the sequence RandomRange gives.
int TGlobalClass::CosmeticRange(int min, int max) {
    static rt::Random cosmetic(0x636f736d);
    return cosmetic.range(min, max);
}

// Both comparisons fail for a NaN, so it comes back unchanged.
double TGlobalClass::Clamp(double v, double lo, double hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

// The result of changeCount is dropped: a refused change leaves the total as it was without
// telling the caller.
void TGlobalClass::setTotalCoins(int n, std::string_view op) { changeCount(TPlayerData::state().totalCoins, n, op); }

void TGlobalClass::setTotalGems(int n, std::string_view op) { changeCount(TPlayerData::state().totalGems, n, op); }

// The type must match exactly. Under "Regular", "coins" in any letter case means coins and every
// other name means gems. An item or amulet whose id is negative is ignored, which also keeps
// countAt from getting a negative index.
void TGlobalClass::setItemQty(std::string_view type, std::string_view name, int qty, std::string_view op) {
    TPlayerData::State& p = TPlayerData::state();
    if (type == "Regular") {
        if (rt::toLower(name) == "coins")
            setTotalCoins(qty, op);
        else
            setTotalGems(qty, op);
    } else if (type == "Item Collection") {
        if (int id = itemId(name); id >= 0) changeCount(countAt(p.itemsCollected, id), qty, op);
    } else if (type == "Amulet") {
        if (int id = amuletId(name); id >= 0) changeCount(countAt(p.currentAmulet, id), qty, op);
    }
}

// Draws by position without putting back, so a value that occurs twice can be drawn twice. With
// {4, 7, 9}, a count of 2 and draws of 1 and 1, it takes 7, then 9 from {4, 9}.
std::vector<int> TGlobalClass::getRandomIndex(const std::vector<int>& values, int count, std::vector<int>* leftovers) {
    if (count < 0 || static_cast<std::size_t>(count) > values.size())
        throw std::length_error("Cannot get elements more than the vector size!");
    std::vector<int> pool = values;
    std::vector<int> drawn;
    auto take = [&pool] {
        auto i = static_cast<std::size_t>(RandomRange(0, static_cast<int>(pool.size()) - 1));
        int v = pool[i];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
        return v;
    };
    for (int k = 0; k < count; ++k) drawn.push_back(take());
    // The rest is appended in drawn order, without clearing the list first. Asking for it costs
    // one more RandomRange call per remaining value, which shifts later draws and uses up scripted
    // answers.
    if (leftovers)
        while (!pool.empty()) leftovers->push_back(take());
    return drawn;
}

std::string TGlobalClass::addCommas(int n) {
    if (n < 0) return {};
    std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets
        // one before the 2 and one before the 5. The first digit is excluded, so 123 gets none.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// The whole text comes back in lower case, and only the first occurrence of each word is replaced:
// "50 Money" becomes "50 $".
std::string TGlobalClass::replacetoIcon(std::string_view text) {
    static constexpr std::pair<std::string_view, std::string_view> kIcons[] = {
        {"money", "$"},     {"magnifier", "@"}, {"binocular", "#"}, {"magnet", ">"},
        {"materials", "^"}, {"gem", "~"},       {"exp", "<"},       {"energy", "&"}};
    std::string out = rt::toLower(text);
    for (const auto& [word, icon] : kIcons)
        if (auto at = out.find(word); at != std::string::npos) out.replace(at, word.size(), icon);
    return out;
}

// An unlisted speaker, or one in another letter case, gets Willy's id, 16, so callers always
// receive a usable number.
int TGlobalClass::getCharIndex(std::string_view name) {
    for (const auto& [speaker, id] : kCharacters)
        if (speaker == name) return id;
    return kWilly;
}

void TGlobalClass::scheduleLocalNotification(double, std::string_view, std::string_view) {}

int TGlobalClass::itemId(std::string_view name) { return ItemRules::idOf(name); }

// Accepts "Lucky Drop" as well as "LUCKY_DROP", both giving 6; an unknown name gives -1.
int TGlobalClass::amuletId(std::string_view name) { return indexOf(kAmuletNames, name); }

// The index must not be negative. A short list grows with zeros: index 5 on a list of 3 makes it 6
// long. Growing can move the elements, so use the reference before the list changes size again.
int& TGlobalClass::countAt(std::vector<int>& v, int i) {
    if (v.size() <= static_cast<std::size_t>(i)) v.resize(static_cast<std::size_t>(i) + 1, 0);
    return v[static_cast<std::size_t>(i)];
}

}  // namespace game
