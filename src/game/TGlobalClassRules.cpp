/*
 * Answers the level questions of the rest of the game from two shared states, the run-time one of
 * TGlobalClass and the profile of TPlayerData. setGameMode turns a level code into the game and
 * search mode kept in the run-time state; the helpers for item count, time and money read those
 * modes back, so it has to run before them. The item and trade look-ups scan the content tables
 * and answer with row indexes. getTotalStars is more than a query: it stores the sum it counts and
 * passes it on to the quests.
 */
#include "game/TGlobalClass.h"

#include "game/Achievement.h"
#include "game/ConstClass.h"
#include "game/ExtrasID.h"
#include "game/QuestID.h"
#include "game/TPlayerData.h"
#include "game/TutorialID.h"
#include "game/items/ItemRules.h"
#include "runtime/core/Log.h"
#include "runtime/core/Strings.h"

#include <algorithm>
#include <functional>

// The level rules of the game-wide helpers: tips, stars, trades, item places, the play
// modes and what they give. No display here: the rules run without one.

namespace game {

namespace {

constexpr int kDeskCategory = 2;  // DecorIDs.DESK
constexpr int kCastleGate = 1;    // LevelSelectScreen.CASTLE_GATE

// Used while no quest counter change is installed in the state. An id out of range is dropped
// before countAt, which would grow the list to reach it. With set the amount replaces the count,
// else it is added: a count of 4 and an amount of 3 give 3 or 7.
void defaultQuestCounter(int id, int amount, bool set) {
    if (id < 0 || id >= QuestID::TOTAL_QUEST_ID) return;
    int& counter = TGlobalClass::countAt(TPlayerData::state().questCount, id);
    counter = set ? amount : counter + amount;
    TPlayerData::saveVariable(&TPlayerData::State::questCount);
}

// Compares whole entries, since a substring search would find "Nail" in "Nail Box" too. Blanks
// around an entry are trimmed; the item is compared as given, case included.
bool holdsWholeEntry(std::string_view list, std::string_view item) {
    for (std::string_view entry : rt::split(list, ','))
        if (rt::trim(entry) == item) return true;
    return false;
}

}  // namespace

bool TGlobalClass::checkTips(const TipRow& row) {
    if (row.Comments.empty()) return true;
    const TPlayerData::State& p = TPlayerData::state();
    std::string need = rt::toLower(row.Comments);
    int level = p.currentLevelArcade;
    if (need == "achievement") return level > 3;
    if (need == "coins") return level >= 3;
    if (need == "logo") return level >= 7;
    if (need == "lucky spin") return level > 15;
    if (need == "hint 2") return p.playerLevel >= 10;
    if (need == "hint 3") return p.playerLevel >= 20;
    // The size is tested first, so a short list counts as not bought instead of being read past
    // its end.
    if (need == "shop") return p.decorItemBought.size() > kDeskCategory && p.decorItemBought[kDeskCategory] != 0;
    if (need == "material m3")
        return p.tutorialShowed.size() > TutorialID::FIRST_BLUEPRINT && p.tutorialShowed[TutorialID::FIRST_BLUEPRINT];
    if (need == "clean m3") return level > 50;
    // A word without a rule above hides its tip, so a new requirement in the tips data needs its
    // own line here.
    rt::Log::error("Tips requirement not registered: \"" + row.Comments + "\"");
    return false;
}

std::string TGlobalClass::getTips(bool firstThirty) {
    const State& s = state();
    const auto& rows = s.content.tips;
    std::size_t end = firstThirty ? std::min<std::size_t>(rows.size(), 30) : rows.size();
    // The passing rows are gathered first and drawn from once, so they share the same chance and
    // no redraw is needed.
    std::vector<std::size_t> passing;
    for (std::size_t i = 0; i < end; ++i)
        if (checkTips(rows[i])) passing.push_back(i);
    if (passing.empty()) return {};
    // RandomRange includes both ends, hence size - 1: four passing tips draw 0 to 3. The empty
    // case has to return before this, as its range would be 0 to -1.
    const TipRow& row = rows[passing[static_cast<std::size_t>(RandomRange(0, static_cast<int>(passing.size()) - 1))]];
    std::string category = row.Category;
    if (category == "FunFacts") category = s.loc ? s.loc("Fun Facts") : std::string("Fun Facts");
    std::string mark = row.Comments == "Hint 3" ? "% " : row.Comments == "Hint 2" ? "# " : "";
    return category + ": " + mark + row.Text;
}

// Counts afresh from the scene list and hands the quests absolute values (set is true), so calling
// it twice does not add the stars twice.
int TGlobalClass::getTotalStars() {
    TPlayerData::State& p = TPlayerData::state();
    int sum = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(totalScenes) && i < p.sceneCurrentStars.size(); ++i)
        sum += p.sceneCurrentStars[i];
    p.totalStarGained = sum;
    TPlayerData::saveVariable(&TPlayerData::State::totalStarGained);
    countAt(p.achievementCounter, Achievement::EXPLORER) = sum;
    int gateStars = p.sceneCurrentStars.size() > kCastleGate ? p.sceneCurrentStars[kCastleGate] : 0;
    // A copy, so that the default can be filled in without installing it in the shared state.
    std::function<void(int, int, bool)> change = state().changeQuestCounter;
    if (!change) change = defaultQuestCounter;
    change(QuestID::HO_STARS, sum, true);
    change(QuestID::FRONT_GATE_MASTERY, gateStars, true);
    return sum;
}

