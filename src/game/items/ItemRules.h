#pragma once

#include "game/items/ItemTables.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

// How content names an item, and the two claim tests. A data name is words with single
// blanks ("Gold Bar"); upper-cased with "_" for each blank it is an id constant's name, and
// lower-cased so it is a picture of the "items" atlas. Counts are TPlayerData::itemsCollected.
class ItemRules {
public:
    // "Gold Bar" gives "GOLD_BAR".
    static std::string constantName(std::string_view dataName);
    // The id of a data name, -1 when no constant has that name.
    static int idOf(std::string_view dataName);
    // "Gold Bar" gives "gold_bar" (also the gifts' and amulets' pictures).
    static std::string pictureOf(std::string_view dataName);

    // The owned count of a data name; 0 for an unknown name.
    static int countOf(const std::vector<int>& counts, std::string_view dataName);
    // Each of the five items owned at least once (a usable row only).
    static bool complete(const ItemTables::Collection& row, const std::vector<int>& counts);
    // Each ingredient owned at least its quantity (a usable row only).
    static bool craftable(const ItemTables::Recipe& row, const std::vector<int>& counts);
    // Takes one of each item / each quantity when the test holds; false (nothing taken) when not.
    static bool claim(const ItemTables::Collection& row, std::vector<int>& counts);
    static bool craft(const ItemTables::Recipe& row, std::vector<int>& counts);
};

}  // namespace game
