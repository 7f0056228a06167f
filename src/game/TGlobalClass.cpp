#include "game/TGlobalClass.h"

#include "game/Achievement.h"
#include "game/ConstClass.h"
#include "game/ExtrasID.h"
#include "game/QuestID.h"
#include "game/TPlayerData.h"
#include "game/TutorialID.h"
#include "game/base/Global.h"
#include "game/base/SoundAsset.h"
#include "game/base/cTextField.h"
#include "game/managers/WindowManager.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/display/Container.h"
#include "runtime/render/Texture.h"
#include "runtime/tween/TweenEngine.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace game {

namespace {

// The collection item ids (ItemManager's constants), in id order.
constexpr std::array<std::string_view, TPlayerData::kItems> kItemNames{
    "AMETHYST",   "ANTIQUE_COIN", "BEE_HIVE",     "BOX",          "BROOCH",        "BRUSH",     "CANDLE",
    "CAULDRON",   "CHAIN",        "CHARCOAL",     "COMPASS",      "CUP",           "DIAMOND",   "DJEMBE",
    "FLUTE",      "GLASS_BALL",   "GOLD_BAR",     "GRAPE",        "HAMMER",        "HERB",      "HONEY_BEE",
    "HONEY_SPOON", "HORN",        "JAR",          "KNIFE",        "LAMP",          "LION_ORNAMENT", "LUTE",
    "MAGIC_BOOK", "MAGIC_POWDER", "MEAT",         "MIRROR",       "MORTAR",        "ORE",       "PEARL",
    "POST_HORN",  "RUBY",         "SAPPHIRE",     "SCISSORS",     "SHELL",         "SHIELD",    "SKULL",
    "SMOKING_PIPE", "STAFF",      "STEEL",        "TOBACCO_LEAF", "TRUMPET",       "VASE",      "VIOLIN",
    "WATER",      "WOOD_BRANCH"};

// The amulet ids (WInventory's constants), in id order.
constexpr std::array<std::string_view, TPlayerData::kAmulets> kAmuletNames{
    "ENERGY_DRINK", "DOUBLE_COINS",  "MAGNIFIER_HINT", "BINOCULAR_HINT", "MAGNET_HINT", "MOVES_CARD",
    "LUCKY_DROP",   "EXP_STAR",      "ENERGY_REFILL",  "POCKET_WATCH",   "SNOWFLAKE",   "SEARCHLIGHT"};

// Speaker names of the content files and their character ids (HOCustomer's constants).
constexpr int kWilly = 16;
constexpr std::pair<std::string_view, int> kCharacters[] = {
    {"Boy", 1}, {"Young Boy", 1}, {"Kid", 1}, {"Little Boy", 1},
    {"Young Man", 2},
    {"Business Woman", 3}, {"Female Adult", 3}, {"Adult Woman", 3}, {"Career Woman", 3},
    {"Business man", 4}, {"Business Man", 4}, {"Male adult", 4}, {"Adult Man", 4}, {"Career Man", 4},
    {"Grandma", 5}, {"Granma", 5}, {"Old Woman", 5},
    {"Scientist", 6},
    {"Young Girl", 7}, {"Little Girl", 7}, {"Young Woman", 7},
    {"Dark Skin Male", 8}, {"Rapper", 8}, {"Actor", 8},
    {"Rich Woman", 9}, {"Wealthy Woman", 9},
    {"Old Man", 10}, {"Rich Man", 10}, {"Wealthy Man", 10},
    {"Korean girl", 11}, {"Woman", 11}, {"Actress", 11}, {"Nurse", 11},
    {"Sports-man", 12}, {"Athlete", 12}, {"Sportsman", 12},
    {"Tilda", 13}, {"Emma", 14}, {"Bram", 15}, {"Willy", kWilly}, {"Edward", 17},
    {"Eville", 18}, {"E.Ville", 18}, {"E. Ville", 18},
    {"Lawyer", 20}, {"Young Professor", 20},
    {"Famous Model", 21}, {"Model", 21}, {"Socialite", 21},
    {"Mayor", 22}, {"Oil Tycoon", 22},
    {"Journalist", 23}, {"Novelist", 23},
    {"Wealthy Prince", 24}, {"Prince", 24}, {"Irish Prince", 24},
};

constexpr int kDeskCategory = 2;  // DecorIDs.DESK
constexpr int kCastleGate = 1;    // LevelSelectScreen.CASTLE_GATE

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string constantName(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        else if (c == ' ') c = '_';
    }
    return out;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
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
    std::int64_t r = static_cast<std::int64_t>(count) + (op == "+" ? n : -static_cast<std::int64_t>(n));
    if (r < 0 || r > INT_MAX) return false;
    count = static_cast<int>(r);
    return true;
}