void TGlobalClass::changeQuestCounter(int id, int amount, bool set) {
    if (const auto& change = state().changeQuestCounter)
        change(id, amount, set);
    else
        defaultQuestCounter(id, amount, set);
}

// Gives the first match in table order. An unknown kind gives -1 just like no match, so test the
// result before indexing with it.
int TGlobalClass::colTradeAvailable(int kind) {
    const Content& c = state().content;
    const std::vector<int>& held = TPlayerData::state().itemsCollected;
    if (kind == 1) {
        for (std::size_t r = 0; r < c.collections.size(); ++r)
            if (ItemRules::complete(c.collections[r], held)) return static_cast<int>(r);
    } else if (kind == 2) {
        for (std::size_t r = 0; r < c.recipes.size(); ++r)
            if (ItemRules::craftable(c.recipes[r], held)) return static_cast<int>(r);
    }
    return -1;
}

std::vector<int> TGlobalClass::getItemLocation(std::string_view item) {
    std::vector<int> rows;
    // An empty name would equal an empty entry of a drop list, so it gets no scene at all.
    if (rt::trim(item).empty()) return rows;
    const auto& scenes = state().content.sceneInfo;
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (holdsWholeEntry(scenes[i].Item_Drop, item)) rows.push_back(static_cast<int>(i));
    return rows;
}

// One locked scene is enough for true, even when the item also drops in an open one. A scene
// beyond the end of the unlocked list counts as locked; an item that no scene drops gives false.
bool TGlobalClass::itemInLockedScene(std::string_view item) {
    const std::vector<bool>& unlocked = TPlayerData::state().sceneUnlocked;
    for (int scene : getItemLocation(item))
        if (static_cast<std::size_t>(scene) >= unlocked.size() || !unlocked[static_cast<std::size_t>(scene)])
            return true;
    return false;
}

std::string TGlobalClass::getLocationName(int i) {
    const auto& scenes = state().content.sceneInfo;
    if (i < 0 || static_cast<std::size_t>(i) >= scenes.size()) return {};
    return scenes[static_cast<std::size_t>(i)].Scene;
}

bool TGlobalClass::isBonusPlay() {
    const auto& bonus = state().bonusPlay;
    // Calling an empty std::function throws, so a missing one is caught first and means no bonus
    // play.
    return bonus && bonus();
}

