/*
 * Numbers the collectable items at compile time from one sorted table of names. A name's position
 * in the table is its id, and both the constants and the run-time look-up find it through the same
 * search. A new name goes in at its alphabetical place with the array size raised, which moves
 * every later id up by one, so counts stored by the old ids would then belong to other items.
 */
#pragma once

#include <array>
#include <string_view>

namespace game {

namespace itemids_detail {

// The constants' names in id order (alphabetical): the one table of the item ids.
inline constexpr std::array<std::string_view, 51> kNames{
    "AMETHYST", "ANTIQUE_COIN", "BEE_HIVE",      "BOX",       "BROOCH",     "BRUSH",        "CANDLE",   "CAULDRON",
    "CHAIN",    "CHARCOAL",     "COMPASS",       "CUP",       "DIAMOND",    "DJEMBE",       "FLUTE",    "GLASS_BALL",
    "GOLD_BAR", "GRAPE",        "HAMMER",        "HERB",      "HONEY_BEE",  "HONEY_SPOON",  "HORN",     "JAR",
    "KNIFE",    "LAMP",         "LION_ORNAMENT", "LUTE",      "MAGIC_BOOK", "MAGIC_POWDER", "MEAT",     "MIRROR",
    "MORTAR",   "ORE",          "PEARL",         "POST_HORN", "RUBY",       "SAPPHIRE",     "SCISSORS", "SHELL",
    "SHIELD",   "SKULL",        "SMOKING_PIPE",  "STAFF",     "STEEL",      "TOBACCO_LEAF", "TRUMPET",  "VASE",
    "VIOLIN",   "WATER",        "WOOD_BRANCH"};

// Searches from the front for an exact, case-sensitive match, so "GOLD_BAR" gives 16 while
// "gold_bar" or "GOLD BAR" gives -1. Being constexpr, it serves the constants at compile time and
// content names at run time.
constexpr int indexOf(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<int>(i);
    return -1;
}

// A constant's value: a name missing from the table does not compile.
consteval int id(std::string_view name) {
    // A misspelt name gets -1 here and reaches the throw, which is not allowed in a constant
    // evaluation, so the build stops and nothing is thrown at run time.
    const int i = indexOf(name);
    if (i < 0) throw "no such item";
    return i;
}

// Compares each neighbouring pair. The strict "<" also refuses a duplicate name, and it refuses a
// table with fewer names than its size, because the empty entries left at the end do not sort
// after the last name. "_" ranks after the capital letters, so a "GOLDEN" would have to stand
// before "GOLD_BAR".
constexpr bool sorted() {
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (!(kNames[i - 1] < kNames[i])) return false;
    return true;
}
static_assert(sorted(), "item ids are numbered in alphabetical order of their names");

}  // namespace itemids_detail

// The 51 collectable items: ids numbered from 0 in alphabetical order of their names, the
// indices of TPlayerData::itemsCollected. The item panel (ItemManager) carries them as its
// own constants; the look-up by a constant's name is the whole contract of the content files.
struct ItemIds {
    // Follows the table's size; valid ids run from 0 to TOTAL_ITEMS - 1.
    static constexpr int TOTAL_ITEMS = static_cast<int>(itemids_detail::kNames.size());
    // A reference to the table, not a second copy that could drift from it.
    static constexpr const auto& kNames = itemids_detail::kNames;

    // The id of a constant's name ("GOLD_BAR" gives 16), -1 when none has it.
    static constexpr int byConstantName(std::string_view name) { return itemids_detail::indexOf(name); }