int& at(std::vector<int>& v, int i) {
    if (v.size() <= static_cast<std::size_t>(i)) v.resize(static_cast<std::size_t>(i) + 1, 0);
    return v[static_cast<std::size_t>(i)];
}

void defaultQuestCounter(int id, int amount, bool set) {
    if (id < 0 || id >= QuestID::TOTAL_QUEST_ID) return;
    int& counter = at(TPlayerData::state().questCount, id);
    counter = set ? amount : counter + amount;
    TPlayerData::saveVariable("questCount");
}

bool holdsWholeEntry(std::string_view list, std::string_view item) {
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        std::string_view entry = list.substr(start, comma == std::string_view::npos ? list.size() - start : comma - start);
        if (trim(entry) == item) return true;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return false;
}

}  // namespace

TGlobalClass::State& TGlobalClass::state() {
    static State s;
    return s;
}

void TGlobalClass::reset() { state() = State(); }

void TGlobalClass::applyDesktop(bool desktop) {
    State& s = state();
    s.desktopVersion = desktop;
    s.EnablePurchaseCoins = !desktop;
    s.EnableCrossPromo = !desktop;
    if (desktop) {
        s.GetMaterialCooldown = 0.25;
        s.FlowerHarvestCooldown = 1;
        s.CleanAisleCooldown = 2;
    }
}

int TGlobalClass::RandomRange(int min, int max) { return rt::Random::shared().range(min, max); }

double TGlobalClass::Clamp(double v, double lo, double hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

void TGlobalClass::setTotalCoins(int n, std::string_view op) { changeCount(TPlayerData::state().totalCoins, n, op); }

void TGlobalClass::setTotalGems(int n, std::string_view op) { changeCount(TPlayerData::state().totalGems, n, op); }

void TGlobalClass::setItemQty(std::string_view type, std::string_view name, int qty, std::string_view op) {
    TPlayerData::State& p = TPlayerData::state();
    if (type == "Regular") {
        if (lower(name) == "coins")
            setTotalCoins(qty, op);
        else
            setTotalGems(qty, op);
    } else if (type == "Item Collection") {
        if (int id = itemId(name); id >= 0) changeCount(at(p.itemsCollected, id), qty, op);
    } else if (type == "Amulet") {
        if (int id = amuletId(name); id >= 0) changeCount(at(p.currentAmulet, id), qty, op);
    }
}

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
    if (leftovers)
        while (!pool.empty()) leftovers->push_back(take());
    return drawn;
}

