/*
 * Describes the throne room's decorations: their names, where and how large they are drawn, what
 * unlocks each option and what it costs. A category id indexes the name, preview and rule tables
 * alike, so their rows must stay in one order. metRequirement picks a rule by category and option
 * and tests it against the player's state, while readRow finds the same option's price and texts
 * in the XML catalogue by position. Nothing here changes the player's data.
 */
#include "game/DecorIDs.h"

#include "game/DebugProfiles.h"
#include "game/TPlayerData.h"
#include "runtime/core/Numbers.h"
#include "runtime/xml/XmlDocument.h"
#include "runtime/xml/XmlElement.h"

#include <algorithm>

namespace game {

// The stems that the string-based methods compare with, such as "rug" in hasPairShopItem; they are
// case-sensitive and differ from the display names, as "flag" is shown as "Banner".
const std::array<std::string, DecorIDs::TOTAL_CATEGORIES> DecorIDs::decorNames = {
    "wallpaper", "flower",  "desk",       "flag", "stoneFence", "roomDivider", "candleHolder", "torch",
    "corridor",  "curtain", "chandelier", "rug",  "pillar",     "throne",      "knight"};

namespace {

// The stems drawn as two pieces in the room. In the shop only the curtain and the rug are pairs,
// so hasPairShopItem keeps its own shorter list.
constexpr std::array<std::string_view, 8> kPairs = {"pillar", "rug",     "candleHolder", "stoneFence",
                                                    "throne", "curtain", "torch",        "flag"};

constexpr std::array<std::string_view, DecorIDs::TOTAL_CATEGORIES> kDisplayNames = {
    "Wallpaper", "Flower Pot", "Desk",       "Banner",    "Wall",   "Room Divider", "Standing Candle", "Wall Torch",
    "Archway",   "Curtain",    "Chandelier", "Royal Rug", "Pillar", "Throne",       "Knight"};

struct Preview {
    float x, y, scale;
};
constexpr std::array<Preview, DecorIDs::TOTAL_CATEGORIES> kShopPreview = {{{490, 265, 0.7f},
                                                                           {500, 270, 0.9f},
                                                                           {512, 300, 0.45f},
                                                                           {525, 275, 0.45f},
                                                                           {470, 300, 1},
                                                                           {500, 300, 0.6f},
                                                                           {512, 260, 0.7f},
                                                                           {512, 300, 1},
                                                                           {512, 260, 0.45f},
                                                                           {450, 265, 0.4f},
                                                                           {430, 270, 1},
                                                                           {374, 300, 0.5f},
                                                                           {512, 265, 0.6f},
                                                                           {512, 270, 0.8f},
                                                                           {512, 260, 0.5f}}};
// Stands in for an id outside the table, so the shop getters need no check by their callers.
constexpr Preview kOtherPreview{512, 300, 1};

const Preview& shopPreview(int id) {
    return id >= 0 && id < DecorIDs::TOTAL_CATEGORIES ? kShopPreview[static_cast<std::size_t>(id)] : kOtherPreview;
}

// What an option's unlock rule looks at.
enum class Need { Always, OwnsAny, OwnsThird, OwnsTwo, OwnsAll, Total, Level, Stars };
struct Rule {
    // Decides how arg is read: the Owns kinds take a category id, Total, Level and Stars take a
    // figure to reach, and Always ignores it.
    Need need;
    int arg;  // the source category, or the figure to reach
};
constexpr Rule kAlways{Need::Always, 0};
// One row per category in id order, one column per option. In the third row, options 1 and 2 need
// any flower pot and option 3 needs player level 5. The first row is open from the start, which
// gives the chain of Owns rules a place to begin.
constexpr std::array<std::array<Rule, 3>, DecorIDs::TOTAL_CATEGORIES> kRules = {{
    {{kAlways, kAlways, kAlways}},
    {{{Need::OwnsAny, DecorIDs::WALLPAPER},
      {Need::OwnsAny, DecorIDs::WALLPAPER},
      {Need::OwnsThird, DecorIDs::WALLPAPER}}},
    {{{Need::OwnsAny, DecorIDs::FLOWER_POT}, {Need::OwnsAny, DecorIDs::FLOWER_POT}, {Need::Level, 5}}},
    {{{Need::OwnsAny, DecorIDs::DESK}, {Need::OwnsAny, DecorIDs::DESK}, {Need::Stars, 2}}},
    {{{Need::Total, 6}, {Need::Total, 6}, {Need::Level, 10}}},
    {{{Need::OwnsAny, DecorIDs::FENCE}, {Need::OwnsAny, DecorIDs::FENCE}, {Need::OwnsThird, DecorIDs::FENCE}}},
    {{{Need::OwnsAny, DecorIDs::ROOM_DIVIDER}, {Need::OwnsAny, DecorIDs::ROOM_DIVIDER}, {Need::Level, 15}}},
    {{{Need::Total, 12}, {Need::Total, 12}, {Need::OwnsThird, DecorIDs::STANDING_CANDLE}}},
    {{{Need::OwnsAny, DecorIDs::WALL_TORCH}, {Need::OwnsTwo, DecorIDs::STANDING_CANDLE}, {Need::Level, 20}}},
    {{{Need::OwnsAny, DecorIDs::DOORWAY_FRAME}, {Need::Stars, 6}, {Need::OwnsThird, DecorIDs::DOORWAY_FRAME}}},
    {{{Need::OwnsAny, DecorIDs::CURTAIN}, {Need::OwnsTwo, DecorIDs::DOORWAY_FRAME}, {Need::Level, 25}}},
    {{{Need::OwnsAny, DecorIDs::CHANDELIER}, {Need::Total, 20}, {Need::OwnsThird, DecorIDs::CHANDELIER}}},
    {{{Need::OwnsTwo, DecorIDs::ROYAL_RUG}, {Need::OwnsAll, DecorIDs::CHANDELIER}, {Need::Level, 30}}},
    {{{Need::OwnsTwo, DecorIDs::PILLAR}, {Need::Stars, 12}, {Need::Level, 40}}},
    {{{Need::OwnsAll, DecorIDs::PILLAR}, {Need::Total, 30}, {Need::Level, 50}}},
}};

// A category beyond the end of the vector counts as nothing bought, so a profile with a short list
// still works.
int maskOf(const std::vector<int>& masks, int id) {
    return id >= 0 && static_cast<std::size_t>(id) < masks.size() ? masks[static_cast<std::size_t>(id)] : 0;
}

bool holds(const Rule& r, const TPlayerData::State& p) {
    // The mask is looked up before the kind is known. For Total, Level and Stars, arg is a figure
    // and the result goes unused; a figure such as 50 is still handled by the range check in
    // maskOf.
    const int mask = maskOf(p.decorItemBought, r.arg);
    switch (r.need) {
        case Need::Always: return true;
        case Need::OwnsAny: return mask != 0;
        case Need::OwnsThird: return (mask & DecorIDs::optionBit(3)) != 0;
        // Each option owned is one bit, so these are the values with at least two of the three
        // bits set: 3 is options 1 and 2, 5 is 1 and 3, 6 is 2 and 3, and 7 is all three.
        case Need::OwnsTwo: return mask == 3 || mask == 5 || mask == 6 || mask == 7;
        case Need::OwnsAll: return mask == DecorIDs::ALL_OPTIONS;
        case Need::Total: return p.decorItemBoughtTotal >= r.arg;
        case Need::Level: return p.playerLevel >= r.arg;
        case Need::Stars: return p.achievementStarsEarned >= r.arg;
    }
    // Reached only by a value outside the enum, since each kind returns above.
    return false;
}

}  // namespace

bool DecorIDs::toPurchase(int id) {
    switch (id) {
        case WALLPAPER:
        case FLOWER_POT:
        case FLAG:
        case ROOM_DIVIDER:
        case WALL_TORCH:
        case CURTAIN:
        case CHANDELIER:
        case ROYAL_RUG: return true;
        default: return false;
    }
}

bool DecorIDs::hasPairShopItem(std::string_view stem) { return stem == "curtain" || stem == "rug"; }

float DecorIDs::getX(int id) { return shopPreview(id).x; }

float DecorIDs::getY(int id) { return shopPreview(id).y; }

float DecorIDs::getDecorScaleX(int id) { return shopPreview(id).scale; }

// Only the stems accepted by hasPairShopItem have a second piece in the shop; 512 is just the
// fallback for the rest.
float DecorIDs::getSecondPairX(std::string_view stem) {
    return stem == "curtain" ? 650.0f : stem == "rug" ? 712.0f : 512.0f;
}

int DecorIDs::previewOffsetX(int) { return 0; }

int DecorIDs::previewOffsetY(int id) {
    switch (id) {
        case FENCE:
        case STANDING_CANDLE:
        case DOORWAY_FRAME:
        case THRONE: return -10;
        case PILLAR: return -11;
        case KNIGHT: return -8;
        default: return 0;
    }
}

// The categories listed are exactly those for which toPurchase is false; the others keep scale 1.
// This scale is separate from the shop's getDecorScaleX: the desk has 0.35 here and 0.45 there.
float DecorIDs::previewScale(int id) {
    switch (id) {
        case DESK: return 0.35f;
        case FENCE: return 0.6f;
        case STANDING_CANDLE: return 0.35f;
        case DOORWAY_FRAME: return 0.25f;
        case PILLAR: return 0.3f;
        case THRONE: return 0.4f;
        case KNIGHT: return 0.25f;
        default: return 1;
    }
}

bool DecorIDs::metRequirement(int id, int option) {
    const auto& p = TPlayerData::state();
    // This debug profile skips the rules entirely; a CheatTargets profile is still held to them.
    if (DebugProfiles::kind(p.playerName) == DebugProfiles::Kind::ShortWaits) return true;
    if (id < 0 || id >= TOTAL_CATEGORIES || option < 1 || option > OPTIONS) return false;
    return holds(kRules[static_cast<std::size_t>(id)][static_cast<std::size_t>(option - 1)], p);
}

// Repeats the figures of the Total rules in kRules, so a change there must be made here as well. A
// result of 0 means the category has no such rule.
int DecorIDs::getRequirement(int id) {
    switch (id) {
        case FENCE: return 6;
        case WALL_TORCH: return 12;
        case ROYAL_RUG: return 20;
        case KNIGHT: return 30;
        default: return 0;
    }
}

std::optional<DecorIDs::Row> DecorIDs::readRow(const rt::XmlDocument& catalogue, int category, int option,
                                               std::string* why) {
    // The reason is optional, so callers may pass null for why; on success the string is left
    // untouched.
    auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (category < 0 || category >= TOTAL_CATEGORIES || option < 1 || option > OPTIONS) return fail("no such option");
    // Rows are found by position, so the catalogue must list the options of each category together
    // and in order. With three options each, category 2 option 3 is index 2 * 3 + 2 = 8, reported
    // as row 9 because messages count from 1.
    const int index = category * OPTIONS + option - 1;
    const auto rows = catalogue.root().children("Decor");
    if (static_cast<std::size_t>(index) >= rows.size()) return fail("row " + std::to_string(index + 1) + " is missing");
    const rt::XmlElement& e = rows[static_cast<std::size_t>(index)];
    Row row;
    row.title = e.childText("Category");
    row.text = e.childText("Text");
    row.requirements = e.childText("Requirements");
    row.effect = e.childText("Effect");
    const std::pair<const char*, int*> numbers[] = {{"Price", &row.price},
                                                    {"Material_Wood", &row.wood},
                                                    {"Material_Nail", &row.nail},
                                                    {"Material_Stone", &row.stone}};
    // One bad number rejects the whole row, so a caller never receives a price without its
    // materials. The range starts at 0, which refuses negative costs, and is checked before the
    // value is narrowed to int.
    for (const auto& [key, out] : numbers) {
        const std::string text = e.childText(key);
        std::string reason;
        const auto n = rt::numbers::readWhole(text, 0, static_cast<std::int64_t>(rt::numbers::kContentLimit), &reason);
        if (!n) return fail("row " + std::to_string(index + 1) + ": " + key + " \"" + text + "\" (" + reason + ")");
        *out = static_cast<int>(*n);
    }
    return row;
}

bool DecorIDs::hasPairDecorItem(std::string_view stem) {
    return std::find(kPairs.begin(), kPairs.end(), stem) != kPairs.end();
}

// Ask this before using the default positions: the getters return 0 for other categories, which is
// not a real place. A category added here needs values in all three getters.
bool DecorIDs::hasDefault(int id) { return id == PILLAR || id == ROYAL_RUG; }

std::string DecorIDs::getDecorNameByID(int id) {
    if (id < 0 || id >= TOTAL_CATEGORIES) return "Invalid";
    return std::string(kDisplayNames[static_cast<std::size_t>(id)]);
}

int DecorIDs::getDefaultX(int id) { return id == PILLAR ? 385 : id == ROYAL_RUG ? 348 : 0; }

int DecorIDs::getDefaultY(int id) { return id == PILLAR ? 260 : id == ROYAL_RUG ? 532 : 0; }

// The second piece shares getDefaultY with the first: the pillars stand at x 385 and 651, both at
// y 260.
int DecorIDs::getDefaultSecondX(int id) { return id == PILLAR ? 651 : id == ROYAL_RUG ? 680 : 0; }

}  // namespace game