// Splits the code into a game part of one or two letters and one search letter: "CW" gives "C" and
// "W", "ClS" gives "Cl" and "S", and "C" alone gets the picture search "P".
void TGlobalClass::setGameMode(std::string_view code) {
    State& s = state();
    // Capitals have character codes of 65 to 90 and the small letters from "d" on 100 or more, so
    // the second character shows whether it belongs to the game part. A new two-letter code must
    // not have a, b or c in second place.
    bool twoLetters = code.size() >= 2 && static_cast<unsigned char>(code[1]) >= 100;
    std::string_view gameCode = code.substr(0, twoLetters ? 2 : 1);
    s.HOGameMode = getHOGameMode(gameCode);
    std::string_view searchCode;
    if (code.size() == gameCode.size()) {
        // These codes name a classic game by its way of searching, so they are looked up a second
        // time as the search mode: "Ni" alone sets CLASSIC_MODE and NIGHT_MODE.
        static constexpr std::string_view kOwnSearch[] = {"A", "Mr", "Ni", "Hi", "My", "Ne", "L"};
        bool own = std::find(std::begin(kOwnSearch), std::end(kOwnSearch), gameCode) != std::end(kOwnSearch);
        searchCode = own ? gameCode : std::string_view("P");
    } else {
        searchCode = code.substr(gameCode.size(), 1);
    }
    s.HOSearchMode = getHOSearchMode(searchCode);
}

int TGlobalClass::getHOGameMode(std::string_view gameCode) {
    static constexpr std::pair<std::string_view, int> kModes[] = {
        {"C", ConstClass::CLASSIC_MODE},       {"A", ConstClass::CLASSIC_MODE},   {"L", ConstClass::CLASSIC_MODE},
        {"Mr", ConstClass::CLASSIC_MODE},      {"Ni", ConstClass::CLASSIC_MODE},  {"Hi", ConstClass::CLASSIC_MODE},
        {"My", ConstClass::CLASSIC_MODE},      {"Ne", ConstClass::CLASSIC_MODE},  {"M", ExtrasID::MEMORY_MODE},
        {"B", ConstClass::CLASSIC_BONUS_MODE}, {"H", ConstClass::SPECIAL_MODE},   {"F", ExtrasID::MEMORYFLASH_MODE},
        {"E", ConstClass::EXPRESS_MODE},       {"Cl", ExtrasID::CLUE_SEARCH_MODE}};
    for (const auto& [code, mode] : kModes)
        if (code == gameCode) return mode;
    return 0;
}

int TGlobalClass::getHOSearchMode(std::string_view searchCode) {
    static constexpr std::pair<std::string_view, int> kModes[] = {
        {"P", ConstClass::PICTURE_MODE},  {"S", ConstClass::SILHOUETTE_MODE}, {"W", ConstClass::WORD_MODE},
        {"A", ExtrasID::ANAGRAM_MODE},    {"Mr", ExtrasID::MIRRORED_MODE},    {"Ni", ExtrasID::NIGHT_MODE},
        {"Hi", ExtrasID::HALFBAKED_MODE}, {"My", ExtrasID::MYSTERY_MODE},     {"Ne", ExtrasID::NEGATIVE_MODE},
        {"L", ExtrasID::LENS_MODE}};
    for (const auto& [code, mode] : kModes)
        if (code == searchCode) return mode;
    return 0;
}

// The tests go from special to general, and their order decides: the quest name beats the game
// mode, which beats the bonus flag, which beats the arcade brackets.
int TGlobalClass::getMaxItems() {
    const State& s = state();
    int level = TPlayerData::state().currentLevelArcade;
    if (s.HOisQuest && s.questName.find("Prince") != std::string::npos) return 20;
    switch (s.HOGameMode) {
        case ExtrasID::MEMORY_MODE:
            // The bounds belong to the upper bracket: level 34 gives 6, level 35 gives 7 and level
            // 65 gives 8.
            if (s.arcadeMode) return level < 35 ? 6 : level < 65 ? 7 : 8;
            return 7;
        case ExtrasID::MEMORYFLASH_MODE: return 12;
        case ExtrasID::DIFFERENCE_MODE: return 10;
        case ConstClass::EXPRESS_MODE: return level < 20 ? 12 : 15;
        case ConstClass::SPECIAL_MODE: return 20;
        default: break;
    }
    if (isBonusPlay()) return s.arcadeMode ? 15 : 5;
    if (s.arcadeMode) return level < 15 ? 10 : level < 30 ? 12 : 15;
    return 12;
}