std::string TGlobalClass::addCommas(int n) {
    if (n < 0) return {};
    std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string TGlobalClass::replacetoIcon(std::string_view text) {
    static constexpr std::pair<std::string_view, std::string_view> kIcons[] = {
        {"money", "$"}, {"magnifier", "@"}, {"binocular", "#"}, {"magnet", ">"},
        {"materials", "^"}, {"gem", "~"}, {"exp", "<"}, {"energy", "&"}};
    std::string out = lower(text);
    for (const auto& [word, icon] : kIcons)
        if (auto at = out.find(word); at != std::string::npos) out.replace(at, word.size(), icon);
    return out;
}

int TGlobalClass::getCharIndex(std::string_view name) {
    for (const auto& [speaker, id] : kCharacters)
        if (speaker == name) return id;
    return kWilly;
}

bool TGlobalClass::checkTips(const TipRow& row) {
    if (row.Comments.empty()) return true;
    const TPlayerData::State& p = TPlayerData::state();
    std::string need = lower(row.Comments);
    int level = p.currentLevelArcade;
    if (need == "achievement") return level > 3;
    if (need == "coins") return level >= 3;
    if (need == "logo") return level >= 7;
    if (need == "lucky spin") return level > 15;
    if (need == "hint 2") return p.playerLevel >= 10;
    if (need == "hint 3") return p.playerLevel >= 20;
    if (need == "shop")
        return p.decorItemBought.size() > kDeskCategory && p.decorItemBought[kDeskCategory] != 0;
    if (need == "material m3")
        return p.tutorialShowed.size() > TutorialID::FIRST_BLUEPRINT && p.tutorialShowed[TutorialID::FIRST_BLUEPRINT];
    if (need == "clean m3") return level > 50;
    rt::Log::error("Tips requirement not registered: \"" + row.Comments + "\"");
    return false;
}

std::string TGlobalClass::getTips(bool firstThirty) {
    const State& s = state();
    const auto& rows = s.content.tips;
    std::size_t end = firstThirty ? std::min<std::size_t>(rows.size(), 30) : rows.size();
    std::vector<std::size_t> passing;
    for (std::size_t i = 0; i < end; ++i)
        if (checkTips(rows[i])) passing.push_back(i);
    if (passing.empty()) return {};
    const TipRow& row = rows[passing[static_cast<std::size_t>(RandomRange(0, static_cast<int>(passing.size()) - 1))]];
    std::string category = row.Category;
    if (category == "FunFacts") category = s.loc ? s.loc("Fun Facts") : std::string("Fun Facts");
    std::string mark = row.Comments == "Hint 3" ? "% " : row.Comments == "Hint 2" ? "# " : "";
    return category + ": " + mark + row.Text;
}

int TGlobalClass::getTotalStars() {
    TPlayerData::State& p = TPlayerData::state();
    int sum = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(totalScenes) && i < p.sceneCurrentStars.size(); ++i)
        sum += p.sceneCurrentStars[i];
    p.totalStarGained = sum;
    TPlayerData::saveVariable("totalStarGained");
    at(p.achievementCounter, Achievement::EXPLORER) = sum;
    int gateStars = p.sceneCurrentStars.size() > kCastleGate ? p.sceneCurrentStars[kCastleGate] : 0;
    std::function<void(int, int, bool)> change = state().changeQuestCounter;
    if (!change) change = defaultQuestCounter;
    change(QuestID::HO_STARS, sum, true);
    change(QuestID::FRONT_GATE_MASTERY, gateStars, true);
    return sum;
}

int TGlobalClass::colTradeAvailable(int kind) {
    const Content& c = state().content;
    const std::vector<int>& held = TPlayerData::state().itemsCollected;
    auto has = [&held](std::string_view name, int qty) {
        int id = itemId(name);
        return id >= 0 && static_cast<std::size_t>(id) < held.size() && held[static_cast<std::size_t>(id)] >= qty;
    };
    if (kind == 1) {
        for (std::size_t r = 0; r < c.collections.size(); ++r)
            if (std::all_of(c.collections[r].Item.begin(), c.collections[r].Item.end(),
                            [&](const std::string& name) { return has(name, 1); }))
                return static_cast<int>(r);
    } else if (kind == 2) {
        for (std::size_t r = 0; r < c.recipes.size(); ++r) {
            const RecipeRow& row = c.recipes[r];
            bool ok = true;
            for (std::size_t i = 0; i < row.Item.size() && ok; ++i) ok = has(row.Item[i], row.Quantity[i]);
            if (ok) return static_cast<int>(r);
        }
    }
    return -1;
}

std::vector<int> TGlobalClass::getItemLocation(std::string_view item) {
    std::vector<int> rows;
    if (trim(item).empty()) return rows;
    const auto& scenes = state().content.sceneInfo;
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (holdsWholeEntry(scenes[i].Item_Drop, item)) rows.push_back(static_cast<int>(i));
    return rows;
}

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

void TGlobalClass::scheduleLocalNotification(double, std::string_view, std::string_view) {}

int TGlobalClass::itemId(std::string_view name) { return indexOf(kItemNames, name); }

int TGlobalClass::amuletId(std::string_view name) { return indexOf(kAmuletNames, name); }

bool TGlobalClass::isBonusPlay() {
    const auto& bonus = state().bonusPlay;
    return bonus && bonus();
}