    // The first name, id 0. Each constant looks up its own name, so the order of these lines does
    // not affect the values. A table name without a line here still has an id that byConstantName
    // finds.
    static constexpr int AMETHYST = itemids_detail::id("AMETHYST");
    static constexpr int ANTIQUE_COIN = itemids_detail::id("ANTIQUE_COIN");
    static constexpr int BEE_HIVE = itemids_detail::id("BEE_HIVE");
    static constexpr int BOX = itemids_detail::id("BOX");
    static constexpr int BROOCH = itemids_detail::id("BROOCH");
    static constexpr int BRUSH = itemids_detail::id("BRUSH");
    static constexpr int CANDLE = itemids_detail::id("CANDLE");
    static constexpr int CAULDRON = itemids_detail::id("CAULDRON");
    // Id 8; CHARCOAL follows at 9, as "I" sorts before "R" after the shared "CHA".
    static constexpr int CHAIN = itemids_detail::id("CHAIN");
    static constexpr int CHARCOAL = itemids_detail::id("CHARCOAL");
    static constexpr int COMPASS = itemids_detail::id("COMPASS");
    static constexpr int CUP = itemids_detail::id("CUP");
    static constexpr int DIAMOND = itemids_detail::id("DIAMOND");
    static constexpr int DJEMBE = itemids_detail::id("DJEMBE");
    static constexpr int FLUTE = itemids_detail::id("FLUTE");
    static constexpr int GLASS_BALL = itemids_detail::id("GLASS_BALL");
    static constexpr int GOLD_BAR = itemids_detail::id("GOLD_BAR");
    static constexpr int GRAPE = itemids_detail::id("GRAPE");
    static constexpr int HAMMER = itemids_detail::id("HAMMER");
    static constexpr int HERB = itemids_detail::id("HERB");
    // Id 20; the "B" after "HONEY_" puts it just before HONEY_SPOON at 21.
    static constexpr int HONEY_BEE = itemids_detail::id("HONEY_BEE");
    static constexpr int HONEY_SPOON = itemids_detail::id("HONEY_SPOON");
    static constexpr int HORN = itemids_detail::id("HORN");
    static constexpr int JAR = itemids_detail::id("JAR");
    static constexpr int KNIFE = itemids_detail::id("KNIFE");
    static constexpr int LAMP = itemids_detail::id("LAMP");
    static constexpr int LION_ORNAMENT = itemids_detail::id("LION_ORNAMENT");
    static constexpr int LUTE = itemids_detail::id("LUTE");
    static constexpr int MAGIC_BOOK = itemids_detail::id("MAGIC_BOOK");
    static constexpr int MAGIC_POWDER = itemids_detail::id("MAGIC_POWDER");
    static constexpr int MEAT = itemids_detail::id("MEAT");
    static constexpr int MIRROR = itemids_detail::id("MIRROR");
    static constexpr int MORTAR = itemids_detail::id("MORTAR");
    static constexpr int ORE = itemids_detail::id("ORE");
    static constexpr int PEARL = itemids_detail::id("PEARL");
    // Id 35, far from HORN at 22, because the whole name is sorted.
    static constexpr int POST_HORN = itemids_detail::id("POST_HORN");
    static constexpr int RUBY = itemids_detail::id("RUBY");
    static constexpr int SAPPHIRE = itemids_detail::id("SAPPHIRE");
    static constexpr int SCISSORS = itemids_detail::id("SCISSORS");
    static constexpr int SHELL = itemids_detail::id("SHELL");
    static constexpr int SHIELD = itemids_detail::id("SHIELD");
    static constexpr int SKULL = itemids_detail::id("SKULL");
    static constexpr int SMOKING_PIPE = itemids_detail::id("SMOKING_PIPE");
    static constexpr int STAFF = itemids_detail::id("STAFF");
    static constexpr int STEEL = itemids_detail::id("STEEL");
    static constexpr int TOBACCO_LEAF = itemids_detail::id("TOBACCO_LEAF");
    static constexpr int TRUMPET = itemids_detail::id("TRUMPET");
    static constexpr int VASE = itemids_detail::id("VASE");
    static constexpr int VIOLIN = itemids_detail::id("VIOLIN");
    static constexpr int WATER = itemids_detail::id("WATER");
    // The last name, id 50.
    static constexpr int WOOD_BRANCH = itemids_detail::id("WOOD_BRANCH");
};

}  // namespace game