// Adds a part for the search mode to a base for the item count: 12 items in a night search give
// 120 + 20 = 140. The base bounds are inclusive, so 15 items still get 120 and 16 get 150.
int TGlobalClass::getTimeLeft(int items) {
    const State& s = state();
    if (s.HOGameMode == ExtrasID::SURVIVAL_MODE) return 300;
    int base = items <= 10 ? 100 : items <= 15 ? 120 : 150;
    int addition = 0;
    switch (s.HOSearchMode) {
        case ConstClass::WORD_MODE:
        case ExtrasID::HALFBAKED_MODE:
        case ExtrasID::MYSTERY_MODE: addition = 10; break;
        case ExtrasID::ANAGRAM_MODE:
        case ExtrasID::NIGHT_MODE:
        case ExtrasID::LENS_MODE: addition = 20; break;
        default:
            if (s.HOGameMode == ConstClass::EXPRESS_MODE) return 6;
            break;
    }
    // Memory play replaces the sum, addition included: 7 items give 70.
    if (s.HOGameMode == ExtrasID::MEMORY_MODE) return items * 10;
    return base + addition;
}

// The search mode counts just for game modes not listed here, and then outside bonus play. A
// classic word search with 16 decor items bought gives 7 + 3 = 10.
int TGlobalClass::getMoneyModifier() {
    const State& s = state();
    int part = 0;
    switch (s.HOGameMode) {
        case ConstClass::EXPRESS_MODE: part = 6; break;
        case ExtrasID::MEMORY_MODE: part = 10; break;
        case ConstClass::SPECIAL_MODE: part = 5; break;
        case ExtrasID::MEMORYFLASH_MODE: part = 5; break;
        case ExtrasID::DIFFERENCE_MODE: part = 6; break;
        case ExtrasID::CLUE_SEARCH_MODE: part = 7; break;
        default:
            if (isBonusPlay()) {
                part = 6;
                break;
            }
            switch (s.HOSearchMode) {
                case ConstClass::PICTURE_MODE: part = 5; break;
                case ConstClass::SILHOUETTE_MODE: part = 6; break;
                case ConstClass::WORD_MODE: part = 7; break;
                case ExtrasID::ANAGRAM_MODE: part = 8; break;
                case ExtrasID::MIRRORED_MODE: part = 6; break;
                case ExtrasID::NIGHT_MODE: part = 8; break;
                case ExtrasID::LENS_MODE: part = 8; break;
                case ExtrasID::HALFBAKED_MODE: part = 8; break;
                case ExtrasID::MYSTERY_MODE: part = 8; break;
                case ExtrasID::NEGATIVE_MODE: part = 6; break;
                default: part = 0; break;
            }
    }
    return part + getMoneyBonusTier();
}

int TGlobalClass::getMoneyBonusTier() {
    static constexpr int kThresholds[] = {5, 10, 16, 23, 31, 40, 50, 63};
    int bought = TPlayerData::state().decorItemBoughtTotal;
    int tier = 0;
    // Each threshold reached is worth one: 23 items give 4, and from 63 on the tier stays at 8.
    for (int t : kThresholds)
        if (bought >= t) ++tier;
    return tier;
}

void TGlobalClass::setHOEnergyCost() {
    // Always from the current profile: a cost reached by an earlier profile of the run does
    // not stick to the next one.
    State& s = state();
    int unlocked = 0;
    const auto& scenes = TPlayerData::state().sceneUnlocked;
    for (std::size_t i = 0; i < scenes.size() && i < static_cast<std::size_t>(totalScenes); ++i)
        if (scenes[i]) ++unlocked;
    // The integer division makes steps of five scenes: 4 open scenes cost 15, 5 cost 20, 14 cost
    // 25 and 15 cost 30, which is the cap.
    s.energyCost = std::min(15 + (unlocked / 5) * 5, MAX_COST);
}

}  // namespace game