void TGlobalClass::setGameMode(std::string_view code) {
    State& s = state();
    bool twoLetters = code.size() >= 2 && static_cast<unsigned char>(code[1]) >= 100;
    std::string_view gameCode = code.substr(0, twoLetters ? 2 : 1);
    s.HOGameMode = getHOGameMode(gameCode);
    std::string_view searchCode;
    if (code.size() == gameCode.size()) {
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
        {"C", ConstClass::CLASSIC_MODE},  {"A", ConstClass::CLASSIC_MODE},  {"L", ConstClass::CLASSIC_MODE},
        {"Mr", ConstClass::CLASSIC_MODE}, {"Ni", ConstClass::CLASSIC_MODE}, {"Hi", ConstClass::CLASSIC_MODE},
        {"My", ConstClass::CLASSIC_MODE}, {"Ne", ConstClass::CLASSIC_MODE}, {"M", ExtrasID::MEMORY_MODE},
        {"B", ConstClass::CLASSIC_BONUS_MODE}, {"H", ConstClass::SPECIAL_MODE}, {"F", ExtrasID::MEMORYFLASH_MODE},
        {"E", ConstClass::EXPRESS_MODE},  {"Cl", ExtrasID::CLUE_SEARCH_MODE}};
    for (const auto& [code, mode] : kModes)
        if (code == gameCode) return mode;
    return 0;
}

int TGlobalClass::getHOSearchMode(std::string_view searchCode) {
    static constexpr std::pair<std::string_view, int> kModes[] = {
        {"P", ConstClass::PICTURE_MODE},   {"S", ConstClass::SILHOUETTE_MODE}, {"W", ConstClass::WORD_MODE},
        {"A", ExtrasID::ANAGRAM_MODE},     {"Mr", ExtrasID::MIRRORED_MODE},    {"Ni", ExtrasID::NIGHT_MODE},
        {"Hi", ExtrasID::HALFBAKED_MODE},  {"My", ExtrasID::MYSTERY_MODE},     {"Ne", ExtrasID::NEGATIVE_MODE},
        {"L", ExtrasID::LENS_MODE}};
    for (const auto& [code, mode] : kModes)
        if (code == searchCode) return mode;
    return 0;
}

int TGlobalClass::getMaxItems() {
    const State& s = state();
    int level = TPlayerData::state().currentLevelArcade;
    if (s.HOisQuest && s.questName && s.questName().find("Prince") != std::string::npos) return 20;
    switch (s.HOGameMode) {
        case ExtrasID::MEMORY_MODE:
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
    if (s.HOGameMode == ExtrasID::MEMORY_MODE) return items * 10;
    return base + addition;
}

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
    for (int t : kThresholds)
        if (bought >= t) ++tier;
    return tier;
}

void TGlobalClass::setHOEnergyCost() {
    State& s = state();
    if (s.energyCost == MAX_COST) return;
    int unlocked = 0;
    const auto& scenes = TPlayerData::state().sceneUnlocked;
    for (std::size_t i = 0; i < scenes.size() && i < static_cast<std::size_t>(totalScenes); ++i)
        if (scenes[i]) ++unlocked;
    s.energyCost = std::min(15 + (unlocked / 5) * 5, MAX_COST);
}

// --- text animations ---

namespace {

// The box of a floating reward text, centred on its point.
constexpr float kRewardTextWidth = 400;
constexpr float kRewardTextHeight = 60;

}  // namespace

const std::shared_ptr<rt::Texture>& TGlobalClass::EMPTY_TEXTURE() { return rt::Texture::empty(); }

void TGlobalClass::tweenRewardText(std::string_view text, double x, double y) {
    Global* g = Global::find();
    if (text.find("money") != std::string_view::npos && g && g->_soundAsset)
        g->_soundAsset->playSFX("coin_found_" + std::to_string(RandomRange(1, 2)) + "_V2");

    WindowManager* wm = g ? g->windowManager.get() : nullptr;
    if (!wm || !wm->textPool) return;
    const rt::ContainerPtr& layer = wm->currentActiveWindow().empty() ? g->_gameS : wm->currentActiveWindowContainer();
    if (!layer) return;

    auto field = wm->textPool->borrowObject();
    field->setFontName("bradyedit");
    field->setBoxSize(kRewardTextWidth, kRewardTextHeight);
    field->setText(replacetoIcon(text));
    field->setPosition(-kRewardTextWidth / 2, -kRewardTextHeight / 2);
    field->setTouchable(false);
    // The field flies in a holder of no pool: when the window closes or the screen layer is
    // cleared first, the holder and the field are disposed instead of being handed back twice.
    auto holder = rt::Container::create();
    holder->setTouchable(false);
    holder->setPosition(static_cast<float>(x), static_cast<float>(y));
    holder->addChild(field);
    layer->addChild(holder);

    rt::TweenEngine::current().to(
        holder, 1.2,
        rt::TweenVars()
            .prop("y", static_cast<float>(y) - 50)
            .ease(rt::Ease::expoOut)
            .onComplete([holder, field] {
                field->setVisible(false);
                if (!holder->disposed()) {
                    field->removeFromParent();
                    field->setTouchable(true);
                    // A pool flushed meanwhile (a screen change) refuses it; then it just goes.
                    Global* gl = Global::find();
                    if (!gl || !gl->windowManager || !gl->windowManager->textPool ||
                        !gl->windowManager->textPool->returnObject(field))
                        field->dispose();
                }
                holder->removeFromParent(true);
            }));
}

namespace {

// A running entrance: a second one on the same field starts from the text the first holds.
struct Entrance {
    std::weak_ptr<rt::TextField> field;
    std::string text;
    std::weak_ptr<rt::Container> holder;
    std::uint64_t id = 0;
};
std::vector<Entrance> s_entrances;
std::uint64_t s_entranceIds = 0;

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

double TGlobalClass::TweenLevelCompleteText(const std::shared_ptr<rt::TextField>& field, double delay) {
    std::erase_if(s_entrances, [](const Entrance& e) { return e.field.expired(); });
    if (!field) return delay + 0.5;

    std::string text = field->text();
    if (auto running = std::find_if(s_entrances.begin(), s_entrances.end(),
                                    [&](const Entrance& e) { return e.field.lock() == field; });
        running != s_entrances.end()) {
        if (text.empty()) text = running->text;
        if (auto h = running->holder.lock()) h->removeFromParent(true);
        s_entrances.erase(running);
    }

    const std::vector<std::string> lines = splitLines(text);
    const int n = static_cast<int>(lines.size());
    const double seconds = 0.25 * n + delay + 0.5;
    rt::Container* parent = field->parent();
    if (!parent || field->disposed()) return seconds;  // nowhere to show the lines: the text stays

    const float size = field->fontSize();
    const int h = static_cast<int>(size + 5 * size / 24);
    const float offset = field->vAlign() == rt::VAlign::Center ? field->boxHeight() / 2 - h * n / 2.0f : 0.0f;
    const float width = field->boxWidth();

    // The lines live in a holder in the field's own space, just above the field.
    auto holder = rt::Container::create();
    holder->setTouchable(false);
    holder->setPosition(field->x(), field->y());
    holder->setPivot(field->pivotX(), field->pivotY());
    holder->setScaleX(field->scaleX());
    holder->setScaleY(field->scaleY());
    holder->setRotation(field->rotation());
    parent->addChildAt(holder, parent->getChildIndex(field.get()) + 1);

    auto& engine = rt::TweenEngine::current();
    for (int i = 0; i < n; ++i) {
        auto line = cTextField::create(width, static_cast<float>(h + 5), lines[i], field->fontName(), size,
                                       field->color());
        line->setTouchable(false);
        line->setPivot(width / 2, 0);
        line->setX(line->pivotX());
        line->setY(static_cast<float>(i * h) - 50 + offset);
        line->setAlpha(0);
        line->setScaleX(0.3f);
        holder->addChild(line);
        engine.to(line, 0.5,
                  rt::TweenVars()
                      .prop("y", static_cast<float>(i * h) + offset - 2.5f)
                      .prop("scaleX", 1)
                      .prop("alpha", 1)
                      .ease(rt::Ease::backOut)
                      .delay(0.25 * i + delay));
    }
    field->setText("");

    const std::uint64_t id = ++s_entranceIds;
    s_entrances.push_back({field, text, holder, id});
    engine.delayedCall(delay + n * 0.5, [id] {
        auto it = std::find_if(s_entrances.begin(), s_entrances.end(), [id](const Entrance& e) { return e.id == id; });
        if (it == s_entrances.end()) return;
        Entrance e = std::move(*it);
        s_entrances.erase(it);
        auto holderNow = e.holder.lock();
        auto fieldNow = e.field.lock();
        // A holder disposed meanwhile means the window closed: its field may be lent again.
        if (holderNow && !holderNow->disposed() && fieldNow && !fieldNow->disposed()) fieldNow->setText(e.text);
        if (holderNow) holderNow->removeFromParent(true);
    }, field.get());
    return seconds;
}

}  // namespace game
